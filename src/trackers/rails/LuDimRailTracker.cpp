#include "trackers/rails/LuDimRailTracker.h"

#include "dimensions/rails/LuDimRailAngularSnapStrategy.h"
#include "dimensions/rails/LuDimRailLinearSnapStrategy.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "trackers/grips/LuGripPointEx.h"
#include "trackers/grips/LuGripPointSetEx.h"

#include <optional>

namespace {

/// How near a dragged grip must be to the text of a radial or diametric dimension to be taken for the text's.
constexpr double kTextGripReach = 1e-10;

bool isRadialOrDiametric(const OdDbDimension* dimension)
{
    return OdDbRadialDimension::cast(dimension) || OdDbDiametricDimension::cast(dimension);
}

std::unique_ptr<LuDimRail::SnapStrategy> strategyFor(const OdDbDimensionPtr& dimension,
                                                     const OdArray<OdDbObjectId>& objects, bool textDrag)
{
    const CLuDatabase* database = CLuDatabase::cast(dimension->database()).get();
    OdGePlane plane;
    OdDb::Planarity planarity;
    dimension->getPlane(plane, planarity);
    if (!database)
        return nullptr;
    if (isRadialOrDiametric(dimension)) {
        if (!textDrag)
            return std::make_unique<LuDimRail::AngularSnapStrategy>(database, plane);
        if (dimension->dimtoh())
            return std::make_unique<LuDimRail::LinearSnapStrategy>(database, plane, objects);
        return nullptr;
    }
    if (OdDbRotatedDimension::cast(dimension) || OdDbAlignedDimension::cast(dimension))
        return std::make_unique<LuDimRail::LinearSnapStrategy>(database, plane, objects);
    return nullptr;
}

/// The corners, in the world, of a square of pixels about a point of the view.
OdGePoint3dArray squareAbout(const CLuView& view, const OdGePoint3d& point, double halfSide)
{
    const QPointF pixel = view.WorldToScreen(point);
    const QPointF corner(halfSide, halfSide);
    return {view.ScreenToWorld(pixel - corner), view.ScreenToWorld(pixel + corner)};
}

/// The point that the rails work from: the cursor's, or ortho's. None where an object snap or another tracker,
/// such as a typed length, has fixed the input point, which the rails then leave alone.
std::optional<OdGePoint3d> freePoint(const CLuInputPointManager& points)
{
    if (points.GetOsnapPoint())
        return std::nullopt;
    const OdGePoint3d& natural = points.GetOrthoPoint() ? *points.GetOrthoPoint() : points.GetCursorPoint();
    if (!points.GetInputPoint().isEqualTo(natural))
        return std::nullopt;
    return natural;
}

} // namespace

CLuDimRailTracker::CLuDimRailTracker() : CLuTracker("CLuDimRailTracker"), m_followsGrips(true) {}

CLuDimRailTracker::CLuDimRailTracker(OdSmartPtr<OdDbDimension> dimension, bool textDrag)
    : CLuTracker("CLuDimRailTracker")
{
    SetDimension(std::move(dimension), textDrag);
}

CLuDimRailTracker::CLuDimRailTracker(OdSmartPtr<OdDbDimension> dimension, OdArray<OdDbObjectId> objects, bool textDrag)
    : CLuTracker("CLuDimRailTracker")
{
    SetDimension(std::move(dimension), std::move(objects), textDrag);
}

CLuDimRailTracker::~CLuDimRailTracker() = default;

void CLuDimRailTracker::SetDimension(OdSmartPtr<OdDbDimension> dimension, bool textDrag)
{
    const OdArray<OdDbObjectId> objects = getAssocObjIds(dimension);
    SetDimension(std::move(dimension), objects, textDrag);
}

void CLuDimRailTracker::SetDimension(OdSmartPtr<OdDbDimension> dimension, OdArray<OdDbObjectId> objects, bool textDrag)
{
    if (!dimension)
        return;
    if (m_dimension && m_dimension->objectId() && m_dimension->objectId() == dimension->objectId())
        return;
    m_dimension = dimension;
    m_strategy = strategyFor(m_dimension, objects, textDrag);
    if (m_strategy && !m_strategy->Init(m_dimension))
        m_strategy.reset();
}

OdArray<OdDbObjectId> CLuDimRailTracker::getAssocObjIds(OdSmartPtr<OdDbDimension> dimension)
{
    OdArray<OdDbObjectId> ids;
    const OdDbDictionaryPtr dictionary =
        dimension ? OdDbDictionary::cast(dimension->extensionDictionary().openObject()) : OdDbDictionaryPtr();
    const OdDbDimAssocPtr association =
        dictionary ? OdDbDimAssoc::cast(dictionary->getAt(OdDbDimAssoc::kDictionaryKey).openObject())
                   : OdDbDimAssocPtr();
    if (association)
        association->getDimAssocGeomIds(ids);
    return ids;
}

bool CLuDimRailTracker::FollowDraggedGrip(CLuTrackerContext* context)
{
    const CLuGripPointSetEx* grips = CLuGripPointSetEx::GetInstance(context->GetDocument());
    if (!grips)
        return false;
    const auto dragged = grips->GetActiveGrips();
    if (dragged.size() != 1 || dragged.first()->HasMark(CLuGripPointEx::kGroupGrip))
        return false;
    const OdDbDimensionPtr dimension = OdDbDimension::cast(dragged.first()->GetEntityId().openObject());
    if (!dimension)
        return false;
    const bool textDrag = isRadialOrDiametric(dimension) &&
                          dimension->textPosition().distanceTo(dragged.first()->point()) <= kTextGripReach;
    SetDimension(dimension, textDrag);
    return true;
}

void CLuDimRailTracker::Offer(const OdDbObjectIdArray& ids)
{
    const OdDbObjectId own = m_dimension ? m_dimension->objectId() : OdDbObjectId();
    for (const OdDbObjectId id : ids) {
        if (id != own)
            m_strategy->AppendObject(id);
    }
}

void CLuDimRailTracker::OfferDimensionsNear(CLuTrackerContext* context, const OdGePoint3d& point)
{
    const CLuView* view = context->GetView();
    {
        CLuSelectionSet near(context->GetDocument());
        near.SelectByShape(LuSelectionShape::Crossing, squareAbout(*view, point, odGetVar(OdVar::PICKBOX)), view);
        Offer(near.GetIds());
    }
    if (m_strategy->IsSelected())
        return;
    CLuSelectionSet inView(context->GetDocument());
    const QRectF screen = view->GetScreenExtents();
    inView.SelectByShape(LuSelectionShape::Crossing,
                         {view->ScreenToWorld(screen.topLeft()), view->ScreenToWorld(screen.bottomRight())}, view);
    if (inView.IsEmpty())
        return;
    m_strategy->SetSelected(true);
    Offer(inView.GetIds());
}

void CLuDimRailTracker::Update(CLuTrackerContext* context, CLuHitTestInfo*)
{
    m_snapped = false;
    if (!context || !context->IsInputView())
        return;
    if (!FollowDraggedGrip(context) && m_followsGrips)
        return;
    if (!m_strategy || !m_strategy->GetOptions().IsEnabled())
        return;
    if (m_dimension && !m_strategy->Init(m_dimension))
        return;
    CLuInputPointManager* points = context->GetInputPointManager();
    const auto point = points ? freePoint(*points) : std::nullopt;
    if (!point)
        return;
    OfferDimensionsNear(context, *point);

    OdGePoint3d snapped;
    m_snapped = m_strategy->GetSnapPoint(*point, m_offset, snapped);
    if (m_snapped && !snapped.isEqualTo(*point))
        points->SetInputPoint(snapped);
}

void CLuDimRailTracker::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (!context || !context->IsInputView() || !m_snapped || !m_strategy || !m_strategy->GetCurrentRay())
        return;
    const OdGeLinearEnt3d& rail = *m_strategy->GetCurrentRay();
    const OdDbXlinePtr line = OdDbXline::createObject();
    line->setDatabaseDefaults(context->GetDocument()->GetDatabase());
    line->setBasePoint(rail.pointOnLine());
    line->setUnitDir(rail.direction());
    line->setColor(OdCmEntityColor(255, 255, 0));
    line->setTransparency(OdCmTransparency::fromAlpha(153));
    context->DrawObject(line.get());
}
