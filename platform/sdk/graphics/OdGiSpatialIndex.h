#pragma once

#include "sdk/geometry/OdGeExtents2d.h"

#include <memory>
#include <vector>

/// Finds the numbered rectangles that meet a given one, without looking at the others.
class OdGiSpatialIndex {
public:
    struct Item {
        OdGeExtents2d box;
        int number = 0;
    };

    OdGiSpatialIndex();
    ~OdGiSpatialIndex();

    /// Replaces the contents, much faster than inserting one by one.
    void assign(const std::vector<Item>& items);
    void insert(const Item& item);
    /// The box must be the one that was inserted.
    void remove(const Item& item);
    /// In no particular order. Touching counts.
    std::vector<int> find(const OdGeExtents2d& region) const;

private:
    struct Tree;
    std::unique_ptr<Tree> m_tree;
};
