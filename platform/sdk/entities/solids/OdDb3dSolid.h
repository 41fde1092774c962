#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/geometry/OdGeDoubleArray.h"
#include "sdk/modeler/OdModelerBody.h"

#include <optional>

/// A box or cylinder with any of its edges rounded, drawn as a wire frame. Edge i is the subentity i + 1.
///
/// It stores how it was made, not its faces, in a record type of our own: other programs keep the record but do not
/// get the shape, and their solids stay unmodelled records here.
class OdDb3dSolid : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(OdDb3dSolid);

    // Both replace the shape by one centred on the origin, and throw eInvalidInput for an unusable size.

    void createBox(double length, double width, double height);
    void createCylinder(double height, double radius);
    /// It has no shape yet.
    bool isNull() const { return !m_body; }
    /// The shape in its own coordinates, and where it stands.
    const std::optional<OdModelerBody>& body() const { return m_body; }
    const OdGeMatrix3d& placement() const { return m_placement; }

    /// Rounds each edge with its radius, or changes nothing. Where rounded edges meet, the modeller chooses the blend,
    /// so the setbacks have no effect.
    OdResult filletEdges(const OdArray<OdDbSubentId*>& edges, const OdGeDoubleArray& radii,
                         const OdGeDoubleArray& startSetbacks, const OdGeDoubleArray& endSetbacks);
    /// In world coordinates, or in those that the matrix leads to.
    OdResult getMassProperties(OdModelerMass& mass, const OdGeMatrix3d& worldToResult = {}) const;

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    std::vector<Edge> edges() const override;
    OdDbEntityPtr subentPtr(const OdDbFullSubentPath& path) const override;
    /// One grip, which moves the whole.
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

    void describe(OdDbFiler& filer) override;
    void subDataReplaced() override;
    bool subLoaded() override;

protected:
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

private:
    /// The steps that make the shape, in its own coordinates.
    struct Recipe {
        enum Primitive : int { kNone = 0, kBox = 1, kCylinder = 2 };

        struct Fillet {
            /// Names the edge whatever the modeller numbers it.
            OdGePoint3d edgeMiddle;
            double radius = 0;
            /// It is made in one operation with the fillet before it.
            bool withPrevious = false;

            bool operator==(const Fillet&) const = default;
        };

        Primitive primitive = kNone;
        /// Of the box that holds the primitive.
        OdGeVector3d size;
        std::vector<Fillet> fillets;

        bool operator==(const Recipe&) const = default;
        /// Throws OdError.
        OdModelerBody build() const;
    };

    void setShape(Recipe recipe, OdModelerBody body);

    Recipe m_recipe;
    OdGeMatrix3d m_placement;
    std::optional<OdModelerBody> m_body;
    /// What the body was built from.
    Recipe m_built;
};

using OdDb3dSolidPtr = OdSmartPtr<OdDb3dSolid>;
