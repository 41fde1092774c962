#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/profiles/FMProfile2D.h"
#include "sdk/runtime/OdArray.h"

#include <vector>

class OdGeCurve2d;

/// The closed loops of one boundary, each in several forms at once, with index i meaning loop i in every member.
/// Vertices, bulges and segments are in the plane of the search. The edge curves are made for the reader, who
/// deletes them: neither `clear` nor the destructor does.
class CLuBoundaryData {
public:
    CLuBoundaryData();
    ~CLuBoundaryData();

    /// Empties every loop container and the profile; the edge curves stay alive.
    void clear();
    /// Compares vertices and bulges only, loop by loop, allowing each loop to start at another vertex.
    bool operator==(const CLuBoundaryData& other) const;

    std::vector<OdArray<OdGePoint2d>> m_loopPoints;
    /// Of the segment that starts at each vertex.
    std::vector<OdArray<double>> m_loopBulges;
    /// The distinct sources of the vertices, in the order in which the loop meets them.
    std::vector<OdArray<OdDbObjectId>> m_loopObjectIds;
    /// Only for a loop that is not a polyline loop and has two or more sources.
    std::vector<std::vector<FacetModeler::Segment2D>> m_loopSegments;
    /// The source of each of those segments, null ids and repeats kept.
    std::vector<OdArray<OdDbObjectId>> m_loopSegmentIds;
    /// False when an ellipse or a spline is among the loop's sources; such a loop also has edges.
    std::vector<bool> m_polylineLoops;
    std::vector<OdArray<OdGeCurve2d*>> m_loopEdges;
    /// The boxes round texts, which come after all other loops.
    std::vector<bool> m_textboxLoops;
    /// Contour i is loop i.
    FacetModeler::Profile2D m_profile;
    bool m_isValid = false;
};
