// What the tracker keeps for the drawing side of dynamic input: the full ellipses drawn while an elliptical arc is
// stretched, the dimensions of hovered and dragged grips, the data of commands that supply their own, and a few
// answers about how the drawing area looks.

#include "dyninput/LuDynamicInputTracker.h"

#include "dyninput/LuDynamicInputUtils.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuDisplayColors.h"
#include "kernel/views/LuView.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "trackers/grips/LuDynamicInputGrips.h"
#include "trackers/grips/LuGripPointSetEx.h"

#include <QColor>

#include <algorithm>
#include <numbers>

namespace {

/// The grips' way into the tracker of a document: it asks whichever tracker the document has when it is asked.
class CLuTrackerGrips : public CLuDynamicInputGrips {
public:
    explicit CLuTrackerGrips(const CLuDocument* document) : CLuDynamicInputGrips(document), m_document(document) {}

    void updateHoverGripDimensions(const OdDbDimDataPtrArray& dimensions) override
    {
        if (CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(m_document))
            tracker->updateHoverGripDimensions(dimensions);
    }
    void updateHotGripDimensions(const OdDbDimDataPtrArray& dimensions) override
    {
        if (CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(m_document)) {
            // The tracker takes its list by non-const reference, which the const argument can't
            // bind to, so a local copy is passed. Only the array is copied; the dimension data
            // stay shared.
            OdDbDimDataPtrArray list = dimensions;
            tracker->updateHotGripDimensions(list);
        }
    }
    bool getStretchLockPoint(OdDbObjectId object, OdGePoint3d& point) override
    {
        // Without a tracker the answer is false and the point is left as the caller passed it.
        const CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(m_document);
        return tracker && tracker->getStretchLockPoint(object, point);
    }
    void DrawTemporaryObjects(OdDbEntityPtr entity) override
    {
        if (CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(m_document))
            tracker->DrawTemporaryObjects(entity);
    }
    bool IsBasePointReset() const override
    {
        const CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(m_document);
        return tracker && tracker->m_bGripDisplacement;
    }

private:
    const CLuDocument* m_document;
};

} // namespace

void CLuDynamicInputTracker::attachGrips(const CLuDocument* document)
{
    // A second call destroys the earlier object, so a raw pointer taken from m_pGrips before it
    // must not be used afterwards.
    m_pGrips = std::make_unique<CLuTrackerGrips>(document);
}

void CLuDynamicInputTracker::detachGrips()
{
    m_pGrips.reset();
}

// Temporary objects

void CLuDynamicInputTracker::DrawTemporaryObjects(OdSmartPtr<OdDbEntity> entity)
{
    const OdSmartPtr<OdDbEllipse> ellipse = OdDbEllipse::cast(entity.get());
    // A closed ellipse already shows its whole outline, so only open arcs go on to get a full one.
    if (!ellipse || ellipse->isClosed())
        return;

    // The angles are changed on a clone, so the entity being edited keeps its own arc.
    const OdSmartPtr<OdDbEllipse> full = OdDbEllipse::cast(ellipse->clone().get());
    if (!full)
        return;
    try {
        full->setStartAngle(0.0);
        full->setEndAngle(2 * std::numbers::pi);
    } catch (const OdError&) {
        // An ellipse that refuses the full turn is shown a little short of it.
        full->setStartAngle(0.0);
        full->setEndAngle(2 * std::numbers::pi - 0.1);
    }

    // While stretching, the ellipse from the previous call is dropped first, found by the flag
    // that the last line of this method stores with each entry. Without this, outlines of earlier
    // drag positions would pile up in the map.
    if (m_bInsideStretch) {
        const auto drawn = std::ranges::find_if(m_selectionMap, [](const auto& entry) { return entry.second.second; });
        if (drawn != m_selectionMap.end())
            m_selectionMap.erase(drawn);
        if (const CLuGripPointSetEx* grips = CLuGripPointSetEx::GetInstance(m_pDocument)) {
            // Entries of the entities being dragged go too, whatever their flag, since one stored
            // before the stretch would otherwise keep its place. A group grip ends the walk, so
            // grips after it are not looked at.
            for (const CLuGripPointExPtr& grip : grips->FindByStatus(OdDbGripOperations::kDragImageGrip)) {
                if (grip->HasMark(CLuGripPointEx::kGroupGrip))
                    break;
                if (const OdSmartPtr<OdDbEntity> edited = grip->GetEntityId().openAs<OdDbEntity>())
                    m_selectionMap.erase(edited);
            }
        }
    }
    // An entity already in the map keeps its present ellipse, and the new clone is simply
    // released.
    m_selectionMap.try_emplace(entity, OdSmartPtr<OdDbEntity>(full.get()), m_bInsideStretch);
}

void CLuDynamicInputTracker::DrawTemporaryObjects(const OdDbObjectId& id)
{
    if (id.isNull())
        return;
    if (const OdSmartPtr<OdDbEntity> entity = id.openAs<OdDbEntity>())
        DrawTemporaryObjects(entity);
}

// Grip dimensions. The dimension data belong to the grips that made them, who hand over an empty list before they
// delete them; the tracker only borrows the pointers, and never deletes them.

void CLuDynamicInputTracker::updateHoverGripDimensions(OdArray<OdDbDimData*> list)
{
    if (GetLuResources()->IsVeltraneEdition())
        return;
    // The new list replaces the old one whole, so an empty list is how the borrowed pointers are
    // dropped.
    m_hoverGripDimensions = std::move(list);
}

void CLuDynamicInputTracker::updateHotGripDimensions(OdArray<OdDbDimData*>& list)
{
    if (GetLuResources()->IsVeltraneEdition())
        return;
    // A plain copy, so the caller's list is unchanged. Whether it is empty decides the answer of
    // hasCustomStretch().
    m_hotGripDimensions = list;
}

void CLuDynamicInputTracker::cleanHotGripDimensionArray()
{
    m_hotGripDimensions.clear();
}

bool CLuDynamicInputTracker::hasCustomStretch() const
{
    // A switch to pointer or polar input outranks the grips' own dimensions, even while hot ones
    // are still stored.
    if (m_bSwitchToPointerInput || m_bSwitchToPolarInput)
        return false;
    return !m_hotGripDimensions.empty();
}

// Data of commands

void CLuDynamicInputTracker::setCustomDimInputData(const std::vector<CLuCustomDimInputData*>& data)
{
    // Handing back the stored vector itself is a no-op. Otherwise only pointers are copied, so the
    // data must live as long as the tracker uses them.
    if (&data != &m_customDimInputData)
        m_customDimInputData = data;
}

void CLuDynamicInputTracker::setEllipseData(OdGePoint3d centre, OdGePoint3d axisEnd, OdGeVector3d axis)
{
    m_ellipseCentre = centre;
    m_ellipseAxisEnd = axisEnd;
    m_ellipseAxis = axis;
}

// Returns whatever setEllipseData() stored last; unlike getOffsetData(), it doesn't report whether
// anything was set.
void CLuDynamicInputTracker::getEllipseData(OdGePoint3d& centre, OdGePoint3d& axisEnd, OdGeVector3d& axis) const
{
    centre = m_ellipseCentre;
    axisEnd = m_ellipseAxisEnd;
    axis = m_ellipseAxis;
}

bool CLuDynamicInputTracker::getOffsetData(OdGePoint3d& middle, OdGePoint3d& onOffset, double& distance,
                                           bool& bothSides, bool& labelOnly, bool& drawable) const
{
    // On false none of the outputs is written, so callers must check the result before reading
    // them.
    if (!m_bOffsetDataSet)
        return false;
    middle = m_offsetFirst;
    onOffset = m_offsetSecond;
    distance = m_offsetDistance;
    // The flags are told apart by position alone, so whatever fills m_offsetFlags must keep this
    // order.
    bothSides = m_offsetFlags[0];
    labelOnly = m_offsetFlags[1];
    drawable = m_offsetFlags[2];
    return true;
}

// How the drawing area looks

void CLuDynamicInputTracker::getBackgroundColor(QColor& out) const
{
    const CLuDatabase* database = m_pDocument ? m_pDocument->GetDatabase() : nullptr;
    // With no document or database the colour is left untouched, so the caller should start it
    // with a usable value.
    if (!database)
        return;
    const CLuDisplayColors* colors = GetLuDisplayColors();
    const QColor background =
        database->IsModelLayoutActive() ? colors->GetModelBackgroundColor() : colors->GetLayoutBackgroundColor();
    // Rebuilt from its three channels with alpha 255, so the result is opaque even if the
    // configured colour isn't.
    out = QColor(background.red(), background.green(), background.blue(), 255);
}

double CLuDynamicInputTracker::getControlTransparency() const
{
    const OdResBufPtr value =
        GetLuSystemServices()->GetPreferences()->Read(CLuDynPreferences::kGroup, CLuDynPreferences::kTransparency);
    if (!value)
        return 0.1;
    // Turns a transparency percentage into the share that stays opaque, never below 0.1 so that
    // the controls don't vanish: 30 gives 0.7, while 95 would give 0.05 and is raised to 0.1.
    return std::max(0.1, (100 - value->getInt32()) / 100.0);
}

bool CLuDynamicInputTracker::hasElevation() const
{
    // Values within 1e-10 of zero count as no elevation; negative elevations count like positive
    // ones.
    return m_systemVariables.elevation > 1e-10 || m_systemVariables.elevation < -1e-10;
}

// May move the caller's point as well as measure it: in an oblique view the point is shifted onto
// an upright plane through the origin.
double CLuDynamicInputTracker::getHeight(const OdGeMatrix3d& cs, OdGePoint3d& point, const OdGeVector3d&)
{
    const OdGePoint3d origin = cs.getCsOrigin();
    const OdGeVector3d z = cs.getCsZAxis().normal();
    const OdGePlane base(origin, z);
    const CLuView* view = m_pDocument ? m_pDocument->GetActiveView() : nullptr;
    // With no view the sight falls back to z, which forces the parallel branch below. That is why
    // the view can be used unchecked after it.
    const OdGeVector3d sight = view ? view->GetViewDirection() : z;

    // Looking straight along z, moving the cursor shows no height, so the distance from the origin
    // stands in for it. With the origin at zero and z up, (3,4,0) gives 5 and (0,0,-5) gives -5.
    if (sight.isParallelTo(z)) {
        const OdGeVector3d offset = point - origin;
        double height = offset.length();
        const double above = base.signedDistanceTo(point);
        if ((above > 1e-10 || above < -1e-10) && !offset.isCodirectionalTo(z))
            height = -height;
        return height;
    }

    // Perpendicular to both the sight and z, and never zero here because the parallel case has
    // returned. Sight (0,1,-1) with z (0,0,1) gives (1,0,0), so the upright plane is XZ.
    const OdGeVector3d across = sight.crossProduct(z).normal();
    // The point slides along the line of sight, keeping its place on screen. If the plane isn't
    // hit, it stays put and its own distance is measured.
    if (const std::optional<OdGePoint3d> onUpright =
            view->ScreenToPlane(view->WorldToScreen(point), OdGePlane(origin, across, z)))
        point = *onUpright;
    // The flag goes to the active tracker, which need not be this one, and only while that tracker
    // is inside a box.
    if (CLuDynamicInputTracker* tracker = activeTracker(); tracker && tracker->m_bInsideBox)
        tracker->m_bUseUpdatedRawScreenPoint = true;
    // Signed along z, so a point below the base plane gives a negative height.
    return base.signedDistanceTo(point);
}
