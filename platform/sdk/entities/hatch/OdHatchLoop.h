#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/entities/hatch/OdHatchEdge.h"

/// One closed boundary of a hatch, in the plane of the hatch: either vertices with bulges, or edges.
struct OdHatchLoop {
    /// The type bit that tells the two forms apart.
    static constexpr int kPolylineBit = 2;

    struct Vertex {
        OdGePoint2d point;
        double bulge = 0;
    };

    /// The loop along the entities, which may come in any order and direction; round a text it is the text's box.
    /// Throws eInvalidInput when they have no bounded outline.
    static OdHatchLoop along(int type, const OdDbObjectIdArray& entities, const OdGeMatrix3d& worldToPlane);

    /// The loop along its sources as they now are, of the same type; nothing when they no longer run round one area
    /// or cannot be opened.
    std::optional<OdHatchLoop> followed(const OdGeMatrix3d& worldToPlane) const;

    bool isPolyline() const { return type & kPolylineBit; }
    bool hasBulges() const;
    /// Whether it has no curved part, so that its polygon is the same at every deviation.
    bool isStraight() const { return edges.empty() && !hasBulges(); }
    /// The boundary, whichever its form.
    std::vector<OdGeCurve2dPtr> curves() const;
    /// The corners of a polygon that stays within `deviation` of the boundary.
    OdGePoint2dArray polygon(double deviation) const;

    /// Bulges that would be scaled unevenly turn the loop into one of edges.
    void transformBy(const OdGeMatrix2d& matrix);
    void describe(OdDbFiler& filer);

    int type = 0;
    std::vector<Vertex> vertices;
    bool markedClosed = true;
    std::vector<OdHatchEdge> edges;
    /// The entities that the loop of an associative hatch follows.
    std::vector<OdDbObjectId> sources;
};
