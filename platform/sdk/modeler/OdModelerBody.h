#pragma once

#include "sdk/geometry/OdGeCurve3d.h"
#include "sdk/geometry/OdGeMatrix3d.h"

#include <memory>
#include <vector>

/// The integrals over a volume from which its mass properties follow.
struct OdModelerMass {
    double volume = 0;
    OdGePoint3d centroid;
    /// The integrals of x², y² and z².
    OdGeVector3d squares;
    /// The integrals of xy, yz and zx.
    OdGeVector3d products;
};

struct OdModelerPlacement;

/// A solid shape. It never changes, so copies share it and any thread may read it.
/// What cannot be built throws OdError.
class OdModelerBody {
public:
    struct EdgeRadius {
        /// Into `edges()`.
        int edge = 0;
        double radius = 0;
    };

    /// Centred on the origin.
    static OdModelerBody box(const OdGeVector3d& size);
    /// Centred on the origin, along the z axis.
    static OdModelerBody cylinder(double radius, double height);
    OdModelerBody filleted(const std::vector<EdgeRadius>& fillets) const;

    const std::vector<OdGeCurve3dPtr>& edges() const;
    /// Of the body after a transformation that keeps its shape.
    OdModelerMass mass(const OdGeMatrix3d& placement) const;

    /// The edges and outlines that a camera at `position` looking at `target` sees of the bodies, each hiding what
    /// lies behind it, in world coordinates on the plane through the target square to the view. Throws
    /// eDegenerateGeometry where the modeller fails, and for a camera that looks nowhere.
    static std::vector<OdGeCurve3dPtr> visibleEdges(const std::vector<OdModelerPlacement>& bodies,
                                                    const OdGePoint3d& position, const OdGePoint3d& target,
                                                    bool perspective);

private:
    struct Shape;

    explicit OdModelerBody(std::shared_ptr<const Shape> shape) : m_shape(std::move(shape)) {}

    std::shared_ptr<const Shape> m_shape;
};

/// A body where it stands.
struct OdModelerPlacement {
    OdModelerBody body;
    /// From the body's own coordinates to the world's.
    OdGeMatrix3d placement;
};
