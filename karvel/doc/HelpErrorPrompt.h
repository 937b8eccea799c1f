#pragma once
// How the document tells the user that the desktop could not show a file it made (a KMZ
// export): the shell installs its help-error dialog here, tests install their own.

#include <functional>

class HelpErrorPrompt {
public:
    // (heading, detail, explanation, link).
    using Handler = std::function<void(const char*, const char*, const char*, const char*)>;

    // Installs handler (empty: none) and returns the previous one.
    static Handler Install(Handler handler);
    // Nothing while none is installed.
    static void Show(const char* heading, const char* detail, const char* explanation, const char* link);
};
