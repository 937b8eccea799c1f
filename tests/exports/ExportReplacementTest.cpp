#include "ExportDocument.h"

#include "common/FileBytes.h"
#include "common/FileSizeLimit.h"
#include "common/FolderNames.h"
#include "platform/gui/ScriptedCommonDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

namespace {

namespace fs = std::filesystem;

using ExportReplacement = ExportDocument;

// An export over an earlier file: a failure midway keeps the earlier file as it was and leaves
// nothing beside it; a later successful export replaces it with what it writes into an empty
// folder, byte for byte.
TEST_F(ExportReplacement, AFailedExportKeepsTheEarlierFileAndASuccessfulOneReplacesIt) {
    enum class EFailure { diskFull, sliceNotComputed };
    using Message = std::function<std::string(const std::string& chosen, const std::string& written)>;
    const Message none = [](const std::string&, const std::string&) { return std::string(); };
    // The file named, and the file-size limit that stopped it.
    const Message notWritten = [](const std::string&, const std::string& written) {
        return "Error creating file, file not written.\n" + written +
               "\nThe file is larger than this system lets a file grow (";
    };
    const struct {
        const char* name;
        const char* chosen;
        bool volume; // through the volume export, else the slice export
        EFailure failure;
        Message message;
    } cases[] = {
        {"Surfer grid", "site.grd", false, EFailure::diskFull, notWritten},
        {"slice table", "site.csv", false, EFailure::diskFull, notWritten},
        {"all-slices table", "volume.csv", true, EFailure::diskFull, notWritten},
        {"all-slices table, a slice not computed", "volume.csv", true, EFailure::sliceNotComputed, none},
        {"HDF volume", "volume.hdf", true, EFailure::diskFull, notWritten},
    };
    SProcessParams& params = *doc->GetProcessParams();
    const KTQ::SMeasure resolution = params.SliceResolution;
    // The volume export's file is the one chosen: the dialog asks before it is replaced.
    const auto run = [&](bool volume, const std::string& chosen, std::vector<std::string> expected) {
        ScriptedCommonDialogs dialogs;
        dialogs.AnswerFile(chosen);
        ScriptedMessageBoxes boxes;
        if (volume && fs::exists(chosen)) {
            boxes.Answer(IDYES);
            expected.insert(expected.begin(), fs::path(chosen).filename().string() +
                                                  " already exists.\nDo you want to replace it?");
        }
        for (std::size_t k = boxes.Unused(); k < expected.size(); ++k)
            boxes.Answer(IDOK);
        if (volume)
            doc->OnExportVoxler();
        else
            doc->ExportSliceData(true);
        // Each text shown begins with the one expected.
        std::vector<std::string> shown;
        for (std::size_t k = 0; k < boxes.Shown().size(); ++k) {
            const std::string& text = boxes.Shown()[k].text;
            const bool begins = k < expected.size() && text.starts_with(expected[k]);
            shown.push_back(begins ? expected[k] : text);
        }
        EXPECT_EQ(shown, expected);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(out.dir());
        fs::create_directories(out.dir());
        // Into the empty folder first: what the export writes there.
        run(c.volume, Out(c.chosen), {});
        ASSERT_EQ(FolderNames(out.dir()).size(), 1u);
        const std::string name = *FolderNames(out.dir()).begin();
        const std::string written = Out(name);
        const std::string fresh = FileBytes(written);
        ASSERT_FALSE(fresh.empty());

        const std::string earlier = "an earlier export\r\n";
        std::ofstream(written, std::ios::binary) << earlier;
        const std::string message = c.message(Out(c.chosen), written);
        {
            std::optional<FileSizeLimit> full;
            if (c.failure == EFailure::diskFull)
                full.emplace(fresh.size() / 2);
            else
                params.SliceResolution = KTQ::SMeasure(0.0, KTQ::eMeter);
            run(c.volume, Out(c.chosen), message.empty() ? std::vector<std::string>{} : std::vector{message});
            params.SliceResolution = resolution;
        }
        EXPECT_TRUE(FileBytes(written) == earlier) << "the earlier file changed";
        EXPECT_EQ(FolderNames(out.dir()), std::set<std::string>{name});

        run(c.volume, Out(c.chosen), {});
        EXPECT_TRUE(FileBytes(written) == fresh) << "not replaced by the export";
        EXPECT_EQ(FolderNames(out.dir()), std::set<std::string>{name});
    }
}

} // namespace
