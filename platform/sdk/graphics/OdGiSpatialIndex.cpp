#include "sdk/graphics/OdGiSpatialIndex.h"

#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry/algorithms/disjoint.hpp>
#include <boost/geometry/algorithms/equals.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <boost/iterator/transform_iterator.hpp>

namespace {

namespace geometry = boost::geometry;

using Point = geometry::model::point<double, 2, geometry::cs::cartesian>;
using Box = geometry::model::box<Point>;
using Value = std::pair<Box, int>;
using RTree = geometry::index::rtree<Value, geometry::index::quadratic<16>>;

Box boxOf(const OdGeExtents2d& extents)
{
    return {{extents.minPoint().x, extents.minPoint().y}, {extents.maxPoint().x, extents.maxPoint().y}};
}

Value valueOf(const OdGiSpatialIndex::Item& item)
{
    return {boxOf(item.box), item.number};
}

} // namespace

struct OdGiSpatialIndex::Tree {
    RTree values;
};

OdGiSpatialIndex::OdGiSpatialIndex() : m_tree(std::make_unique<Tree>()) {}

OdGiSpatialIndex::~OdGiSpatialIndex() = default;

void OdGiSpatialIndex::assign(const std::vector<Item>& items)
{
    // Loading reads the items where they are, and the old tree goes first: both would be held at once otherwise, on
    // top of all that a large drawing holds.
    m_tree->values.clear();
    m_tree->values = RTree(boost::make_transform_iterator(items.begin(), valueOf),
                           boost::make_transform_iterator(items.end(), valueOf));
}

void OdGiSpatialIndex::insert(const Item& item)
{
    m_tree->values.insert(valueOf(item));
}

void OdGiSpatialIndex::remove(const Item& item)
{
    m_tree->values.remove(valueOf(item));
}

std::vector<int> OdGiSpatialIndex::find(const OdGeExtents2d& region) const
{
    std::vector<int> numbers;
    m_tree->values.query(
        geometry::index::intersects(boxOf(region)),
        boost::make_function_output_iterator([&](const Value& value) { numbers.push_back(value.second); }));
    return numbers;
}
