#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/OdDbFileForm.h"
#include "sdk/text/OdLineSpacingStyle.h"
#include "sdk/text/OdTtfDescriptor.h"

struct OdMTextFrame;
struct OdMTextLayout;

/// Paragraphs of formatted text, wrapped to a width and attached to a point by a corner or a side.
class OdDbMText : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(OdDbMText);

    enum AttachmentPoint : int {
        kTopLeft = 1,
        kTopCenter,
        kTopRight,
        kMiddleLeft,
        kMiddleCenter,
        kMiddleRight,
        kBottomLeft,
        kBottomCenter,
        kBottomRight,
    };
    enum FlowDirection : int { kLtoR = 1, kRtoL, kTtoB, kBtoT, kByStyle };
    enum ColumnType : int { kNoColumns = 0, kStaticColumns = 1, kDynamicColumns = 2 };
    /// A file that gives a note more columns than this is damaged.
    static constexpr int kMostColumns = 1000;

    struct Columns {
        ColumnType type = kNoColumns;
        int count = 0;
        double width = 0;
        double gutter = 0;
        bool autoHeight = false;
        bool flowReversed = false;
        /// Of dynamic columns without automatic height; all others are as high as the text's `height`.
        std::vector<double> heights;

        bool operator==(const Columns&) const = default;
    };

    /// With its format codes. A note whose "TEXT" field holds text shows that field's text.
    OdString contents() const;
    void setContents(const OdString& contents);
    /// Without format codes; paragraphs end in line feeds.
    OdString text() const;
    OdDbObjectId textStyle() const { return m_style; }
    void setTextStyle(OdDbObjectId style);
    double textHeight() const { return m_textHeight; }
    /// Throws eInvalidInput unless the height is positive.
    void setTextHeight(double height);

    OdGePoint3d location() const { return m_location; }
    void setLocation(const OdGePoint3d& location);
    OdGeVector3d normal() const { return m_normal; }
    /// Keeps the rotation.
    void setNormal(const OdGeVector3d& normal);
    /// The unit vector along the lines.
    OdGeVector3d direction() const;
    void setDirection(const OdGeVector3d& direction);
    /// From the x axis of the normal's plane.
    double rotation() const;
    void setRotation(double angle);
    AttachmentPoint attachment() const { return m_attachment; }
    void setAttachment(AttachmentPoint attachment);
    /// Moves the location so that the text's box stays where it is.
    void setAttachmentMovingLocation(AttachmentPoint attachment);
    FlowDirection flowDirection() const { return m_flow; }
    void setFlowDirection(FlowDirection flow);

    /// The width at which lines wrap; 0 for none.
    double width() const { return m_width; }
    void setWidth(double width);
    /// The height at which columns break; 0 for none.
    double height() const { return m_height; }
    void setHeight(double height);
    const Columns& columns() const { return m_columns; }
    void setColumns(const Columns& columns);
    /// The contents of each static column, each but the last ending in its column break; there are as many as the
    /// columns, and the last takes any breaks beyond them. Other text has one part.
    std::vector<OdString> columnContents() const;
    /// For readers of files that keep further columns in records of their own: adds the part of the contents that
    /// such a record held. It is not undone, and no reactor hears of it.
    void appendColumnContents(const OdString& part);
    double lineSpacingFactor() const { return m_spacingFactor; }

    bool backgroundFillOn() const;
    void setBackgroundFill(bool on);
    /// The fill has the colour of the view's background.
    bool useBackgroundColorOn() const;
    void setUseBackgroundColor(bool use);
    OdCmColor getBackgroundFillColor() const { return m_fillColor; }
    void setBackgroundFillColor(const OdCmColor& color);
    /// The fill reaches beyond the text by this factor less 1, in text heights.
    double getBackgroundScaleFactor() const { return m_fillScale; }
    void setBackgroundScaleFactor(double factor);

    /// The size of the text as it is laid out.
    double actualWidth() const;
    double actualHeight() const;
    /// Replaces the array with the corners of the text's box: top left, top right, bottom left, bottom right.
    void getBoundingPoints(OdGePoint3dArray& corners) const;

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    /// Gives a single-line text for each run of one look, and lines for the bars of fractions. A run in another font
    /// than the note's takes a style of the drawing that names its font.
    OdResult explode(OdDbEntityPtrArray& parts) const override;
    /// As above; for each part, the font of a run that no style of the drawing names, which the text then lacks,
    /// and an empty one for the others.
    OdResult explode(OdDbEntityPtrArray& parts, std::vector<OdTtfDescriptor>& fontsWithoutStyle) const;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    std::vector<Edge> edges() const override;
    OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                            const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                            OdGePoint3dArray& points) const override;
    /// The location, and for wrapped text a grip that sets the width.
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;
    /// The text's own data, as an attribute that embeds it stores it.
    void describeText(OdDbFiler& filer);
    bool subLoaded() override;
    /// The room that the text is set in as it is drawn: its style, the width of each column and how lines flow
    /// through the columns. Whoever lays the text out elsewhere sets it in the same room.
    OdMTextFrame frame() const;

protected:
    /// Uneven scaling sets the width and the text height, and leaves the letters their shape.
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
    void subSetDatabaseDefaults(OdDbDatabase* database) override;

private:
    struct CachedLayout;

    std::shared_ptr<const OdMTextLayout> layout() const;
    OdGeMatrix3d textToWorld() const;
    OdGeVector3d widthGripDirection() const;
    std::vector<OdGePoint3dArray> backgroundOutlines(const OdMTextLayout& layout) const;
    void drawBackground(OdGiWorldDraw& draw, const OdMTextLayout& layout) const;
    void describeDirection(OdDbFiler& filer);
    void describeBackground(OdDbFiler& filer);
    void describeColumns(OdDbFiler& filer);

    OdString m_contents;
    OdDbObjectId m_style;
    OdGePoint3d m_location;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdDbFileForm<OdGeVector3d> m_normalInFile;
    OdGeVector3d m_direction = OdGeVector3d::kXAxis;
    double m_textHeight = 0; ///< 0 until it is set or the drawing gives it.
    double m_width = 0;
    double m_height = 0;
    AttachmentPoint m_attachment = kTopLeft;
    FlowDirection m_flow = kLtoR;
    OdDb::LineSpacingStyle m_spacingStyle = OdDb::kAtLeast;
    double m_spacingFactor = 1;
    int m_fillFlags = 0;
    double m_fillScale = 1.5;
    OdCmColor m_fillColor;
    Columns m_columns;
    mutable std::shared_ptr<const CachedLayout> m_cache;
};

using OdDbMTextPtr = OdSmartPtr<OdDbMText>;
