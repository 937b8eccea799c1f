/*
 * Checks how an export path is split into its parts and how the file name of a slice is put
 * together from them.
 */
#include "karvel/doc/ExportFileName.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportFileName, OnlyTheFileNameGivesExtensionAndBase) {
    struct Case {
        const char* path;
        const char* folder;
        const char* title;
        const char* extension;
        const char* base;
    } cases[] = {
        {"/data/site.grd", "/data/", "site", "grd", "/data/site"},
        {"/data/v1.2/site", "/data/v1.2/", "site", "", "/data/v1.2/site"},
        {"site.tar.kmz", "", "site.tar", "kmz", "site.tar"},
        {"C:\\survey\\site.GRD", "C:\\survey\\", "site", "GRD", "C:\\survey\\site"},
        {"/data/site.", "/data/", "site", "", "/data/site"},
    };
    // Either kind of slash ends the folder, which keeps it. Only the last dot after it starts the
    // extension: "/data/v1.2/site" has none, and "site.tar.kmz" gives "site.tar" and "kmz".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const CExportFileName name(c.path);
        EXPECT_EQ(name.Folder(), c.folder);
        EXPECT_EQ(name.Title(), c.title);
        EXPECT_EQ(name.Extension(), c.extension);
        EXPECT_EQ(name.Base(), c.base);
    }
}

// The path's own extension is dropped and the given one added.
TEST(ExportFileName, SliceFilesTurnDotsOfTheNameOnly) {
    EXPECT_EQ(CExportFileName("/data/site.grd").SliceFileName("_3[0.500 to 0.600 m]", ".grd"),
              "/data/site_3[0_500 to 0_600 m].grd");
    EXPECT_EQ(CExportFileName("/data/v1.2/my.site.csv").SliceFileName("_1[0.000 to 0.100 m]", ".csv"),
              "/data/v1.2/my_site_1[0_000 to 0_100 m].csv");
}

} // namespace
