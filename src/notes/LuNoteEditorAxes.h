#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGeVector3d.h"

class CLuDatabase;
class CLuView;
class OdDbText;
class QPoint;

// What the note editor reads of the drawing and the view to orient itself: the working plane, the view, the fonts.

/// A working plane by its origin and unit axes; world XY unless set.
struct CLuPlaneAxes {
    OdGePoint3d origin;
    OdGeVector3d x = OdGeVector3d::kXAxis;
    OdGeVector3d y = OdGeVector3d::kYAxis;

    OdGeVector3d normal() const { return x.crossProduct(y); }
    /// From the plane's coordinates to the world's.
    OdGeMatrix3d toWorld() const;
};
/// The working plane of the drawing; world XY without one.
CLuPlaneAxes workingPlaneOf(const CLuDatabase* database);

inline constexpr double kFullTurn = 2 * kPi;
/// Vertical text stands up by three quarters of a turn from its baseline.
inline constexpr double kThreeQuarterTurn = 3 * kPi / 2;
/// Values of the frame and its turn closer than this are the same.
inline constexpr double kSameValue = 1e-10;
/// Aligned and fitted text get a frame of a fixed width, in drawing units.
inline constexpr double kFixedFrameWidth = 0.2;

/// Whether an angle in [0, 2 pi) lies within an eighth of a turn of level, where the editor keeps a text in its
/// plane rather than laying it flat on the screen.
constexpr bool nearlyLevel(double angle)
{
    return angle <= kPi / 4 || angle >= kFullTurn - kPi / 4;
}

/// The angle about `normal`, in [0, 2 pi), from the world x axis to `axis`. Seen from below (normal -z) the world x
/// axis is first turned by pi, as a plane turned over has it.
double angleFromWorldX(const OdGeVector3d& axis, const OdGeVector3d& normal);

/// The drawing shows its model, not a sheet; true without a drawing.
bool modelLayoutOf(const CLuDatabase* database);
/// The drawing's orthographic view of the user's coordinate system: 0 none, 1 top, 2 bottom, 3 to 6 the sides.
int orthographicViewOf(const CLuDatabase* database);
/// The default text height of the drawing.
double defaultTextHeightOf(const CLuDatabase* database);
/// The size of new stacks in the drawing, in whole percent of the text size; the application's without a drawing,
/// and 70 where the setting makes no sense.
double stackSizeOf(const CLuDatabase* database);

/// The row of the frame by which an attachment (one of CLuNoteEditor::Attachment) holds its text. A single-line Text
/// on its baseline, aligned or fitted hangs from the top; its middle attachment holds it by the middle.
enum class CLuAttachmentRow { kTop, kMiddle, kBottom, kNone };
CLuAttachmentRow attachmentRow(int attachment);
/// The side of the frame by which an attachment holds its lines; aligned and fitted text have none.
enum class CLuAttachmentColumn { kLeft, kCentre, kRight, kNone };
CLuAttachmentColumn attachmentColumn(int attachment);

/// From the bottom left corner of a box to the point by which the attachment (1 to 9, top left to bottom right) holds
/// it; nothing for any other attachment.
OdGeVector3d attachmentOffset(int attachment, double width, double height, const OdGeVector3d& along,
                              const OdGeVector3d& up);

/// The two points by which the editor holds a single-line Text's frame: `location`, the top of the frame's first
/// line, and `base`, the frame's bottom left corner on the baseline.
struct CLuTextFrameAnchor {
    OdGePoint3d location;
    OdGePoint3d base;
};
/// Where the frame of a Text `up` high stands for its attachment (one of CLuNoteEditor::Attachment).
/// `descent` goes from the font's bottom up to the baseline, and `inkMiddle` from the baseline up to the middle of the
/// text's ink, which a Text set "middle" holds at its alignment point; without `alignmentSet` (a new Text) the
/// alignment point means nothing and the position holds the frame. An `upsideDown` Text hangs from its baseline.
CLuTextFrameAnchor textFrameAnchor(int attachment, const OdGePoint3d& position, const OdGePoint3d& alignment,
                                   const OdGeVector3d& up, const OdGeVector3d& descent, const OdGeVector3d& inkMiddle,
                                   bool alignmentSet, bool upsideDown = false);

/// The depth of the style's font below the baseline at that height, positive; 0 when the style has no font.
double textDescent(OdDbObjectId textStyle, double height);
/// How high the middle of the Text's ink stands above its baseline at that height; 0 when it has no ink.
double textInkMiddle(const OdDbText& text, double height);
/// The style's font can be set vertically and the style, or a note that flows from top to bottom, asks for it.
bool isVerticalTextStyle(OdDbObjectId textStyle, bool flowsTopToBottom = false);
/// The character set is one written from right to left.
bool isRightToLeftCharset(int charset);
/// The style's font uses a right-to-left character set.
bool isRightToLeftTextStyle(OdDbObjectId textStyle);
