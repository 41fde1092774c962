#pragma once

#include "sdk/database/OdDbFileForm.h"
#include "sdk/entities/dimensions/OdDbDimStyledEntity.h"
#include "sdk/entities/text/OdDbMText.h"

#include <array>
#include <limits>

class OdDbBlockTableRecord;
class OdDimPicture;

/// A measurement between definition points, pictured by the entities of an anonymous block.
///
/// The picture follows a transformation. Changing a point, the text, the style or a variable makes it stale, and a
/// dimension in a drawing draws a new one when it closes; one read from a file keeps the block the file gave it until
/// then. A block is never changed, because clones may be showing it; a dimension that was moved or copied gets a new
/// one when it closes.
class OdDbDimension : public OdDbDimStyledEntity {
    ODRX_DECLARE_MEMBERS(OdDbDimension);

    /// Null for a dimension without a picture, which only holds its points.
    OdDbObjectId dimBlockId() const { return m_block; }
    /// The block of the picture, opened; null when there is none.
    OdSmartPtr<OdDbBlockTableRecord> dimBlock(OdDb::OpenMode mode = OdDb::kForRead) const;
    /// Draws the picture anew from the points, the text and the variables, into a block of its own; the block that
    /// this dimension made before is erased. Unless forced, a picture that is not stale is kept. Needs a drawing.
    /// The kinds whose picture is not computed here yet answer eNotApplicable and keep the block they have.
    OdResult recomputeDimBlock(bool forceUpdate = true);
    /// Draws the picture anew as that does, but keeps it in this dimension alone and adds nothing to the drawing: for a
    /// copy that is only drawn, as at another annotation scale, maybe by several threads at once.
    OdResult recomputeDrawnPicture();
    /// A point, the text or a variable changed since the picture was drawn.
    bool isPictureStale() const { return m_pictureStale; }
    /// The block is taken to be drawn in the plane system of the normal, and to be the picture as it stands.
    void setDimBlockId(OdDbObjectId block);
    /// From the block's coordinates to the world's.
    OdGeMatrix3d dimBlockTransform() const { return m_blockToWorld; }

    /// Radians for an angle; a length includes the linear scale factor.
    virtual double measurement() const = 0;
    /// Empty for the measurement alone; "<>" stands for it in other text.
    OdString dimensionText() const { return m_text; }
    void setDimensionText(const OdString& text);
    /// The middle of the text; a computed picture moves it unless the user placed it.
    OdGePoint3d textPosition() const { return m_textPosition; }
    void setTextPosition(const OdGePoint3d& position);
    /// The turn of the text away from the direction that the picture gives it; 0 for none.
    double textRotation() const { return m_textRotation; }
    void setTextRotation(double angle);
    /// The point of the text that its position names, as for a note; the picture's text is attached so.
    OdDbMText::AttachmentPoint textAttachment() const { return m_textAttachment; }
    void setTextAttachment(OdDbMText::AttachmentPoint attachment);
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
    /// It shows a parametric constraint of any kind. The only kind that drawings here hold is the dynamic one.
    bool isConstraintObject() const { return isConstraintDynamic(); }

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
    bool subLoaded() override;

protected:
    /// What a file gave, kept whole: how far it rounded is judged by what it held.
    template <class T>
    using FileForm = OdDbFileForm<T, OdDbFileFormKept::Always>;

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
    /// Adds this kind's lines, arrowheads and text to the picture, in the plane system of the normal.
    virtual OdResult buildPicture(OdDimPicture& picture) const;
    void markPictureStale();
    void styleChanged() override { markPictureStale(); }
    /// Those that are in use, in the order of the grips.
    virtual std::vector<Point> definitionPoints() const = 0;
    /// The degrees that the file gave the direction along which this kind measures, while it holds them; null for a
    /// kind that measures the same however all its points are turned together.
    virtual const double* directionInFile() const { return nullptr; }
    /// As the file gave it, while it holds it.
    const double* horizontalRotationInFile() const { return m_horizontalRotationInFile.held(); }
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
    /// Damaged points or sizes give no picture, rather than one that nothing can draw.
    bool canDrawPicture() const;
    /// The picture's entities in the plane system of the normal, with the markers of the definition points.
    OdResult drawPicture(OdDbEntityPtrArray& entities);
    OdDbEntityPtrArray picture() const;
    OdDbEntityPtrArray copiesOfPicture(const OdGeMatrix3d& matrix) const;
    void makeOwnBlock();
    /// Lets this dimension's picture be the block, erasing the one it made before.
    void adoptOwnBlock(OdDbObjectId block);
    void describeInPlane(OdDbFiler& filer, int code, OdGePoint3d& point, FileForm<OdGePoint3d>& form);
    void describeMeasurement(OdDbFiler& filer);
    /// A step at least as coarse as that of the last decimal place to which the file that this was read from rounded
    /// the points; 0 for a file that gives them exactly.
    double fileStep() const;
    /// Whether rounding to the places that the file shows can take what the points measure so far from the
    /// measurement that the file held: the rounding of that measurement, of the points, of the normal and of a
    /// direction in degrees. The points and the normal move for a moment, and are put back as they were, also when
    /// measuring throws.
    bool fileRoundingReaches(double apart);

    std::array<OdGePoint3d, kFifth - kMain + 1> m_points;
    /// Of those that a file holds in the plane system of the normal.
    std::array<FileForm<OdGePoint3d>, kFifth - kMain + 1> m_pointsInFile;
    OdGePoint3d m_textPosition;
    FileForm<OdGePoint3d> m_textPositionInFile;
    FileForm<double> m_horizontalRotationInFile;
    FileForm<double> m_textRotationInFile;
    /// The measurement that a file held, and the one computed when it had been read; NaN when there is none. Points
    /// and angles read back from a file can measure a rounding apart from what was written, so while the dimension
    /// still measures as it did when read, the file is given its own measurement back.
    double m_measurementInFile = std::numeric_limits<double>::quiet_NaN();
    double m_measuredOnReading = std::numeric_limits<double>::quiet_NaN();
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    FileForm<OdGeVector3d> m_normalInFile;
    OdString m_text;
    double m_horizontalRotation = 0;
    double m_textRotation = 0;
    OdDbMText::AttachmentPoint m_textAttachment = OdDbMText::kMiddleCenter;
    int m_flags = kHasOwnBlock;
    OdDbObjectId m_block;
    OdGeVector3d m_blockOffset;
    OdGeMatrix3d m_blockToWorld;
    /// The handle of the dimension that made the block; 0 for a block from elsewhere, which others may share.
    std::uint64_t m_blockMaker = 0;
    bool m_pictureStale = false;
    /// The picture of a copy that is only drawn, in place of its block's; empty for any other.
    OdDbEntityPtrArray m_drawnPicture;
};

using OdDbDimensionPtr = OdSmartPtr<OdDbDimension>;
