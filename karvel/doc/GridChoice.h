#pragma once
// Which grid of a project the document loads. Every grid is evaluated; a project that cannot be
// used at all is refused; among several grids the user chooses; a grid is taken only when its
// lines are parallel to the axes, it is neither rotated nor offset, and all its data files were
// recorded with the same GPR hardware settings. Every refusal is told in a message box.

class CString;

namespace KTQ {
class CQsfDataBlockInterface_V110;
}

class CGridChoice {
public:
    // The flags (GridFlags) of one grid; its name is stored in *name when a name is asked for.
    static int Evaluate(const KTQ::CQsfDataBlockInterface_V110* block, int grid, CString* name);
    // The message with which the program refuses to load `grid`, for the project or for that
    // grid; empty when the grid is loaded.
    static CString Refusal(const KTQ::CQsfDataBlockInterface_V110* block, int grid);
    // The index of the grid to load; -1 when the project cannot be used or the user cancelled,
    // the reason told already.
    static int Select(const KTQ::CQsfDataBlockInterface_V110* block);
};
