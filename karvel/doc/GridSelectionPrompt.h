#pragma once
// How the document asks the user to choose one grid of a project: the shell installs its
// grid-selection dialog here, tests install their own answers.

#include "platform/win/CArray.h"
#include "platform/win/CStringArray.h"

#include <functional>

class GridSelectionPrompt {
public:
    // (names, flags, result): one flag word per name; IDOK with *result the chosen index,
    // anything else when the user cancelled.
    using Handler = std::function<int(CStringArray* names, CArray<int>* flags, int* result)>;

    // Installs handler (empty: none) and returns the previous one.
    static Handler Install(Handler handler);
    // IDCANCEL with *result -1 while nothing is installed: no grid can be chosen then.
    static int Show(CStringArray* names, CArray<int>* flags, int* result);
};
