/*
 * Gives the drawing's viewports and named views the view protocol by passing each call on to their
 * `OdDbViewHolder` side. One extension object without data of its own, registered for two classes
 * under two protocols, serves them all, which is why each call takes the view. Extents come from
 * drawing the block that the view shows into a calculator.
 */
#include "sdk/database/layouts/OdDbAbstractViewportData.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbViewTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/graphics/OdGiExtentsCalculator.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(OdDbAbstractViewportData, OdAbstractViewPE);

namespace {

// Initialized for its effect alone, hence `maybe_unused`. The same object goes in under both
// protocols, so a query for either finds it.
[[maybe_unused]] const bool extensionAdded = [] {
    const auto extension = odNew<OdDbAbstractViewportData>();
    for (OdRxClass* holder : {OdDbAbstractViewTableRecord::desc(), OdDbViewport::desc()}) {
        holder->addX(OdAbstractViewPE::desc(), extension);
        holder->addX(OdDbAbstractViewportData::desc(), extension);
    }
    return true;
}();

// A null view throws as well, since `dynamic_cast` gives null for null.
template <class T, class Object>
T& as(Object* view)
{
    T* converted = dynamic_cast<T*>(view);
    if (!converted)
        throw OdError_NotThatKindOfClass();
    return *converted;
}

// The overall viewport shows the sheet that owns it, and a named view of paper space shows the
// current sheet; everything else shows the model. The view must be in a database, which
// `contentExtents` tests first.
OdDbObjectId blockShownBy(const OdDbObject& view)
{
    if (const auto viewport = OdDbViewport::cast(&view); viewport && viewport->isOverall())
        return viewport->ownerId();
    const auto named = OdDbViewTableRecord::cast(&view);
    return named && named->isPaperspaceView() ? view.database()->getPaperSpaceId() : view.database()->getModelSpaceId();
}

} // namespace

OdGiCamera OdDbAbstractViewportData::camera(const OdRxObject* view) const
{
    return as<const OdDbViewHolder>(view).camera();
}

void OdDbAbstractViewportData::setCamera(OdRxObject* view, const OdGiCamera& camera) const
{
    as<OdDbViewHolder>(view).setCamera(camera);
}

OdDbUcs OdDbAbstractViewportData::ucs(const OdRxObject* view) const
{
    return as<const OdDbViewHolder>(view).ucs();
}

void OdDbAbstractViewportData::setUcs(OdRxObject* view, const OdDbUcs& ucs) const
{
    as<OdDbViewHolder>(view).setUcs(ucs.origin, ucs.xAxis, ucs.yAxis);
}

OdDbObjectId OdDbAbstractViewportData::ucsName(const OdRxObject* view) const
{
    return as<const OdDbViewHolder>(view).ucsName();
}

void OdDbAbstractViewportData::setUcs(OdRxObject* view, OdDbObjectId namedUcs) const
{
    as<OdDbViewHolder>(view).setUcs(namedUcs);
}

int OdDbAbstractViewportData::orthoUcs(const OdRxObject* view) const
{
    return as<const OdDbViewHolder>(view).orthographicUcs();
}

void OdDbAbstractViewportData::setOrthoUcs(OdRxObject* view, int orthographicView) const
{
    as<OdDbViewHolder>(view).setOrthographicUcs(orthographicView);
}

OdDbViewportAids OdDbAbstractViewportData::aids(const OdRxObject* viewport) const
{
    return as<const OdDbViewHolder>(viewport).aids();
}

void OdDbAbstractViewportData::setAids(OdRxObject* viewport, const OdDbViewportAids& aids) const
{
    as<OdDbViewHolder>(viewport).setAids(aids);
}

bool OdDbAbstractViewportData::isGridBoundToLimits(const OdRxObject* viewport) const
{
    // The flag tells that the grid runs on beyond the limits, so the answer is its absence.
    return !(aids(viewport).gridDisplay & OdDbViewportAids::kBeyondLimits);
}

void OdDbAbstractViewportData::setCircleSides(OdRxObject* viewport, int sides) const
{
    // Starts from the present aids, so that the others keep their values.
    OdDbViewportAids changed = aids(viewport);
    changed.circleSides = sides;
    setAids(viewport, changed);
}

OdGeExtents3d OdDbAbstractViewportData::contentExtents(const OdRxObject* view, const OdGeMatrix3d& worldToEye) const
{
    const OdDbObject& object = as<const OdDbObject>(view);
    // An object in no database shows no block; the invalid box that follows makes `viewExtents`
    // and `zoomExtents` return false.
    const OdDbObjectPtr block = object.database() ? blockShownBy(object).openObject() : nullptr;
    if (!block)
        return {};

    const OdGiProjection projection({}, {0, 0, 1, 1}, object.objectId());
    OdGiExtentsCalculator calculator(object.database(), projection);
    // Needs a name to live until `draw` is done. The box is then measured along the eye's axes;
    // turning a finished world box into eye coordinates could make it larger than the content.
    const OdGiModelTransform inEye(calculator, worldToEye);
    calculator.draw(block);
    return calculator.extents();
}
