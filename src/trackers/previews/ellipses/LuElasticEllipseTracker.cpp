/*
 * Keeps a single ellipse entity, which derived previews reshape through show or showArcTo and
 * subWorldDraw draws once a valid shape has arrived.
 */
#include "trackers/previews/ellipses/LuElasticEllipseTracker.h"

#include "kernel/documents/LuDocument.h"

CLuElasticEllipseTracker::CLuElasticEllipseTracker(CLuEdInputTracker* parent, CLuDocument* document)
    : CLuChainedPreview(parent)
{
    m_ellipse->setDatabaseDefaults(document->GetDatabase(), true);
}

bool CLuElasticEllipseTracker::subWorldDraw(OdGiWorldDraw* draw) const
{
    return drawWithParent(draw, {m_hasShape ? m_ellipse.get() : nullptr});
}

void CLuElasticEllipseTracker::show(LuEllipseShape shape)
{
    // Only the ratio is inverted, 4 becoming 0.25; the major axis stays as given.
    if (shape.ratio > 1)
        shape.ratio = 1 / shape.ratio;
    const OdGeVector3d normal = GetWorkingPlane().normal();
    if (!shape.isValid(normal))
        return;
    m_ellipse->set(shape.center, normal, shape.majorAxis, shape.ratio, shape.startAngle, shape.endAngle);
    m_hasShape = true;
}

void CLuElasticEllipseTracker::showArcTo(LuEllipseShape arc, double endAngle, const OdGePoint3d& cursor)
{
    if (endAngle == arc.startAngle) {
        // The angles left out take their defaults, 0 and 2 pi, which close the ellipse.
        show({arc.center, arc.majorAxis, arc.ratio});
        return;
    }
    arc.endAngle = endAngle;
    show(arc);
    passToParent(cursor);
}
