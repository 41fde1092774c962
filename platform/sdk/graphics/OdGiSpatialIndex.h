#pragma once

#include "sdk/geometry/OdGeExtents2d.h"

#include <functional>
#include <memory>
#include <vector>

/// Finds the numbered rectangles that meet a given one, without looking at the others.
///
/// The owner keeps the rectangles: the index holds only their numbers, and asks `boxOf` for a number's rectangle
/// whenever it needs one, so that a drawing of a million entities does not keep each box twice. A number's rectangle
/// must therefore stay as it was inserted until the number is removed, or the index is loaded anew or cleared.
class OdGiSpatialIndex {
public:
    using BoxOf = std::function<OdGeExtents2d(int number)>;

    explicit OdGiSpatialIndex(BoxOf boxOf);
    OdGiSpatialIndex(const OdGiSpatialIndex&) = delete;
    OdGiSpatialIndex& operator=(const OdGiSpatialIndex&) = delete;
    ~OdGiSpatialIndex();

    /// Replaces the contents, much faster than inserting one by one.
    void assign(const std::vector<int>& numbers);
    /// The same with the numbers from 0 to `count` - 1, every one of which has a valid rectangle, without a list of
    /// them beside the tree's packing.
    void assignFirst(int count);
    void insert(int number);
    /// Before its rectangle changes.
    void remove(int number);
    void clear();
    /// In no particular order. Touching counts.
    std::vector<int> find(const OdGeExtents2d& region) const;

private:
    struct Tree;
    BoxOf m_boxOf;
    std::unique_ptr<Tree> m_tree;
};
