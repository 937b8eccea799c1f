/*
 * Resolves a path below the compiled-in test data folder; ADD_FAILURE does not stop the test, so
 * the path is returned even when missing.
 */
#include "common/FieldData.h"

#include <gtest/gtest.h>

std::filesystem::path FieldDataPath(const std::string& relative) {
    const std::filesystem::path path = std::filesystem::path(KARVEL_TEST_DATA_DIR) / "gpr-field" / relative;
    if (!std::filesystem::exists(path))
        ADD_FAILURE() << "field test data missing: " << path.string();
    return path;
}
