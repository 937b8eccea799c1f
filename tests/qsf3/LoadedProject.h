#pragma once

#include "platform/qsf3/CQSFXmlFile.h"
#include "platform/qsf3/CQsfDataBlockInterface_V110.h"

#include <memory>
#include <string>

// A project file read and its data block built, as the program does it.
struct LoadedProject {
    explicit LoadedProject(const std::string& path);

    KTQ::CQSFXmlFile file;
    int initialized = 0;
    std::unique_ptr<KTQ::CQsfDataBlockInterface_V110> block;
    CString error;
};

// The hand-written fixture with three grids and loose lines.
std::string FixturePath();
