/*
 * Puts an SDK array interface with checked indexes over QVector, whose implicit sharing makes
 * copies cheap. Non-const access, begin() and end() included, detaches a shared buffer first, so
 * even a read through a non-const array can copy it. Pointers and references into the array do not
 * outlast a detach or a growth.
 */
#pragma once

#include "sdk/runtime/OdError.h"

#include <QVector>

#include <concepts>
#include <memory>

/// Signatures name one of two allocators. The array needs neither, so both spellings give the same type.
template <class T>
using OdObjectsAllocator = std::allocator<T>;
template <class T>
using OdMemoryAllocator = std::allocator<T>;

/// An array that shares its buffer until written. Every access by index is checked and throws OdError_InvalidIndex.
template <class T, class Allocator = OdObjectsAllocator<T>>
class OdArray {
public:
    using value_type = T;
    using size_type = int;
    using iterator = T*;
    using const_iterator = const T*;

    OdArray() = default;
    OdArray(std::initializer_list<T> items) : m_items(items) {}
    template <std::input_iterator Iterator>
    OdArray(Iterator first, Iterator last) : m_items(first, last)
    {}

    int size() const { return m_items.size(); }
    bool empty() const { return m_items.isEmpty(); }
    void reserve(int capacity) { m_items.reserve(capacity); }
    void resize(int size) { m_items.resize(size); }
    void clear() { m_items.clear(); }

    const T& operator[](int index) const { return m_items[checked(index, size())]; }
    T& operator[](int index) { return m_items[checked(index, size())]; }
    const T& first() const { return (*this)[0]; }
    T& first() { return (*this)[0]; }
    // On an empty array the index is -1, so this throws like any other bad index.
    const T& last() const { return (*this)[size() - 1]; }
    T& last() { return (*this)[size() - 1]; }

    const T* begin() const { return m_items.constData(); }
    const T* end() const { return begin() + size(); }
    T* begin() { return m_items.data(); }
    // Calling begin() here detaches first, so both ends of a range point into the same buffer.
    T* end() { return begin() + size(); }

    // The item is taken by value, so appending an element of this same array stays valid when the
    // buffer moves.
    void append(T item) { m_items.append(std::move(item)); }
    void append(const OdArray& items) { m_items.append(items.m_items); }
    // The limit is one larger than the size so that inserting at the end works: with 3 items,
    // index 3 is accepted and 4 throws.
    void insertAt(int index, T item) { m_items.insert(checked(index, size() + 1), std::move(item)); }
    void removeAt(int index) { m_items.remove(checked(index, size())); }
    void removeLast() { removeAt(size() - 1); }
    /// Removes the first equal item, and tells whether there was one.
    bool remove(const T& item) { return m_items.removeOne(item); }
    template <class Predicate>
    void removeIf(Predicate matches)
    {
        // The kept items move to the front in their order, and the leftover tail is cut off.
        m_items.erase(std::remove_if(m_items.begin(), m_items.end(), matches), m_items.end());
    }
    void reverse() { std::reverse(begin(), end()); }

    bool contains(const T& item) const { return m_items.contains(item); }
    /// -1 when the item is absent.
    int indexOf(const T& item) const { return m_items.indexOf(item); }

    bool operator==(const OdArray& other) const { return m_items == other.m_items; }

private:
    static int checked(int index, int limit)
    {
        if (index < 0 || index >= limit)
            throw OdError_InvalidIndex();
        return index;
    }

    QVector<T> m_items;
};

using OdIntArray = OdArray<int>;
using OdStringArray = OdArray<OdString>;
