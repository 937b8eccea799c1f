// A volume export stopped midway leaves the earlier volume aside under a hidden name and a cut
// file under its name. The next volume export into that folder puts the earlier one back, or
// names it where a whole volume stands under its name.

#include "ExportDocument.h"
#include "Tool.h"

#include "karvel/data/Slice.h"

#include "common/FileBytes.h"
#include "common/FolderNames.h"
#include "platform/gui/ScriptedCommonDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using EarlierVolume = ExportDocument;

// hdp finds the volume's three dimensions and reads every one of its values.
bool ReadWhole(const std::string& path) {
    const ToolResult header = RunTool({"hdp", "dumpsds", "-h", "-i", "0", path});
    long long cells = 1;
    std::size_t at = 0;
    for (const char* dimension : {"Dim0: Name=DimY", "Dim1: Name=DimX", "Dim2: Name=DimZ"}) {
        at = header.output.find(dimension, at);
        const std::size_t size = header.output.find("Size = ", at);
        if (at == std::string::npos || size == std::string::npos)
            return false;
        cells *= std::atoll(header.output.c_str() + size + 7);
    }
    std::istringstream values(RunTool({"hdp", "dumpsds", "-d", "-i", "0", path}).output);
    long long read = 0;
    for (double value; values >> value;)
        ++read;
    return read == cells;
}

TEST_F(EarlierVolume, TheNextVolumeExportPutsBackTheVolumeAStoppedExportLeftAside) {
    enum class EUnder { cut, gone, whole };
    const struct {
        const char* name;
        EUnder under; // what stands under the name when the next export comes
    } cases[] = {{"a cut file under its name", EUnder::cut},
                 {"nothing under its name", EUnder::gone},
                 {"a whole volume under its name", EUnder::whole}};
    const std::string volume = Out("volume.hdf");
    const auto exportVolume = [&](const std::string& path, std::vector<std::string>& shown) {
        ScriptedCommonDialogs dialogs;
        dialogs.AnswerFile(path);
        ScriptedMessageBoxes boxes;
        for (int k = 0; k < 3; ++k)
            boxes.Answer(IDOK);
        doc->OnExportVoxler();
        for (const auto& box : boxes.Shown())
            shown.push_back(box.text);
    };
    std::vector<std::string> shown;
    exportVolume(Out("whole.hdf"), shown);
    ASSERT_TRUE(shown.empty());
    const std::string whole = FileBytes(Out("whole.hdf"));
    ASSERT_TRUE(ReadWhole(Out("whole.hdf")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::copy_file(Out("whole.hdf"), volume, fs::copy_options::overwrite_existing);
        const std::string earlier = FileBytes(volume);
        // The export in a child that a file-size limit stops, as it stopped the program before
        // the program ignored the signal.
        const pid_t child = fork();
        if (child == 0) {
            const rlimit core{0, 0};
            ::setrlimit(RLIMIT_CORE, &core);
            const rlimit size{rlim_t(earlier.size() / 2), rlim_t(earlier.size() / 2)};
            ::setrlimit(RLIMIT_FSIZE, &size);
            std::signal(SIGXFSZ, SIG_DFL);
            doc->GetSlice()->ExportSlicesToHDF(volume.c_str());
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        std::string aside;
        for (const std::string& name : FolderNames(out.dir()))
            if (name.starts_with(".volume.hdf."))
                aside = Out(name);
        ASSERT_FALSE(aside.empty()) << "nothing left aside";
        EXPECT_TRUE(FileBytes(aside) == earlier);
        EXPECT_FALSE(ReadWhole(volume)) << "the file under the name is not cut";
        if (c.under == EUnder::gone)
            fs::remove(volume);
        if (c.under == EUnder::whole)
            fs::copy_file(Out("whole.hdf"), volume, fs::copy_options::overwrite_existing);

        shown.clear();
        exportVolume(Out("next.hdf"), shown);
        EXPECT_TRUE(ReadWhole(Out("next.hdf")));
        EXPECT_TRUE(ReadWhole(volume));
        if (c.under == EUnder::whole) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown[0].find(aside + "\nbeside " + volume), std::string::npos) << shown[0];
            EXPECT_TRUE(fs::exists(aside));
            fs::remove(aside);
        } else {
            EXPECT_EQ(shown, std::vector<std::string>());
            EXPECT_TRUE(FileBytes(volume) == earlier) << "the earlier volume is not back";
        }
        EXPECT_EQ(FolderNames(out.dir()), (std::set<std::string>{"whole.hdf", "volume.hdf", "next.hdf"}));
        fs::remove(Out("next.hdf"));
    }
}

} // namespace
