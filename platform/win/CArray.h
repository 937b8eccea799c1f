/*
 * Wraps std::vector behind signed INT indexes and the framework's method names. Element access
 * goes through Checked, which throws for an index outside the array, while SetAtGrow and InsertAt
 * enlarge it instead. Pointers and references to elements follow the vector's rules: a call that
 * reallocates makes them invalid.
 */
#pragma once
// The framework's growable array. Unlike the original, every index error throws
// std::out_of_range instead of reading or writing outside the elements.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

// ARG_TYPE is how an item is passed in; by default a const reference, so the copy is made on
// storing.
template <class TYPE, class ARG_TYPE = const TYPE&> class CArray {
public:
    CArray() = default;
    // Arrays can be moved but not copied by accident; Copy and Append duplicate elements on
    // request.
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    CArray(CArray&&) noexcept = default;
    CArray& operator=(CArray&&) noexcept = default;
    virtual ~CArray() = default;

    INT GetSize() const { return static_cast<INT>(m_items.size()); }
    INT GetCount() const { return GetSize(); }
    // -1 for an empty array, so a loop up to and including it does not run.
    INT GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }

    // growBy has no effect, the vector chooses its own growth. Added elements are
    // value-initialised, zero for numbers.
    void SetSize(INT newSize, INT growBy = -1) {
        (void)growBy;
        if (newSize < 0)
            throw std::out_of_range("CArray size below zero");
        m_items.resize(static_cast<size_t>(newSize));
    }
    void RemoveAll() { m_items.clear(); }
    void FreeExtra() { m_items.shrink_to_fit(); }

    const TYPE& GetAt(INT index) const { return m_items[Checked(index)]; }
    TYPE& GetAt(INT index) { return m_items[Checked(index)]; }
    TYPE& ElementAt(INT index) { return m_items[Checked(index)]; }
    void SetAt(INT index, ARG_TYPE item) { m_items[Checked(index)] = item; }
    const TYPE& operator[](INT index) const { return GetAt(index); }
    TYPE& operator[](INT index) { return GetAt(index); }
    const TYPE* GetData() const { return m_items.data(); }
    TYPE* GetData() { return m_items.data(); }

    INT Add(ARG_TYPE item) {
        m_items.push_back(item);
        return GetUpperBound();
    }
    // Returns the index of the first appended element: adding 2 to an array of 3 gives 3.
    INT Append(const CArray& other) {
        const INT first = GetSize();
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        return first;
    }
    void Copy(const CArray& other) {
        if (this != &other)
            m_items = other.m_items;
    }
    // Fills any gap with value-initialised elements: index 5 in an array of 2 makes the size 6.
    void SetAtGrow(INT index, ARG_TYPE item) {
        if (index < 0)
            throw std::out_of_range("CArray index below zero");
        if (index >= GetSize())
            m_items.resize(static_cast<size_t>(index) + 1);
        m_items[static_cast<size_t>(index)] = item;
    }
    // Past the end, the array first grows to index, then the items go in: InsertAt(5, x, 2) on 3
    // elements leaves 7, with 3 and 4 value-initialised.
    void InsertAt(INT index, ARG_TYPE item, INT count = 1) {
        if (index < 0 || count < 0)
            throw std::out_of_range("CArray index below zero");
        if (index > GetSize())
            m_items.resize(static_cast<size_t>(index));
        m_items.insert(m_items.begin() + index, static_cast<size_t>(count), item);
    }
    void RemoveAt(INT index, INT count = 1) {
        if (index < 0 || count < 0 || index + count > GetSize())
            throw std::out_of_range("CArray range out of bounds");
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
    }

private:
    // The sign is tested before the cast, since a negative index would become a huge size_t.
    size_t Checked(INT index) const {
        if (index < 0 || index >= GetSize())
            throw std::out_of_range("CArray index out of range");
        return static_cast<size_t>(index);
    }

    std::vector<TYPE> m_items;
};
