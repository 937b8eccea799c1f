#pragma once
// Which controls of the data-processing dialog can be used for the values shown, and what the
// gain edits show.

#include "karvel/shell/DataProcessingValues.h"

#include <vector>

class CDataProcessingEnabling {
public:
    struct SControlState {
        int id;
        bool enabled;
    };

    // Every control whose state follows from the values alone, in the order they are set.
    static std::vector<SControlState> ControlStates(const SDataProcessingValues& values);

    // What the three gain edits get when the document's gains are taken over: the gains, an
    // empty text, or the text they have.
    enum class EGainEdits { Fill, Empty, Keep };
    // shownUser: the value block's user mode; workingUser: the working settings'.
    static EGainEdits GainEdits(bool shownUser, bool workingUser);
};
