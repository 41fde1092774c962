/*
 * Decides for each drawable whether it reaches the base harvester and in what state. draw first
 * drops straight and planar geometry that runs out of the boundary plane's direction, then sends
 * feature control frames to processFcfEntity, and lastly handles dimensions and blocks. The
 * dimension flag stays up during the base call, so whatever is drawn within that call is filtered
 * as dimension content. Scope guards put flags back on every way out, including exceptions.
 */
#include "boundary/LuHarvesterStandard.h"

#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbRay.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/graphics/OdGiExtentsCalculator.h"

namespace {

enum class Kind { Dimension, Text, MText, Block, Other };

Kind kindOf(const OdGiDrawable* drawable)
{
    if (drawable->isKindOf(OdDbDimension::desc()))
        return Kind::Dimension;
    if (drawable->isKindOf(OdDbText::desc()))
        return Kind::Text;
    if (drawable->isKindOf(OdDbMText::desc()))
        return Kind::MText;
    if (drawable->isKindOf(OdDbBlockTableRecord::desc()))
        return Kind::Block;
    return Kind::Other;
}

/// Whether a planar entity lies in a plane that cannot be laid flat onto the boundary's.
bool liesAcross(const OdDbEntity& entity, const OdGePlane& boundaryPlane)
{
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    // An entity without one definite plane cannot be compared, so it counts as not lying across
    // and is kept.
    if (entity.getPlane(plane, planarity) != eOk || planarity != OdDb::kPlanar)
        return false;
    return !plane.isParallelTo(boundaryPlane);
}

} // namespace

CLuHarvesterStandard::CLuHarvesterStandard(OdDbDatabase* database, const OdGeMatrix3d& plane)
    : CLuBoundaryHarvesterOverall(database, plane)
{}

OdGiRegenType CLuHarvesterStandard::regenType() const
{
    return m_bTextRectangle ? kOdGiForExtents : CLuBoundaryHarvesterOverall::regenType();
}

void CLuHarvesterStandard::draw(const OdGiDrawable* drawable)
{
    if (!drawable)
        return;
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis, normal;
    // The boundary's normal is the Z axis of planeMatrix, and all the tests below compare against
    // it.
    planeMatrix().getCoordSystem(origin, xAxis, yAxis, normal);
    const OdGePlane boundaryPlane(origin, normal);
    // With the normal (0, 0, 1), the direction (1, 0, 0) is kept and (1, 0, 1) is dropped. Only
    // the direction counts, so a line parallel to the plane passes at any height.
    const auto across = [&](const OdGeVector3d& direction) { return !direction.isPerpendicularTo(normal); };

    const Kind kind = kindOf(drawable);
    // Lines, xlines and rays are curves too, so they must be tested before the general curve
    // branch. They are judged by direction because a straight curve lies in many planes.
    if (const auto line = OdDbLine::cast(drawable)) {
        if (across(line->endPoint() - line->startPoint()))
            return;
    } else if (const auto xline = OdDbXline::cast(drawable)) {
        if (across(xline->unitDir()))
            return;
    } else if (const auto ray = OdDbRay::cast(drawable)) {
        if (across(ray->unitDir()))
            return;
    } else if (const auto curve = OdDbCurve::cast(drawable)) {
        if (liesAcross(*curve, boundaryPlane))
            return;
    } else if (kind == Kind::Text) {
        if (liesAcross(*OdDbEntity::cast(drawable), boundaryPlane))
            return;
    } else if (drawable->isKindOf(OdDbFcf::desc())) {
        processFcfEntity(drawable);
        return;
    }

    const bool dimension = kind == Kind::Dimension;
    if (dimension)
        m_bInsideDimension = true;
    const auto leaveDimension = qScopeGuard([&] {
        if (dimension)
            m_bInsideDimension = false;
    });
    // The dimension itself passes here because its kind is Dimension. Lines and arrows drawn
    // within it are Other and stop, while blocks go through so that texts inside them can be
    // reached.
    if (m_bInsideDimension) {
        // Of a dimension only the texts count, each under its own id where it has one in this drawing.
        if (kind == Kind::Other)
            return;
        // An object from elsewhere, or in no database, leaves the id set before it in force.
        if (const auto object = OdDbObject::cast(drawable); object && object->objectId().database() == database())
            SetObject(object->objectId());
        CLuBoundaryHarvesterOverall::draw(drawable);
        return;
    }
    if (kind == Kind::Block) {
        // Inside a block, entities on layers that are off or frozen stay hidden, as on screen.
        const unsigned saved = flags();
        setFlags(saved & ~unsigned(2 | kDrawLayerOff | kDrawLayerFrozen));
        // What is drawn after the block must see the flags that held before it.
        const auto restore = qScopeGuard([&] { setFlags(saved); });
        CLuBoundaryHarvesterOverall::draw(drawable);
        return;
    }
    CLuBoundaryHarvesterOverall::draw(drawable);
}

void CLuHarvesterStandard::processTextRectangle(int count, OdGePoint3d* points, OdGeMatrix3d& matrix)
{
    // The flag makes regenType answer kOdGiForExtents for exactly as long as emitRectangle runs.
    m_bTextRectangle = true;
    const auto restore = qScopeGuard([&] { m_bTextRectangle = false; });
    emitRectangle(count, points, matrix);
}

void CLuHarvesterStandard::processFcfEntity(const OdGiDrawable* drawable)
{
    const auto frame = OdDbFcf::cast(drawable);
    if (!frame)
        return;
    // The frame's outline: the box round what it draws, in its own plane.
    OdGeMatrix3d frameToWorld;
    const OdGeVector3d xAxis = frame->direction().normal();
    // Y is the normal crossed with X, which gives a right-handed system. All axes have unit
    // length, so the matrix neither scales nor mirrors.
    frameToWorld.setCoordSystem(frame->location(), xAxis, frame->normal().crossProduct(xAxis).normal(),
                                frame->normal());
    OdGiExtentsCalculator measure(database());
    // Measuring in the frame's own coordinates keeps the box tight for a rotated frame, where a
    // box along the world axes would be too large.
    measure.pushModelTransform(frameToWorld.inverse());
    measure.draw(frame.get());
    const OdGeExtents3d box = measure.extents();
    // A frame that draws nothing has no valid extents and gives no outline.
    if (!box.isValidExtents())
        return;
    const OdGePoint3d low = box.minPoint();
    const OdGePoint3d high = box.maxPoint();
    // The first corner is repeated to close the outline: a box from (0, -1) to (4, 1) gives (0,
    // -1), (4, -1), (4, 1), (0, 1), (0, -1). Entries 0 and 2 are opposite corners.
    OdGePoint3d outline[] = {
        {low.x, low.y, 0}, {high.x, low.y, 0}, {high.x, high.y, 0}, {low.x, high.y, 0}, {low.x, low.y, 0}};
    processTextRectangle(5, outline, frameToWorld);
}
