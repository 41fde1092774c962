/*
 * Rebuilds a plain rectangle in one reused polyline at each cursor move and draws it with the
 * parent. setValue empties the polyline, finds the two sides from the diagonal and the rotation,
 * and lets the virtual drawRectangle fill it, so derived classes can change the shape without
 * repeating those steps. The parent is told last.
 */
#include "trackers/previews/rectangles/LuElasticTracker.h"

#include "kernel/documents/LuDocument.h"
#include "trackers/previews/rectangles/LuRectangleCreator.h"

CLuElasticTracker::CLuElasticTracker(CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& firstPoint,
                                     OdGePoint3d secondPoint, double rotation)
    : CLuChainedPreview(parent), m_document(document), m_firstPoint(firstPoint), m_secondPoint(secondPoint),
      m_rotation(rotation)
{
    CLuDatabase* database = document->GetDatabase();
    m_polyline->setDatabaseDefaults(database, true);
    m_polyline->setThickness(database->get(OdVar::THICKNESS));
    // AddOutline writes vertices in the coordinates of this normal but does not set it, so it has
    // to be in place beforehand.
    m_polyline->setNormal(GetWorkingPlane().normal());
}

CLuElasticTracker::~CLuElasticTracker() = default;

void CLuElasticTracker::setContinuousLine(CLuDatabase* database, bool on)
{
    if (!database)
        return;
    m_polyline->setLinetype(on ? database->getLinetypeContinuousId() : database->get(OdVar::CELTYPE));
    if (!on)
        m_polyline->setDatabaseDefaults(database, true);
}

void CLuElasticTracker::setValue(const OdGePoint3d& cursor)
{
    // The outline is inserted from index 0, so vertices of the previous move would otherwise
    // remain behind the new ones.
    m_polyline->reset(false, 0);
    const auto sides = LuRectangleShape::sidesOf(cursor - m_firstPoint, GetWorkingPlane(), m_rotation);
    drawRectangle(cursor, sides.a, sides.b);
    passToParent(cursor);
}

bool CLuElasticTracker::subWorldDraw(OdGiWorldDraw* draw) const
{
    return drawWithParent(draw, {shownPolyline()});
}

void CLuElasticTracker::drawRectangle(OdGePoint3d corner, const OdGeVector3d& sideA, const OdGeVector3d& sideB)
{
    LuRectangleShape::Outline outline;
    // A cursor in line with one side leaves the other without length. The outline then stays
    // empty, and shownPolyline gives null instead of a flat rectangle.
    if (!sideA.isZeroLength() && !sideB.isZeroLength())
        outline = LuRectangleShape::plainOutline(m_firstPoint, corner, {sideA, sideB});
    CLuRectangleCreator::AddOutline(*m_polyline, outline, GetWorkingPlane().normal());
}

const OdDbPolyline* CLuElasticTracker::shownPolyline() const
{
    // Cut corners only add vertices, so four is the least that a rectangle of either kind has.
    constexpr int kCorners = 4;
    return m_polyline->numVerts() >= kCorners ? m_polyline.get() : nullptr;
}
