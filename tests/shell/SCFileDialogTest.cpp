/*
 * Checks that the project file dialog clears the caller's buffer when it is built and passes its
 * filters, flags, owner and title on to the common dialog, which a script answers in place of a
 * user.
 */
#include "karvel/shell/SCFileDialog.h"

#include "platform/gui/ScriptedCommonDialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(SCFileDialog, OpensAProjectAsTheFrameworkDialogWithTheSameArguments) {
    ScriptedCommonDialogs common;
    common.AnswerFile("/surveys/site.qsf");
    char buffer[16] = "leftover";
    SCFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY, "QSF file|*.qsf||", buffer, nullptr, 0);
    EXPECT_EQ(buffer[0], '\0');
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(dialog.GetPathName(), "/surveys/site.qsf");
    ASSERT_EQ(common.FileRequests().size(), 1u);
    const FileDialogRequest& request = common.FileRequests()[0];
    EXPECT_TRUE(request.open);
    // The closing || ends the list and adds no empty filter pair.
    EXPECT_EQ(request.filters, (std::vector<std::pair<std::string, std::string>>{{"QSF file", "*.qsf"}}));
    // Masked, so that other flags may be set as well.
    EXPECT_EQ(request.flags & OFN_HIDEREADONLY, OFN_HIDEREADONLY);
    EXPECT_EQ(request.owner, nullptr);
    EXPECT_STREQ(dialog.GetRuntimeClass()->m_lpszClassName, "SCFileDialog");
}

TEST(SCFileDialog, WorksWithoutABuffer) {
    ScriptedCommonDialogs common;
    common.Cancel();
    SCFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY, "Executable file|*.exe||", nullptr, nullptr,
                        0);
    // The title goes straight into m_ofn, so it has to be set between construction and DoModal.
    dialog.m_ofn.lpstrTitle = "Please locate and select the 'QSF_Edit.exe' application file";
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(common.FileRequests().size(), 1u);
    EXPECT_EQ(common.FileRequests()[0].title, "Please locate and select the 'QSF_Edit.exe' application file");
}

} // namespace
