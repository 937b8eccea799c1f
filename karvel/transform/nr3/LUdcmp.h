#pragma once

#include "karvel/transform/nr3/DMatrix.h"
#include "karvel/transform/nr3/Vector.h"

// LU decomposition of a square matrix (Crout's method with implicit partial pivoting). Faults are
// written to standard output and thrown as the int 1: a row of zeros (singular), a matrix that is
// not square, and right-hand sides or solutions of the wrong size.
class LUdcmp {
public:
    explicit LUdcmp(const DMatrix& a);

    // Solves a x = b; b and x may be the same vector.
    void solve(const DVector& b, DVector& x) const;
    // Solves column by column; b and x may be the same matrix.
    void solve(const DMatrix& b, DMatrix& x) const;
    // ainv becomes the n x n inverse.
    void inverse(DMatrix& ainv) const;

    int n;
    DMatrix lu;     // the decomposition, rows interchanged as the pivoting chose
    IVector indx;   // per column, the row swapped onto the diagonal
    double d = 1.0; // parity of the interchanges
};
