/*
 * Array whose length is fixed by the constructor and whose elements start at zero; operator[]
 * expects an index from 0 to Size() - 1.
 */
#pragma once

#include <memory>

// Fixed-size vector: one block of size elements, none when size < 1.
template <typename T> class TVector {
public:
    explicit TVector(int size)
        : count(size), block(size > 0 ? std::make_unique<T[]>(static_cast<size_t>(size)) : nullptr) {}
    // A class that holds a vector, such as LUdcmp, cannot be copied either.
    TVector(const TVector&) = delete;
    TVector& operator=(const TVector&) = delete;

    T& operator[](int i) { return block[i]; }
    const T& operator[](int i) const { return block[i]; }
    int Size() const { return count; }

private:
    int count;
    std::unique_ptr<T[]> block;
};

using DVector = TVector<double>;
using IVector = TVector<int>;
