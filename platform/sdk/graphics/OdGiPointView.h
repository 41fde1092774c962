/*
 * Gives one way to read points kept in either of two layouts: an array of whole points, or an
 * array of plane points that share one z. Each read picks the layout by whether the flat pointer
 * is set, so callers need not branch on it. Points are built on the way out and returned by value.
 * An iterator copies the pointers and z from its view, so it may outlive the view, but neither may
 * outlive the array.
 */
#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <cstddef>
#include <iterator>
#include <ranges>

/// Points read where they lie: whole, or as points of a plane at one level, as a display list keeps those that share
/// their z. Each is read as a whole point, exactly as it was given; the view holds none itself.
class OdGiPointView {
public:
    class Iterator;

    OdGiPointView() = default;
    OdGiPointView(const OdGePoint3d* points, std::size_t count) : m_whole(points), m_count(count) {}
    OdGiPointView(const OdGePoint2d* points, double z, std::size_t count) : m_flat(points), m_z(z), m_count(count) {}
    // Not explicit, so a vector of points can be passed where a view is expected. A view of a
    // temporary container must not be kept past that expression.
    template <std::ranges::contiguous_range Range>
    requires std::same_as<std::ranges::range_value_t<Range>, OdGePoint3d> OdGiPointView(const Range& points)
        : OdGiPointView(std::ranges::data(points), std::ranges::size(points))
    {}

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    // The index is not checked. With flat points (1, 2) and (3, 4) and z 5, index 1 gives (3, 4,
    // 5).
    OdGePoint3d operator[](std::size_t index) const
    {
        return m_flat ? OdGePoint3d(m_flat[index], m_z) : m_whole[index];
    }
    OdGePoint3d front() const { return (*this)[0]; }
    // Needs a view that is not empty: with a count of 0 the subtraction wraps to the largest
    // index.
    OdGePoint3d back() const { return (*this)[m_count - 1]; }
    Iterator begin() const;
    Iterator end() const;

private:
    // At most one of the two pointers is set; a default view has neither and a count of 0.
    const OdGePoint3d* m_whole = nullptr;
    const OdGePoint2d* m_flat = nullptr;
    double m_z = 0;
    std::size_t m_count = 0;
};

// Ranges see random access, but the older category stays at input, since stronger ones require
// dereferencing to yield a true reference.
class OdGiPointView::Iterator {
public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::input_iterator_tag;
    using value_type = OdGePoint3d;
    using difference_type = std::ptrdiff_t;
    using reference = OdGePoint3d;

    Iterator() = default;
    Iterator(const OdGiPointView& view, difference_type index)
        : m_whole(view.m_whole), m_flat(view.m_flat), m_z(view.m_z), m_index(index)
    {}

    OdGePoint3d operator*() const { return readAt(m_index); }
    OdGePoint3d operator[](difference_type offset) const { return readAt(m_index + offset); }

    Iterator& operator++()
    {
        ++m_index;
        return *this;
    }
    Iterator operator++(int)
    {
        Iterator before = *this;
        ++m_index;
        return before;
    }
    Iterator& operator--()
    {
        --m_index;
        return *this;
    }
    Iterator operator--(int)
    {
        Iterator before = *this;
        --m_index;
        return before;
    }
    Iterator& operator+=(difference_type offset)
    {
        m_index += offset;
        return *this;
    }
    Iterator& operator-=(difference_type offset)
    {
        m_index -= offset;
        return *this;
    }
    friend Iterator operator+(Iterator at, difference_type offset) { return at += offset; }
    friend Iterator operator+(difference_type offset, Iterator at) { return at += offset; }
    friend Iterator operator-(Iterator at, difference_type offset) { return at -= offset; }
    friend difference_type operator-(const Iterator& end, const Iterator& begin) { return end.m_index - begin.m_index; }

    /// Only iterators of one view are compared.
    friend bool operator==(const Iterator& one, const Iterator& other) { return one.m_index == other.m_index; }
    friend auto operator<=>(const Iterator& one, const Iterator& other) { return one.m_index <=> other.m_index; }

private:
    OdGePoint3d readAt(difference_type index) const
    {
        return m_flat ? OdGePoint3d(m_flat[index], m_z) : m_whole[index];
    }

    const OdGePoint3d* m_whole = nullptr;
    const OdGePoint2d* m_flat = nullptr;
    double m_z = 0;
    // A signed index rather than a moving pointer, so the same arithmetic serves both layouts and
    // negative offsets work.
    difference_type m_index = 0;
};

inline OdGiPointView::Iterator OdGiPointView::begin() const
{
    return {*this, 0};
}

inline OdGiPointView::Iterator OdGiPointView::end() const
{
    return {*this, static_cast<std::ptrdiff_t>(m_count)};
}

// Dropping an operator that random access needs, such as offset plus iterator, stops the build
// here.
static_assert(std::random_access_iterator<OdGiPointView::Iterator>);
static_assert(std::ranges::random_access_range<OdGiPointView>);
