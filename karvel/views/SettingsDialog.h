#pragma once
// The settings dialog, seen from the views. The shell registers the one that runs it at
// start-up; without one (tools, tests) the command does nothing.

#include <functional>

class CKVLDoc;
class CKVLView;

class SettingsDialog {
public:
    using Runner = std::function<void(CKVLDoc* doc, CKVLView* view, bool crossSectionPage)>;
    // Replaces the runner; returns the previous one.
    static Runner Install(Runner runner);
    static void Run(CKVLDoc* doc, CKVLView* view, bool crossSectionPage);
};
