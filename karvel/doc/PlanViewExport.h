#pragma once
// What the exports need of the plan view that shows the document's slices: they step it
// through the slices and save the picture it shows. The plan view implements it; the document
// finds it by casting its linked plan view.

class CGPSDraw;
class KTQCBitmap;

class IPlanViewExport {
public:
    virtual ~IPlanViewExport() = default;

    // The slice image: one pixel per grid cell, row 0 at the smallest y; null when no slice
    // could be drawn.
    virtual KTQCBitmap* GetSliceImage() = 0;
    // Shows the slice, which also makes it the document's current slice and the slice
    // builder's, and rebuilds the image.
    virtual void SelectSlice(int slice, bool update) = 0;
    // The view's tie to the world, with the document's GPS information.
    virtual CGPSDraw* GetGPSDraw() = 0;
};
