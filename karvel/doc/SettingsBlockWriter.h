#pragma once
// Writes the program's block ("Karvel_Settings", a child of the project file's root) in memory:
// each write appends one history record and replaces the groups it owns, keys in a fixed order.
// Saving the file is the caller's business. The current node is the same afterwards.

#include "karvel/settings/KVLSettings.h"
#include "karvel/settings/LocalWorldSettings.h"

#include "platform/qsf3/CQSFXmlFile.h"
#include "platform/qsf3/SCreatedBy.h"

class CSettingsBlockWriter {
public:
    // `program` is the history record without its action; every write stamps its own action.
    CSettingsBlockWriter(KTQ::CQSFXmlFile& xml, const KTQ::SCreatedBy& program);
    CSettingsBlockWriter(const CSettingsBlockWriter&) = delete;
    CSettingsBlockWriter& operator=(const CSettingsBlockWriter&) = delete;

    // "General", "Slice" and "Cross-Section".
    void WriteView(const SKVLSettings& settings);
    // "Processing".
    void WriteProcessing(const SKVLSettings& settings);
    // "General" with the cursor colour only, "LocalWorld_Settings" and "LineDisplay_Settings";
    // an older root block "Parameters" goes first.
    void WriteLocalWorld(const SLocalWorldSettings& settings);

private:
    // Moves to the block (made when missing) and appends the history record.
    void EnterBlock(const char* updatedAction, const char* createdAction);
    // A fresh, empty group in place of any earlier one of that name; the group becomes current.
    void BeginGroup(const char* name);

    void WriteGeneral(const SKVLSettings& settings);
    void WriteSlice(const SKVLSettings& settings);
    void WriteCrossSection(const SKVLSettings& settings);
    void WriteLocalWorldKeys(const SLocalWorldSettings& settings);
    void WriteLineDisplay(const SLineDisplaySettings& display);

    KTQ::CQSFXmlFile& m_xml;
    KTQ::SCreatedBy m_program;
};
