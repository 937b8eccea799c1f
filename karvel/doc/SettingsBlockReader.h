#pragma once
// Reads the program's block ("Karvel_Settings") of the project file into the settings records.
// A key that is missing or unreadable leaves its field as it was, so values that earlier
// sources supplied stay. The current node is the same afterwards.

#include "karvel/doc/GridFacts.h"
#include "karvel/settings/KVLSettings.h"
#include "karvel/settings/LocalWorldSettings.h"

#include "platform/qsf3/CQSFXmlFile.h"

class CSettingsBlockReader {
public:
    explicit CSettingsBlockReader(KTQ::CQSFXmlFile& xml) : m_xml(xml) {}
    CSettingsBlockReader(const CSettingsBlockReader&) = delete;
    CSettingsBlockReader& operator=(const CSettingsBlockReader&) = delete;

    // "General", "Slice" and "Cross-Section"; true when "Cross-Section" was there. `mustWrite`
    // becomes true when the block holds no automatic start gain for an automatic gain, so that
    // the estimate made later reaches the file.
    bool ReadView(SKVLSettings& settings, IGridFacts& grid, bool& mustWrite);
    // "Processing"; true when it supplies usable parameters (a velocity above all).
    bool ReadProcessing(SKVLSettings& settings, IGridFacts& grid);
    // The defaults first, then "General", "LocalWorld_Settings" and "LineDisplay_Settings"; groups
    // that are missing are added empty to the tree and go into the file with its next save.
    void ReadLocalWorld(SLocalWorldSettings& settings);

private:
    bool EnterBlock();
    // Moves into the group, adding it empty when it is missing.
    void EnterOrAddGroup(const char* name);
    void ReadSliceGroup(SKVLSettings& settings, IGridFacts& grid);
    void ReadCrossSectionGroup(SKVLSettings& settings, IGridFacts& grid, bool& mustWrite);
    bool ReadProcessingGroup(SKVLSettings& settings, IGridFacts& grid);
    void ReadAmpEq(SKVLSettings& settings, IGridFacts& grid);
    void ReadLocalWorldKeys(SLocalWorldSettings& settings);
    void ReadLineDisplay(SLineDisplaySettings& display);
    void ReadColourMap(const char* key, char (&name)[SViewSettings::kColourMapNameSize]);

    KTQ::CQSFXmlFile& m_xml;
};
