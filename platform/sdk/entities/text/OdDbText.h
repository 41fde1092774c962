#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/OdDbFileForm.h"

namespace OdDb {

/// The last three go with kTextBase only. Aligned text keeps its proportions between its two points; fitted text keeps
/// its height.
enum TextHorzMode : int { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode : int { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };

} // namespace OdDb

/// One line of text. Its position is the left end of its baseline; text that is justified in any other way is held by
/// its alignment point, and the position follows from that.
class OdDbText : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(OdDbText);

    OdString textString() const { return m_text; }
    virtual void setTextString(const OdString& text);
    OdDbObjectId textStyle() const { return m_style; }
    void setTextStyle(OdDbObjectId style);

    OdGePoint3d position() const { return m_placement.position; }
    void setPosition(const OdGePoint3d& position);
    OdGePoint3d alignmentPoint() const { return m_alignmentPoint; }
    void setAlignmentPoint(const OdGePoint3d& point);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);
    /// From the x axis of the normal's plane.
    double rotation() const { return m_placement.rotation; }
    void setRotation(double angle);
    double height() const { return m_placement.height; }
    /// This and `setWidthFactor` throw eInvalidInput unless the value is positive.
    void setHeight(double height);
    double widthFactor() const { return m_placement.widthFactor; }
    void setWidthFactor(double factor);
    double oblique() const { return m_oblique; }
    void setOblique(double angle);
    /// Backward.
    bool isMirroredInX() const;
    void mirrorInX(bool mirrored);
    /// Upside down.
    bool isMirroredInY() const;
    void mirrorInY(bool mirrored);

    OdDb::TextHorzMode horizontalMode() const { return m_horizontalMode; }
    void setHorizontalMode(OdDb::TextHorzMode mode);
    OdDb::TextVertMode verticalMode() const { return m_verticalMode; }
    void setVerticalMode(OdDb::TextVertMode mode);
    /// Left on the baseline, so that the alignment point is not used.
    bool isDefaultAlignment() const;
    /// Measures the text and sets what follows from its justification: the position, or the rotation and the height or
    /// width factor. Text in a drawing does this when it closes. Text without a style takes the standard one of
    /// `database` for the purpose.
    void adjustAlignment(const OdDbDatabase* database = nullptr);
    /// Replaces the array with the corners of the text's box: top left, top right, bottom left, bottom right.
    void getBoundingPoints(OdGePoint3dArray& corners) const;

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    /// Gives the outlines of the letters as polylines.
    OdResult explode(OdDbEntityPtrArray& parts) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    std::vector<Edge> edges() const override;
    OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                            const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                            OdGePoint3dArray& points) const override;
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;
    bool subLoaded() override;
    void subClose() override;

protected:
    /// Any matrix that leaves the text an area will do: uneven scaling changes the width factor and the slant.
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
    void subSetDatabaseDefaults(OdDbDatabase* database) override;

    /// The characters that are drawn: the text string, or the text of the "TEXT" field when that holds text.
    virtual OdString shownText() const;
    /// Takes everything that makes up another text's look and place, but not its entity properties.
    void setTextFrom(const OdDbText* source);
    /// All but the vertical mode, which each class stores in a place of its own.
    void describeText(OdDbFiler& filer);
    void describeVerticalMode(OdDbFiler& filer, int code);
    /// The point by which the text is held.
    OdGePoint3d anchor() const;
    /// The ways in which the letters follow each other and stand up, mirroring included.
    std::pair<OdGeVector3d, OdGeVector3d> readingAxes() const;

private:
    /// What justification may change.
    struct Placement {
        OdGePoint3d position;
        double rotation = 0;
        double height = 0; ///< 0 until it is set or the drawing gives it.
        double widthFactor = 1;

        bool operator==(const Placement&) const = default;
    };
    struct Setting;

    bool spansTwoPoints() const;
    void stretchBetweenPoints(Setting& setting) const;
    OdGeVector2d justificationOffset(const Setting& setting) const;
    Setting setting(const OdDbDatabase* database = nullptr) const;

    OdString m_text;
    OdDbObjectId m_style;
    Placement m_placement;
    OdGePoint3d m_alignmentPoint;
    bool m_cameWithAlignmentPoint = false; ///< Then a file gets it back, also where the alignment ignores it.
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_thickness = 0;
    double m_oblique = 0;
    int m_mirroring = 0;
    OdDb::TextHorzMode m_horizontalMode = OdDb::kTextLeft;
    OdDb::TextVertMode m_verticalMode = OdDb::kTextBase;
    struct InFile {
        OdDbFileForm<OdGePoint3d> position;
        OdDbFileForm<OdGePoint3d> alignmentPoint;
        OdDbFileForm<double> rotation;
        OdDbFileForm<double> oblique;
        OdDbFileForm<OdGeVector3d> normal;
    } m_inFile;
};

using OdDbTextPtr = OdSmartPtr<OdDbText>;
