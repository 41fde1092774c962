#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/OdDbFileForm.h"
#include "sdk/database/OdDbObjectIterator.h"

class OdDbAttribute;

/// Shows a block at a position, scaled and turned, and owns the attributes that go with it.
/// A block that contains itself is followed once and no further.
class OdDbBlockReference : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(OdDbBlockReference);

    OdDbObjectId blockTableRecord() const { return m_block; }
    void setBlockTableRecord(OdDbObjectId block);

    // These place the block and leave the attributes where they are.

    OdGePoint3d position() const { return m_position; }
    void setPosition(const OdGePoint3d& position);
    OdGeScale3d scaleFactors() const { return m_scale; }
    /// Throws eInvalidInput for a factor of zero.
    void setScaleFactors(const OdGeScale3d& scale);
    /// In the plane system of the normal.
    double rotation() const { return m_rotation; }
    void setRotation(double angle);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    /// From the block's coordinates to those of the reference's owner. It takes the block's origin to the position.
    OdGeMatrix3d blockTransform() const;
    /// eCannotScaleNonUniformly for a matrix that shears.
    OdResult setBlockTransform(const OdGeMatrix3d& matrix);

    /// The id is null while the reference is in no database.
    OdDbObjectId appendAttribute(OdDbAttribute* attribute);
    OdDbObjectIteratorPtr attributeIterator() const;

    /// Copies of the block's visible entities, where they are seen. Attribute definitions take the attributes' place.
    /// An array of more than a million parts is refused with eNotApplicable.
    OdResult explode(OdDbEntityPtrArray& parts) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    OdResult getCompoundObjectTransform(OdGeMatrix3d& matrix) const override;
    std::vector<Edge> edges() const override;
    OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                            const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                            OdGePoint3dArray& points) const override;
    /// The nested entity, or the part of it, where it is seen.
    OdDbEntityPtr subentPtr(const OdDbFullSubentPath& path) const override;
    /// The position, then the first grip of each visible attribute.
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;

    /// An array of many cells is drawn for each view, as far as the view shows it.
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void subViewportDraw(OdGiViewportDraw* draw) const override;
    void describe(OdDbFiler& filer) override;
    void subAdded() override;
    void subDataReplaced() override;
    void subCloned(const OdDbIdMapping& mapping) override;
    /// Fails when the block is missing, or when this reference would make it contain itself.
    bool subLoaded() override;

protected:
    /// The rows and columns in which the block is repeated. The spacings run along the turned axes, unscaled.
    struct Grid {
        int columns = 1;
        int rows = 1;
        double columnSpacing = 0;
        double rowSpacing = 0;
    };

    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
    OdDbEntityPtrArray openSubentities(OdDb::OpenMode mode) const override;

    /// For a subclass whose file gives the rotation in another form, while it is read.
    void adoptRotationOfFile(double angle) { m_rotation = angle; }
    /// The degrees that the file gave the rotation, if it gave any.
    const double* rotationDegreesInFile() const { return m_rotationInFile.held(); }

    /// Here, because a file has one record type for both forms of reference.
    Grid m_grid;

private:
    class Walk;

    /// The turned axes, unscaled.
    OdGeMatrix3d axes() const;
    /// The same with the scale and the position.
    OdGeMatrix3d placement() const;
    void setPlacement(const OdGeMatrix3d& placement);
    /// The grid without the repetitions that lie on top of each other.
    Grid distinctCells() const;
    OdGeVector3d cellOffset(int column, int row) const;
    /// Of all cells, or of at most so many, spread evenly from corner to corner.
    std::vector<OdGeVector3d> cellOffsets(int limit) const;
    std::vector<OdGeVector3d> cellOffsetsNear(const OdGePoint3d& point) const;
    /// Those of the cells that a view recorded for its own projection shows, spread evenly when there are too many.
    std::vector<OdGeVector3d> cellOffsetsSeenIn(const OdGiViewportDraw& draw) const;
    void drawCells(OdGiWorldDraw* draw, const std::vector<OdGeVector3d>& offsets) const;
    OdDbEntityPtrArray visibleAttributes(OdDb::OpenMode mode = OdDb::kForRead) const;
    void adoptFileValues();
    void enterInBlockIndex() const;

    OdDbObjectId m_block;
    OdGePoint3d m_position;
    OdGeScale3d m_scale;
    double m_rotation = 0;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    /// Read before the normal that it is given in, so what the file gave is dropped only once the normal is known.
    OdDbFileForm<OdGePoint3d, OdDbFileFormKept::Always> m_positionInFile;
    /// A table judges its direction by how the file gave it.
    OdDbFileForm<double, OdDbFileFormKept::Always> m_rotationInFile;
    OdDbFileForm<OdGeVector3d> m_normalInFile;
    OdDbOwnedList m_attributes;
};

using OdDbBlockReferencePtr = OdSmartPtr<OdDbBlockReference>;
