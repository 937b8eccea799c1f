#pragma once

#include <memory>

// Matrix of doubles: one contiguous block of rows x columns elements and a table of row pointers
// into it. The table exists only when rows >= 1, the block only when rows x columns >= 1.
class DMatrix {
public:
    DMatrix();
    DMatrix(int rows, int columns);
    DMatrix(int rows, int columns, double value);
    DMatrix(const DMatrix& other);
    DMatrix& operator=(const DMatrix& other);
    ~DMatrix();

    double* operator[](int row) { return table[row]; }
    const double* operator[](int row) const { return table[row]; }
    int Rows() const { return rows; }
    int Columns() const { return columns; }

    // Same size: nothing happens. Otherwise the storage is replaced and the contents are zero.
    void Resize(int newRows, int newColumns);

private:
    void Allocate(int newRows, int newColumns);

    int rows = 0;
    int columns = 0;
    std::unique_ptr<double*[]> table;
    std::unique_ptr<double[]> block;
};
