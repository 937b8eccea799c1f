/*
 * Keeps size, block and row table in step: the sized constructors, copying and Resize get their
 * storage from Allocate, which replaces all three together, so that no row pointer in the table
 * refers to a released block.
 */
#include "karvel/transform/nr3/DMatrix.h"

#include <algorithm>

DMatrix::DMatrix() = default;

DMatrix::DMatrix(int rows, int columns) {
    Allocate(rows, columns);
}

DMatrix::DMatrix(int rows, int columns, double value) {
    Allocate(rows, columns);
    if (block)
        std::fill_n(block.get(), static_cast<long long>(rows) * columns, value);
}

DMatrix::DMatrix(const DMatrix& other) : DMatrix(other.rows, other.columns) {
    if (block)
        std::copy_n(other.block.get(), static_cast<long long>(rows) * columns, block.get());
}

DMatrix& DMatrix::operator=(const DMatrix& other) {
    if (this == &other)
        return *this;
    // An equal size keeps the block, so the assignment then allocates nothing and row pointers
    // taken earlier stay valid.
    Resize(other.rows, other.columns);
    if (block)
        std::copy_n(other.block.get(), static_cast<long long>(rows) * columns, block.get());
    return *this;
}

DMatrix::~DMatrix() = default;

void DMatrix::Resize(int newRows, int newColumns) {
    if (newRows == rows && newColumns == columns)
        return;
    Allocate(newRows, newColumns);
}

void DMatrix::Allocate(int newRows, int newColumns) {
    rows = newRows;
    columns = newColumns;
    table.reset();
    block.reset();
    if (rows < 1)
        return;
    table = std::make_unique<double*[]>(static_cast<size_t>(rows));
    if (columns < 1)
        return;
    // make_unique fills the block with zeros. For 3 x 2 the rows start at elements 0, 2 and 4.
    block = std::make_unique<double[]>(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    for (int i = 0; i < rows; ++i)
        table[i] = block.get() + static_cast<size_t>(i) * static_cast<size_t>(columns);
}
