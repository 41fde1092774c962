#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/geometry/OdGeVector2d.h"

#include <optional>

class OdDbDimension;
class OdDbMText;

/// The measurement as a dimension shows it: rounded by DIMRND, in DIMLUNIT with DIMDEC decimals, DIMZIN's zeros and
/// DIMDSEP's separator, then put into DIMPOST, where "<>" stands for it (without "<>" DIMPOST is a suffix).
/// A prefix, such as the R of a radius, goes before the number, within DIMPOST.
OdString odDimFormatLength(const OdDbDimension& dimension, double measurement, const OdString& prefix = {});

/// The prefix that a kind of dimension puts before its number, such as the R of a radius, unless DIMPOST gives one of
/// its own on the number's line: a prefix typed there stands in the place of the kind's own.
OdString odDimDefaultPrefix(const OdDbDimension& dimension, const OdString& kindsPrefix);

/// An angle as an angular dimension shows it: in DIMAUNIT with DIMADEC decimals (DIMDEC where DIMADEC is -1), DIMAZIN's
/// zeros and DIMDSEP's separator, degrees with their sign, put into DIMPOST.
OdString odDimFormatAngle(const OdDbDimension& dimension, double radians);

/// What "<>" stands for in a dimension's text: the measurement as `odDimFormatLength` or, for an angle,
/// `odDimFormatAngle` gives it, followed by its tolerance where DIMTOL asks (stacked, or after "%%p" where both
/// deviations are equal), or in its place its limits where DIMLIM asks, each DIMTFAC high, in DIMTDEC and DIMTZIN;
/// then, for a length where DIMALT asks, the value in alternate units in brackets, by DIMALTF, DIMALTRND, DIMALTU,
/// DIMALTD, DIMALTZ and DIMAPOST ("[]" standing for it).
OdString odDimMeasuredText(const OdDbDimension& dimension, double measurement, const OdString& prefix = {},
                           bool angle = false);

/// The text a dimension shows: its own text with "<>" standing for the measured text; empty own text is the measured
/// text alone, and a single blank shows nothing.
OdString odDimShownText(const OdString& ownText, const OdString& measured);

/// Where DIMTAD puts a text against the dimension line.
enum class OdDimTextSide { kOnLine, kAbove, kOutside, kBelow };
OdDimTextSide odDimTextSide(int dimtad);
/// A direction that reads from left to right, or from the bottom up.
OdGeVector2d odDimReadable(const OdGeVector2d& direction);
/// The half of a text box's extent along a direction.
double odDimHalfExtent(const OdGeVector2d& size, const OdGeVector2d& textDirection, const OdGeVector2d& along);
/// The text before and after the first "\X", which puts the rest under the dimension line.
std::pair<OdString, OdString> odDimSplitAtLineBreak(const OdString& text);

/// The entities of a dimension's picture as they are being drawn, in the plane system of the dimension's normal at its
/// elevation; sizes are already multiplied by DIMSCALE.
class OdDimPicture {
public:
    /// The elevation is that of the dimension's plane along its normal.
    OdDimPicture(const OdDbDimension& dimension, double elevation);

    const OdDbDimension& dimension() const { return m_dimension; }
    /// What counts as horizontal in the plane.
    OdGeVector2d horizontal() const;
    double scale() const { return m_scale; }
    /// DIMASZ, or DIMTSZ where ticks stand for arrowheads.
    double arrowSize() const;
    double textHeight() const;
    double gap() const;

    /// A dimension line's piece, in DIMCLRD and DIMLWD.
    void addDimensionLine(const OdGePoint2d& from, const OdGePoint2d& to);
    /// A piece of a dimension arc, counter-clockwise from the start angle, in DIMCLRD and DIMLWD.
    void addDimensionArc(const OdGePoint2d& center, double radius, double startAngle, double sweep);
    /// A centre mark of DIMCEN's size, and centre lines out to the radius where DIMCEN is negative.
    void addCenterMark(const OdGePoint2d& center, double radius);
    /// An extension line in DIMCLRE, DIMLWE and the linetype of DIMLTEX1 or DIMLTEX2.
    void addExtensionLine(const OdGePoint2d& from, const OdGePoint2d& to, bool first);
    /// The arrowhead of DIMBLK1 or DIMBLK2 (DIMBLK unless DIMSAH), or a tick where DIMTSZ asks for one, its tip at
    /// `tip`, pointing along `pointing`.
    void addArrowhead(const OdGePoint2d& tip, const OdGeVector2d& pointing, bool first);
    /// The arrowhead of DIMLDRBLK at the end of a leader.
    void addLeaderArrowhead(const OdGePoint2d& tip, const OdGeVector2d& pointing);
    /// An MText centred at `middle`, running along `direction` turned by the dimension's text rotation, attached by
    /// the dimension's text attachment, in DIMCLRT and DIMTXSTY; with a negative DIMGAP it gets a box. Gives the text's
    /// width and height.
    OdGeVector2d addText(const OdString& contents, const OdGePoint2d& middle, const OdGeVector2d& direction);
    /// Fills behind the text as DIMTFILL asks: in the view's background colour, or in DIMTFILLCLR.
    void fillBehind(OdDbMText& text) const;
    /// The width and height of a text as `addText` would lay it out.
    OdGeVector2d textSize(const OdString& contents) const;

    /// A point on the layer of definition points, which is drawn but never printed.
    void addDefinitionPoint(const OdGePoint2d& point);

    const OdDbEntityPtrArray& entities() const { return m_entities; }
    /// Where the text's middle ended up, if there is a text.
    std::optional<OdGePoint2d> textMiddle() const { return m_textMiddle; }

private:
    OdGePoint3d at(const OdGePoint2d& point) const { return {point.x, point.y, m_elevation}; }
    OdDbEntityPtr part(OdDbEntity* entity, const OdCmColor& color, OdDb::LineWeight weight) const;
    OdDbObjectId textStyle() const;
    /// A block's arrowhead, or the usual one for none.
    void addArrowheadOf(OdDbObjectId block, const OdGePoint2d& tip, const OdGeVector2d& pointing);

    const OdDbDimension& m_dimension;
    double m_scale = 1;
    double m_elevation = 0;
    OdDbEntityPtrArray m_entities;
    std::optional<OdGePoint2d> m_textMiddle;
};

/// The picture of a linear dimension: the distance between two points measured along `direction`, with the dimension
/// line through `dimLinePoint`.
OdResult odDimBuildLinearPicture(OdDimPicture& picture, const OdGePoint2d& first, const OdGePoint2d& second,
                                 const OdGePoint2d& dimLinePoint, const OdGeVector2d& direction);

/// The picture of a radius or, with the far chord point, of a diameter: the chord point lies on the curve, and the
/// text inside or outside it as its position says.
OdResult odDimBuildRadialPicture(OdDimPicture& picture, const OdGePoint2d& center, const OdGePoint2d& chord,
                                 const std::optional<OdGePoint2d>& farChord);

/// The picture of a radius whose line starts at a stand-in for the centre and reaches the curve through a jog.
OdResult odDimBuildJoggedPicture(OdDimPicture& picture, const OdGePoint2d& center, const OdGePoint2d& chord,
                                 const OdGePoint2d& standIn, const OdGePoint2d& jog, double jogAngle);

/// Where an end of a dimension arc meets what it measures: the distances from the centre, along the end's ray, of the
/// nearest and farthest measured point there.
struct OdDimArcEnd {
    double nearest = 0;
    double farthest = 0;
    /// The end of the first extension line, which DIMSE1 suppresses.
    bool first = true;
};

/// A dimension arc, counter-clockwise from `start` through `sweep`, in radians.
struct OdDimArcLayout {
    OdGePoint2d center;
    double radius = 0;
    double start = 0;
    double sweep = 0;
    OdDimArcEnd startEnd;
    OdDimArcEnd endEnd;
};

/// The arc about a centre from one point to another, the way that passes the arc point, at its distance.
OdDimArcLayout odDimArcThrough(const OdGePoint2d& center, const OdGePoint2d& first, const OdGePoint2d& second,
                               const OdGePoint2d& arcPoint);

/// The picture of an angle or an arc's length: extension lines along the ends' rays, the arc with its arrowheads and
/// the text on it; an arc symbol over the text where asked.
OdResult odDimBuildAngularPicture(OdDimPicture& picture, const OdDimArcLayout& arc, const OdString& measured,
                                  bool symbolAbove = false);

/// The picture of an ordinate: a leader from the feature to its end, with a jog where the end lies aside, and the
/// text beyond the end. `measuring` is the axis along which the distance counts.
OdResult odDimBuildOrdinatePicture(OdDimPicture& picture, const OdGePoint2d& feature, const OdGePoint2d& leaderEnd,
                                   const OdGeVector2d& measuring);
