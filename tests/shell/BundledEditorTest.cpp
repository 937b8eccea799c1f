/*
 * Checks that the bundled editor's path is written to the registry only if the file is there, can
 * be run and no path is recorded yet. Each test makes a temporary home and program folder, calls
 * RegisterBundledEditor on the folder and reads the value back through EditorPath.
 */
#include "karvel/shell/BundledEditor.h"

#include "karvel/runtime/RegistryValues.h"

#include "common/TempFolder.h"
#include "common/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

CString EditorPath() {
    CString path;
    return RegistryQueryValue(path, kEditorRegistryKey, kEditorPathValue, 260);
}

TEST(BundledEditor, AFirstStartRecordsTheEditorBesideTheProgram) {
    const TempHome home;
    const TempFolder program;
    const std::string editor = program.Write(kBundledEditorName, "#!/bin/sh\n");
    chmod(editor.c_str(), 0755);
    // The folder ends in a slash here and in none of the other calls; the recorded path must still
    // equal the written file's path.
    EXPECT_TRUE(RegisterBundledEditor((program.dir().string() + "/").c_str()));
    EXPECT_STREQ(EditorPath().GetString(), editor.c_str());
}

TEST(BundledEditor, AnEditorAlreadyRecordedOrMissingChangesNothing) {
    const TempHome home;
    const TempFolder program;
    EXPECT_FALSE(RegisterBundledEditor(program.dir().string().c_str()));
    EXPECT_TRUE(EditorPath().IsEmpty());

    const std::string located = "/opt/editor/qsf_edit";
    // The size counts the terminating null, as registry strings are stored with it.
    ASSERT_TRUE(RegistrySetValue(kEditorRegistryKey, kEditorPathValue,
                                 reinterpret_cast<const BYTE*>(located.c_str()),
                                 static_cast<DWORD>(located.size() + 1)));
    const std::string editor = program.Write(kBundledEditorName, "#!/bin/sh\n");
    chmod(editor.c_str(), 0755);
    EXPECT_FALSE(RegisterBundledEditor(program.dir().string().c_str()));
    EXPECT_STREQ(EditorPath().GetString(), located.c_str());
}

TEST(BundledEditor, AFileThatCannotRunIsNotRecorded) {
    const TempHome home;
    const TempFolder program;
    program.Write(kBundledEditorName, "not a program");
    EXPECT_FALSE(RegisterBundledEditor(program.dir().string().c_str()));
    EXPECT_TRUE(EditorPath().IsEmpty());
}

} // namespace
