#pragma once

#include "sdk/geometry/OdGePoint2d.h"

#include <memory>
#include <optional>
#include <vector>

/// A second opinion on the faces of an arrangement of lines and circles: GEOS nodes all of it and polygonizes.
/// Circles become fine polygons, so areas agree to a little better than one part in ten thousand.
class GeosFaces {
public:
    struct Circle {
        OdGePoint2d center;
        double radius = 0;
    };
    struct Line {
        OdGePoint2d start;
        OdGePoint2d end;
    };

    GeosFaces(const std::vector<Line>& lines, const std::vector<Circle>& circles, int pointsPerCircle = 720);
    ~GeosFaces();

    std::size_t faceCount() const;
    /// The area of the face that holds the point, holes taken off; none when the point lies in no face.
    std::optional<double> areaAround(const OdGePoint2d& point) const;

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
};
