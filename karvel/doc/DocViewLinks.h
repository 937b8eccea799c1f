#pragma once
// What the document tells its linked plan and cross-section views when the current slice or
// line changes. The views implement these; the document reaches them without knowing their
// classes.

class CProcessedGridLine;

class IPlanViewLink {
public:
    virtual ~IPlanViewLink() = default;
    // Makes the slice the view's current one; with notifyDocument false the document is not
    // told again. The view draws the slice when the document's slice hint follows.
    virtual void SelectSlice(int slice, bool notifyDocument) = 0;
    // Makes the line (index among all lines of the line set) the view's only focus line.
    virtual void SelectLine(int line, int lineSet) = 0;
};

class ICrossSectionViewLink {
public:
    virtual ~ICrossSectionViewLink() = default;
    // The processed line the view shows; null when it shows none.
    virtual CProcessedGridLine* GetProcessedLine() = 0;
    // Records the line (index among all lines of the line set) as the view's current line.
    virtual void SetCurrentLine(int line, int lineSet) = 0;
    // Builds the view's image of its current line anew.
    virtual void UpdateImage() = 0;
};
