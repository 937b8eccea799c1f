/*
 * Reads a project file and builds its data block only if that worked, otherwise leaving block
 * null.
 */
#include "LoadedProject.h"

LoadedProject::LoadedProject(const std::string& path) {
    initialized = file.Initialize(path.c_str());
    if (initialized)
        block.reset(KTQ::CQsfDataBlockInterface::CreateAndInit(&file, 1, &error));
}

std::string FixturePath() {
    return std::string(KARVEL_SOURCE_DIR) + "/tests/qsf3/data/three-grids.qsf";
}
