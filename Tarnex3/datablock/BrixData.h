#pragma once

// Three-dimensional blocks of fixed-size elements, shared by reference-counted data pointers.
// Plain structures and free functions: the program and the toolbox both link this library so
// that a block allocated on one side is filled, shared and released by the same code.

#include <cstdint>

// One axis of a view: byte step between neighbours and the inclusive index range.
struct BrixAxisRange {
    int32_t stride;
    int32_t first;
    int32_t last;
};

// A view of a block: where the first corner lies and how the three axes are walked.
struct Brix3DDataAxis {
    char* base;
    int32_t elementSize;
    BrixAxisRange axis[3];
};

struct BrixSharedBlock {
    char* buffer;
    int32_t bytes;
    int32_t refCount;
    Brix3DDataAxis full;
};

// All zero is empty; the owner clears it before first use and releases it when done.
struct BrixDataPtr {
    char* element;
    int32_t i;
    int32_t j;
    int32_t k;
    BrixSharedBlock* block;
    Brix3DDataAxis view;
};

void BrixClear(BrixDataPtr* p);
void BrixRelease(BrixDataPtr* p);
int BrixAlloc(BrixDataPtr* p, int32_t elementSize, int32_t count0, int32_t count1, int32_t count2,
              int zeroFill);
int BrixAllocRange(BrixDataPtr* p, int32_t elementSize, int32_t first0, int32_t last0, int32_t first1,
                   int32_t last1, int32_t first2, int32_t last2, int zeroFill);

void BrixAdvance(char** element, const BrixAxisRange* axis, int32_t n);
int BrixStep(BrixDataPtr* p, int axis, int32_t n);
int BrixSeek(BrixDataPtr* p, int32_t i, int32_t j, int32_t k);
// where: -1 first corner, 1 last corner, 0 the indices (0, 0, 0).
int BrixSeekEnd(BrixDataPtr* p, int where);

int BrixShare(BrixDataPtr* target, const BrixDataPtr* source);
Brix3DDataAxis BrixGetAxis(const BrixDataPtr* p);

void BrixSwapAxisRanges(Brix3DDataAxis* view, int a, int b);
void BrixSwapAxes(BrixDataPtr* p, int a, int b);
void BrixSortAxes(Brix3DDataAxis* view, const Brix3DDataAxis* reference, int32_t* indices);
int BrixSetAxis(BrixDataPtr* p, const Brix3DDataAxis* view, int trusted);

// Flag word of an intersection: -1 no common range, bit 1 a was cut, bit 2 b was cut.
constexpr int16_t BrixCutA = 1;
constexpr int16_t BrixCutB = 2;
int16_t BrixIntersectRanges(BrixAxisRange* out, const BrixAxisRange* a, const BrixAxisRange* b, int axes);
int16_t BrixIntersect(BrixDataPtr* p, BrixDataPtr* q);

// flags: 1, 2, 4 align axes 0, 1, 2; 8 requires equal element sizes.
int BrixAlign(const BrixDataPtr* in1, const BrixDataPtr* in2, BrixDataPtr* out1, BrixDataPtr* out2,
              int flags);
