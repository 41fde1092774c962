#include "sdk/graphics/OdGiSpatialIndex.h"

#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry/algorithms/disjoint.hpp>
#include <boost/geometry/algorithms/equals.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include <boost/iterator/counting_iterator.hpp>
#include <boost/iterator/function_output_iterator.hpp>

namespace {

namespace geometry = boost::geometry;

constexpr std::size_t kMostInANode = 16;

using Point = geometry::model::point<double, 2, geometry::cs::cartesian>;
using Box = geometry::model::box<Point>;

Box toBox(const OdGeExtents2d& extents)
{
    return {{extents.minPoint().x, extents.minPoint().y}, {extents.maxPoint().x, extents.maxPoint().y}};
}

/// Gives the tree the owner's rectangle of a number, made when the tree reads it.
struct NumberedBox {
    using result_type = Box;
    const OdGiSpatialIndex::BoxOf* boxes = nullptr;

    Box operator()(int number) const { return toBox((*boxes)(number)); }
};

// Nodes of their own size: a fixed node has room for the largest, an inner node's 16 boxes, even as a leaf of numbers.
using Parameters = geometry::index::dynamic_quadratic;
using RTree = geometry::index::rtree<int, Parameters, NumberedBox>;

} // namespace

struct OdGiSpatialIndex::Tree {
    RTree numbers;
};

OdGiSpatialIndex::OdGiSpatialIndex(BoxOf boxOf)
    : m_boxOf(std::move(boxOf)),
      m_tree(std::make_unique<Tree>(Tree{RTree(Parameters(kMostInANode), NumberedBox{&m_boxOf})}))
{}

OdGiSpatialIndex::~OdGiSpatialIndex() = default;

void OdGiSpatialIndex::assign(const std::vector<int>& numbers)
{
    // The old tree goes first: both would be held at once otherwise, on top of all that a large drawing holds.
    m_tree->numbers.clear();
    m_tree->numbers = RTree(numbers, Parameters(kMostInANode), NumberedBox{&m_boxOf});
}

void OdGiSpatialIndex::assignFirst(int count)
{
    m_tree->numbers.clear();
    m_tree->numbers = RTree(boost::counting_iterator<int>(0), boost::counting_iterator<int>(count),
                            Parameters(kMostInANode), NumberedBox{&m_boxOf});
}

void OdGiSpatialIndex::insert(int number)
{
    m_tree->numbers.insert(number);
}

void OdGiSpatialIndex::remove(int number)
{
    m_tree->numbers.remove(number);
}

void OdGiSpatialIndex::clear()
{
    m_tree->numbers.clear();
}

std::vector<int> OdGiSpatialIndex::find(const OdGeExtents2d& region) const
{
    std::vector<int> numbers;
    m_tree->numbers.query(geometry::index::intersects(toBox(region)),
                          boost::make_function_output_iterator([&](int number) { numbers.push_back(number); }));
    return numbers;
}
