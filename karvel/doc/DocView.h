#pragma once
// What the document asks of its views. The views implement it; the document finds its plan
// and cross-section views among its views through it, without knowing their classes.

class IDocView {
public:
    enum class EKind { plan, crossSection };

    virtual ~IDocView() = default;
    virtual EKind GetDocViewKind() const = 0;
    // The view's current slice, first brought inside the document's slice list.
    virtual int ClampCurrentSlice() = 0;
};
