/*
 * Builds the preview's polyline once, from the vertices in the order given; a further vertex takes
 * a new tracker.
 */
#include "trackers/previews/polylines/Lu3DPolyTracker.h"

CLu3DPolyTracker::CLu3DPolyTracker(CLuEdInputTracker* parent, const std::vector<OdDb3dPolylineVertexPtr>& vertices,
                                   OdDbDatabasePtr database)
    : CLuChainedPreview(parent)
{
    m_polyline->setDatabaseDefaults(database, true);
    for (const OdDb3dPolylineVertexPtr& vertex : vertices)
        m_polyline->appendVertex(vertex);
}
