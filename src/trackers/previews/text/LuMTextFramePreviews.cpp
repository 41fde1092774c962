// The previews that place a note by a frame.

#include "kernel/documents/LuDocument.h"
#include "trackers/previews/rectangles/LuRectangleCreator.h"
#include "trackers/previews/text/LuQtMTextCornerPointTracker.h"

#include <algorithm>

namespace {

constexpr int kByBlock = 0;
constexpr int kForeground = 7;

// Builds a stand-alone text that looks like the command's text but shows the sample string, so the
// command's own contents are left as they are.
OdDbMTextPtr sampleLike(const OdDbMText& text, OdDbDatabase* database, double angle)
{
    const OdDbMTextPtr sample = OdDbMText::createObject();
    sample->setDatabaseDefaults(database, true);
    // Without a usable height or style the sample keeps the defaults of the database.
    if (text.textHeight() > 0)
        sample->setTextHeight(text.textHeight());
    if (!text.textStyle().isNull())
        sample->setTextStyle(text.textStyle());
    sample->setNormal(text.normal());
    sample->setAttachment(text.attachment());
    sample->setFlowDirection(text.flowDirection());
    sample->setContents(odGetVar(OdVar::MTJIGSTRING));
    sample->setColorIndex(kForeground);
    sample->setRotation(angle);
    return sample;
}

} // namespace

CLuQtMTextTracker::CLuQtMTextTracker(CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& firstCorner,
                                     OdGePoint3d /*secondPoint*/, double angle)
    : CLuChainedPreview(parent), m_firstCorner(firstCorner), m_angle(angle)
{
    CLuDatabase* database = document->GetDatabase();
    // The defaults come first, since they would overwrite the colour, linetype and lineweight set
    // below.
    m_frame->setDatabaseDefaults(database, true);
    m_frame->setColorIndex(kByBlock);
    m_frame->setLinetype(database->getLinetypeContinuousId());
    m_frame->setLineWeight(OdDb::kLnWt000);
    m_frame->setNormal(GetWorkingPlane().normal());
}

bool CLuQtMTextTracker::subWorldDraw(OdGiWorldDraw* draw) const
{
    // Until drawRectangle has run, the frame has no vertices, and null goes in its place.
    return drawWithParent(draw, {m_frame->numVerts() > 0 ? m_frame.get() : nullptr, m_text.get(), m_sample.get()});
}

void CLuQtMTextTracker::drawRectangle(OdGePoint3d corner, const OdGeVector3d& sideA, const OdGeVector3d& sideB,
                                      const OdGeVector3d& /*diagonal*/)
{
    // Empties the polyline, so that no vertices from the last cursor position remain in the new
    // frame.
    m_frame->reset(false, 0);
    CLuRectangleCreator::AddOutline(*m_frame, LuRectangleShape::plainOutline(m_firstCorner, corner, {sideA, sideB}),
                                    GetWorkingPlane().normal());
}

CLuQtMTextCornerPointTracker::CLuQtMTextCornerPointTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                           const OdGePoint3d& firstCorner, OdGePoint3d secondPoint,
                                                           double angle, OdDbMTextPtr text)
    : CLuQtMTextTracker(parent, document, firstCorner, secondPoint, angle)
{
    m_text = std::move(text);
    // The sample exists exactly when the text does. setValue relies on this and tests only the
    // text.
    if (m_text)
        m_sample = sampleLike(*m_text, document->GetDatabase(), angle);
}

// Draws the frame, informs the parent, and then fits the text into the frame: GetMTextRect finds
// its top left corner and size, and AdjustMTextLocationPoint the point that the attachment asks
// for.
void CLuQtMTextCornerPointTracker::setValue(const OdGePoint3d& cursor)
{
    const OdGePlane plane = GetWorkingPlane();
    const OdGeVector3d diagonal = cursor - m_firstCorner;
    const auto sides = LuRectangleShape::sidesOf(diagonal, plane, m_angle);
    drawRectangle(cursor, sides.a, sides.b, diagonal);
    // Stands before the test for a text, so the parent follows the cursor even when there is no
    // text to place.
    passToParent(cursor);
    if (!m_text)
        return;

    // The same turn as in sidesOf, so the text runs along side `b` of the frame. Both directions
    // are unit vectors, as GetMTextRect needs.
    const OdGeVector3d xDir = plane.xAxis().rotateBy(m_angle, plane.normal());
    const OdGeVector3d yDir = plane.normal().crossProduct(xDir);
    OdGePoint3d topLeft;
    double width = 0;
    double height = 0;
    GetMTextRect(m_firstCorner, cursor, xDir, yDir, &topLeft, &width, &height);
    const OdGePoint3d location =
        AdjustMTextLocationPoint(topLeft, xDir, yDir, width, height, m_text->textHeight(), m_text->attachment());
    m_text->setLocation(location);
    m_sample->setLocation(location);
    // Only the sample is turned here; the command's text receives just its location.
    m_sample->setDirection(xDir);
}

// Works for a cursor on any side of the first corner, because the signed extents decide whether
// the frame's left and top edges pass through the first corner or the other. From (10, 10) to (4,
// 13) with the plain axes, they are -6 and 3, which gives the corner (4, 13), width 6 and height
// 3. From (10, 10) to (14, 7) the first corner is itself the top left one.
void CLuQtMTextCornerPointTracker::GetMTextRect(const OdGePoint3d& firstCorner, const OdGePoint3d& otherCorner,
                                                const OdGeVector3d& xDir, const OdGeVector3d& yDir, OdGePoint3d* corner,
                                                double* width, double* height)
{
    const double across = (otherCorner - firstCorner).dotProduct(xDir);
    const double up = (otherCorner - firstCorner).dotProduct(yDir);
    *corner = firstCorner + xDir * std::min(across, 0.0) + yDir * std::max(up, 0.0);
    *width = std::abs(across);
    *height = std::abs(up);
}

OdGePoint3d CLuQtMTextCornerPointTracker::AdjustMTextLocationPoint(const OdGePoint3d& corner, OdGeVector3d xDir,
                                                                   OdGeVector3d yDir, double width, double height,
                                                                   double /*textHeight*/,
                                                                   OdDbMText::AttachmentPoint attachment)
{
    constexpr int kPerRow = 3;
    // An attachment outside the three rows of three leaves the text at the top left corner.
    if (attachment < OdDbMText::kTopLeft || attachment > OdDbMText::kBottomRight)
        return corner;
    // The attachments are numbered row by row from the top left. The middle right one is 5 past
    // the first: column 2, row 1. In a frame 6 wide and 4 high this moves the point 6 along x and
    // 2 down.
    const int column = (attachment - OdDbMText::kTopLeft) % kPerRow;
    const int row = (attachment - OdDbMText::kTopLeft) / kPerRow;
    // Multiplying by the width or height before halving keeps the arithmetic in doubles; `column /
    // 2` alone would turn the middle column's 1 into 0.
    return corner + xDir * (width * column / 2) - yDir * (height * row / 2);
}
