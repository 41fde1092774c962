#pragma once

#include "sdk/database/OdDbFileForm.h"
#include "sdk/entities/dimensions/OdDbDimStyledEntity.h"

#include <array>

/// A measurement between definition points, pictured by the entities of an anonymous block.
///
/// The picture follows a transformation, but it is not computed from the points: changing one of them, the text or a
/// variable leaves it as it is. A block is never changed, because clones may be showing it; a dimension that was moved
/// or copied gets a new one when it closes.
class OdDbDimension : public OdDbDimStyledEntity {
    ODRX_DECLARE_MEMBERS(OdDbDimension);

    /// Null for a dimension without a picture, which only holds its points.
    OdDbObjectId dimBlockId() const { return m_block; }
    /// The block is taken to be drawn in the plane system of the normal.
    void setDimBlockId(OdDbObjectId block);
    /// From the block's coordinates to the world's.
    OdGeMatrix3d dimBlockTransform() const { return m_blockToWorld; }

    /// Radians for an angle; a length includes the linear scale factor.
    virtual double measurement() const = 0;
    /// Empty for the measurement alone; "<>" stands for it in other text.
    OdString dimensionText() const { return m_text; }
    void setDimensionText(const OdString& text);
    void setTextPosition(const OdGePoint3d& position);
    bool isUsingDefaultTextPosition() const { return !(m_flags & kTextPlacedByUser); }
    void useDefaultTextPosition() { setFlag(kTextPlacedByUser, false); }
    void useSetTextPosition() { setFlag(kTextPlacedByUser, true); }
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    /// The angle from what counts as horizontal to the x axis of the normal's plane.
    double horizontalRotation() const { return m_horizontalRotation; }
    void setHorizontalRotation(double angle);
    /// It shows a parametric constraint, which drawings keep on a hidden layer of their own.
    bool isConstraintDynamic() const;

    /// Copies of the picture's entities, without the markers of the definition points.
    OdResult explode(OdDbEntityPtrArray& parts) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    std::vector<Edge> edges() const override { return edgesOfCurveParts(); }
    OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                            const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                            OdGePoint3dArray& points) const override;
    /// The definition points, then the text position.
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    /// With a picture, every grip moves the whole dimension.
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;
    void subCloned(const OdDbIdMapping& mapping) override;
    void subClose() override;

protected:
    enum Type : int {
        kRotated,
        kAligned,
        kTwoLineAngular,
        kDiametric,
        kRadial,
        kThreePointAngular,
        kOrdinate,
        kLargeRadial = 9,
    };
    enum Flag : int { kHasOwnBlock = 32, kMeasuresX = 64, kTextPlacedByUser = 128 };
    /// The definition points, named for their place in a file; each kind of dimension gives them its own meaning.
    enum Point : int { kMain = 10, kFirst = 13, kSecond, kThird, kFourth, kFifth };

    virtual Type type() const = 0;
    /// Those that are in use, in the order of the grips.
    virtual std::vector<Point> definitionPoints() const = 0;
    /// Lets a kind follow a transformation, given what that does within the plane.
    virtual void transformInPlane(const OdGeMatrix2d&) {}
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

    const OdGePoint3d& point(Point which) const { return m_points[which - kMain]; }
    void setPoint(Point which, const OdGePoint3d& point);
    /// In the plane system of the normal.
    OdGePoint2d planePoint(Point which) const;
    void describePoints(OdDbFiler& filer, std::initializer_list<Point> points);
    /// For a point that a file holds in the plane system.
    void describePlanePoint(OdDbFiler& filer, Point which);
    bool hasFlag(Flag flag) const { return m_flags & flag; }
    void setFlag(Flag flag, bool on);
    /// A length as the dimension reports it.
    double scaledLength(double length) const;

private:
    OdGeMatrix3d storedBlockPlacement() const;
    OdDbEntityPtrArray picture() const;
    OdDbEntityPtrArray copiesOfPicture(const OdGeMatrix3d& matrix) const;
    void makeOwnBlock();
    void describeInPlane(OdDbFiler& filer, int code, OdGePoint3d& point, OdDbFileForm<OdGePoint3d>& form);

    std::array<OdGePoint3d, kFifth - kMain + 1> m_points;
    /// Of those that a file holds in the plane system of the normal.
    std::array<OdDbFileForm<OdGePoint3d>, kFifth - kMain + 1> m_pointsInFile;
    OdGePoint3d m_textPosition;
    OdDbFileForm<OdGePoint3d> m_textPositionInFile;
    OdDbFileForm<double> m_horizontalRotationInFile;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdString m_text;
    double m_horizontalRotation = 0;
    int m_flags = kHasOwnBlock;
    OdDbObjectId m_block;
    OdGeVector3d m_blockOffset;
    OdGeMatrix3d m_blockToWorld;
    /// The handle of the dimension that made the block; 0 for a block from elsewhere, which others may share.
    std::uint64_t m_blockMaker = 0;
};

using OdDbDimensionPtr = OdSmartPtr<OdDbDimension>;
