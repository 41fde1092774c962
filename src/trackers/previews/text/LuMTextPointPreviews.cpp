// The previews that place a note by a point.

#include "kernel/documents/LuDocument.h"
#include "trackers/previews/text/LuQtMTextFirstPointTracker.h"

CLuQtMTextStartPointTracker::CLuQtMTextStartPointTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                         const OdGePoint3d& startPoint)
    : CLuChainedPreview(parent), m_startPoint(startPoint)
{
    constexpr int kByBlock = 0;
    // The defaults go in before the colour and lineweight, which they would otherwise replace.
    m_marker->setDatabaseDefaults(document->GetDatabase(), true);
    m_marker->setColorIndex(kByBlock);
    m_marker->setLineWeight(OdDb::kLnWt000);
    m_marker->setNormal(GetWorkingPlane().normal());
}

bool CLuQtMTextStartPointTracker::subWorldDraw(OdGiWorldDraw* draw) const
{
    // With a parent the list is empty, so neither the text nor the marker is drawn over what the
    // parent shows.
    if (hasParent())
        return drawWithParent(draw, {});
    // The marker stands in only where there is no text.
    return m_text ? drawWithParent(draw, {m_text.get()}) : drawWithParent(draw, {m_marker.get()});
}

void CLuQtMTextStartPointTracker::drawPoint(OdGePoint3d /*cursor*/)
{
    m_marker->setPosition(m_startPoint);
}

CLuQtMTextFirstPointTracker::CLuQtMTextFirstPointTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                         const OdGePoint3d& startPoint, double angle, OdDbMTextPtr text)
    : CLuQtMTextStartPointTracker(parent, document, startPoint), m_angle(angle)
{
    m_text = std::move(text);
}

void CLuQtMTextFirstPointTracker::setValue(const OdGePoint3d& cursor)
{
    // The marker and the parent are served before the test for a text, so both are kept up to date
    // without one.
    drawPoint(cursor);
    passToParent(cursor);
    if (!m_text)
        return;
    const OdGePlane plane = GetWorkingPlane();
    // A new normal takes the direction with it, so it comes first.
    m_text->setNormal(plane.normal());
    // The angle counts from the x axis of the working plane, about its normal. The plane is read
    // anew at each cursor point, so the text follows a change of it.
    m_text->setDirection(plane.xAxis().rotateBy(m_angle, plane.normal()));
    m_text->setLocation(cursor);
}
