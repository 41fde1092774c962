#pragma once

#include "kernel/core/LuString.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/geometry/OdGeVector3d.h"
#include "sdk/runtime/OdSmartPtr.h"

#include <QPoint>
#include <QRect>

#include <vector>

class CLuDynamicInputBox;
class CLuExpressionParser;
class CLuTrackerContext;
class OdDb3dPolyline;
class OdDbArc;
class OdDbEntity;
class OdDbLine;
class OdDbPolyline;
class OdGeExtents3d;
class QPainter;

/// What dynamic input shares among its inputs: the drawing of temporary dimensions, a few geometric questions about
/// them, and the reading of prompts and of the text typed into its boxes. Only static operations, on the active
/// document.
class CLuDynamicInputUtils {
public:
    CLuDynamicInputUtils() = delete;

    /// What a drawing operation does in this call; the callers run the same geometry once for each in an update.
    enum Pass : int {
        kLabelPass = 1,    ///< The value as a label, and the end caps, with the context's painter.
        kLayoutPass = 2,   ///< The value into the box, and the box onto the piece.
        kDrawablePass = 3, ///< The piece as a drawable; only for a context without a painter.
        kCapsPass = 4,     ///< The end caps only.
    };

    // Temporary dimensions. Each builds one entity in no database for its piece and draws nothing while the active
    // document has no dynamic-input tracker. A visible box takes the place of the label.

    /// A straight piece, measured by its length.
    static void drawLine(CLuTrackerContext* context, OdGePoint3d p1, OdGePoint3d p2, CLuDynamicInputBox* box, int pass);
    /// A dimension line beside the segment, with its extension lines; `p3`, unless it is the origin, helps choose
    /// the side. `unused` has no effect.
    static void drawLineDimension(CLuTrackerContext* context, OdGePoint3d p1, OdGePoint3d p2, CLuDynamicInputBox* box,
                                  int pass, bool unused, OdGePoint3d p3);
    /// The angle arc from the ray through p1 to the ray through p2 about the centre, of the radius of p2. With
    /// `smallerAngle` it never spans more than half a turn.
    static void drawArc(CLuTrackerContext* context, OdGePoint3d p1, OdGePoint3d p2, OdGePoint3d centre,
                        CLuDynamicInputBox* box, int pass, bool smallerAngle);
    /// The angle of a point about the centre from the drawing's base angle (in an elliptical arc, from the
    /// ellipse's axis), with its base line.
    static void drawArcDimension(CLuTrackerContext* context, OdGePoint3d point, OdGePoint3d centre,
                                 CLuDynamicInputBox* box, int pass);
    /// The angle between the rays through b and through a, at the radius of b.
    static void draw3PtArcDimension(CLuTrackerContext* context, OdGePoint3d a, OdGePoint3d b, OdGePoint3d centre,
                                    CLuDynamicInputBox* box, int pass);
    /// The angle arc shown while the middle grip of an arc is dragged.
    static void drawArcForArcMidPointStretch(CLuTrackerContext* context, OdGePoint3d p1, OdGePoint3d p2,
                                             OdGePoint3d centre, CLuDynamicInputBox* box, int pass);
    /// A small circle at the end of a piece.
    static void drawRoundedCap(QPainter* painter, OdGePoint3d point);
    /// The text on a ground of the painter's background colour, made opaque, so that it reads over the drawing.
    static void drawText(QRect rect, CLuString text, int flags, QPainter* painter);
    /// The label box of a text centred on a world point: `position` is its top-left corner in the view widget.
    static void calcHoverTextPosition(CLuString text, OdGePoint3d point, QPoint& position, QRect& rect);
    /// The copy of an entity that a grip edit drags, in grey. `source` is not used.
    static void drawTemporaryEntity(CLuTrackerContext* context, OdSmartPtr<OdDbEntity> source,
                                    OdSmartPtr<OdDbEntity> copy, int pass);

    // Geometry of the temporary dimensions, in world coordinates

    /// The unit direction in which a dimension of the segment a-b is offset: to the side of negative X of the
    /// working plane, or counter-clockwise while a grip is hovered, or towards `c` unless it is the origin. A zero
    /// vector for a and b that coincide. `unused` has no effect.
    static void perpendicularVec(OdGePoint3d a, OdGePoint3d b, OdGeVector3d& out, bool unused, OdGePoint3d c);
    /// Whether the dimension of the polyline's segment a-b would lie inside the closed polyline, or on it.
    static bool ReversePerpendicularDirection(OdSmartPtr<OdDbPolyline> polyline, OdGePoint3d a, OdGePoint3d b);
    /// Appends the outline of the box to the polyline, as five vertices that close it.
    static void createPolylineFromExtents(OdGeExtents3d extents, OdSmartPtr<OdDb3dPolyline>& polyline);
    /// The middle of the arc, or of the part of it that the view shows.
    static OdGePoint3d getArcMidPt(OdSmartPtr<OdDbArc> arc);
    /// The middle of the line, or of the part of it that the view shows.
    static OdGePoint3d getLineMidPoint(OdSmartPtr<OdDbLine> line);
    /// The world length of a step of 20 pixels right and down at `b`. `a` is not used.
    static double getOffsetDist(OdGePoint3d a, OdGePoint3d b);
    /// The first box that holds the LuDynamicInputValues::eInputType; null when none does.
    static CLuDynamicInputBox* findInputType(int inputType, std::vector<CLuDynamicInputBox*> boxes);

    /// The keywords that a prompt offers, as "[Undo/Close]" or as rich text whose options are joined by " or " and
    /// whose selecting letters are underlined. With `withShortcuts` each entry is "shown text,answer": "Undo,Undo" for
    /// the bracketed form, "Undo,U" for an option with an underlined U; a rich option without underlined letters
    /// stays without a comma. Entries are not trimmed. Returns whether there is any.
    static bool parseKeywords(const CLuString& prompt, std::vector<CLuString>& keywords, bool withShortcuts);

    /// The text as a distance in the active drawing's units. `status` is LuResult::kNormal when it was read; without
    /// an active drawing nothing can be read. The value is 0 when the text was not read.
    static double getLinearText(CLuString text, int& status);
    /// The text as an angle in the active drawing's units, in radians; 0 when it cannot be read, which `status`
    /// tells when it is given.
    static double getAngleText(CLuString text, int* status = nullptr);

    /// How a free-text answer typed into the boxes is read: by the parser of the evaluation that runs, if any, else
    /// as the command line reads the waiting request, where blanks are text when the request takes them.
    static CLuExpressionParser answerParser();
};
