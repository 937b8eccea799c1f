#pragma once
// The document's data-processing dialog, seen from the document. The shell makes it: it
// registers the maker once at start-up; without one (tools, tests) a document has no dialog.

#include "karvel/settings/KVLSettings.h"

#include "ktq_utils/SMeasure.h"

#include "platform/gui/WinMessages.h"

#include <functional>

class CKVLDoc;

class IProcessingDialog {
public:
    // Result of a run that ended with the hyperbola button.
    static constexpr INT_PTR kHyperbolaResult = 20;

    using Maker = std::function<IProcessingDialog*(CKVLDoc* doc)>;
    // Replaces the maker; returns the previous one.
    static Maker SetMaker(Maker maker);
    // Null without a maker.
    static IProcessingDialog* Make(CKVLDoc* doc);

    virtual ~IProcessingDialog() = default;
    // A copy of the document's settings becomes both the working and the initial record.
    virtual void LoadSettings(const SKVLSettings* settings) = 0;
    virtual INT_PTR DoModal() = 0;
    // Set when the last run ended with the hyperbola button.
    virtual bool GetHyperbolaFlag() const = 0;
    // The record the user edits, and the record as it was loaded.
    virtual SKVLSettings* GetWorkingSettings() = 0;
    virtual const SKVLSettings* GetInitialSettings() const = 0;
    // The slice cell size that the dialog selects when it opens on settings that leave the cell
    // size unchosen, in the settings' display unit.
    virtual KTQ::SMeasure SuggestedResolution(const SKVLSettings& settings) = 0;
};
