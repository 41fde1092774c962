#include "fillet/LuFilletChamferHelper.h"

#include "fillet/LuEngineMessage.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbCurveFactory.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"

namespace {

constexpr double kMargin = 1e-10;

/// Null for a curve whose thickness, if it has one, is not passed on.
OdDbExtrudedCurve* withThickness(OdDbCurve* curve)
{
    const bool passesOn = OdDbLine::cast(curve) || OdDbArc::cast(curve) || OdDbCircle::cast(curve);
    return passesOn ? static_cast<OdDbExtrudedCurve*>(curve) : nullptr;
}

void shareThickness(OdDbExtrudedCurve* target, const OdDbExtrudedCurve* source1, const OdDbExtrudedCurve* source2)
{
    if (target && source1 && source2 && source1->thickness() == source2->thickness())
        target->setThickness(source1->thickness());
}

/// Null for a whole circle and for an arc of no size.
OdDbArcPtr arcEntity(const OdGeCircArc3d& arc)
{
    return arc.radius() > 0 ? OdDbArc::cast(oddbCreateCurve(arc)) : nullptr;
}

void append(const CLuFilletChamferHelper& helper, OdDbCurve* curve, OdDbCurve* source1, OdDbCurve* source2)
{
    CLuFilletChamferHelper::UpdateProperties(curve, source1, source2, helper.m_pDatabase);
    helper.m_pBlockRecord->appendOdDbEntity(curve);
}

} // namespace

CLuFilletChamferHelper CLuFilletChamferHelper::ForDocument(const CLuDocument* document,
                                                           OdDbBlockTableRecord* blockRecord, bool messages)
{
    CLuFilletChamferHelper helper;
    helper.m_pDatabase = document->GetDatabase();
    helper.m_pBlockRecord = blockRecord;
    helper.m_worldToPlane = OdGeMatrix3d::worldToPlane(document->GetDatabase()->GetWorkingPlane());
    helper.m_bMessages = messages;
    return helper;
}

bool CLuFilletChamferHelper::ModifyParams(const CLuHitTestInfo* hitTest)
{
    if (!hitTest || !hitTest->IsShiftKeyDown())
        return false;
    m_nTrimMode = 1;
    m_dRadius = m_dDistance1 = m_dDistance2 = m_dAngle = m_dLength = 0;
    return true;
}

bool CLuFilletChamferHelper::FacesAway(const OdGeVector3d& normal) const
{
    return (m_worldToPlane * normal).z < -kMargin;
}

void CLuFilletChamferHelper::write_message(const CLuString& text) const
{
    writeEngineMessage(m_bMessages, text);
}

void CLuFilletChamferHelper::ReportNoValidFillet() const
{
    write_message(tr("No valid fillet with radius %1").arg(m_dRadius));
}

OdDbArcPtr CLuFilletChamferHelper::CreateDbArc(const OdGeCircArc3d& arc, OdDbCurvePtr source1,
                                               OdDbCurvePtr source2) const
{
    OdGeCircArc3d facing = arc;
    if (FacesAway(arc.normal()))
        facing.reverseParam();
    const OdDbArcPtr entity = arcEntity(facing);
    if (!entity)
        return nullptr;
    if (kTwoPi - entity->startAngle() <= kMargin)
        entity->setStartAngle(0);
    append(*this, entity, source1, source2);
    return entity;
}

OdDbArcPtr CLuFilletChamferHelper::CreateDbArc(const OdGeCircArc2d& arc, const OdGeVector3d& normal, double elevation,
                                               OdDbCurvePtr source1, OdDbCurvePtr source2) const
{
    OdGeCircArc3d inWorld = arc.lifted();
    if (arc.isClockWise())
        inWorld.reverseParam();
    inWorld.transformBy(OdGeMatrix3d::planeToWorld(normal) * OdGeMatrix3d::translation({0, 0, elevation}));
    const OdDbArcPtr entity = arcEntity(inWorld);
    if (entity)
        append(*this, entity, source1, source2);
    return entity;
}

void CLuFilletChamferHelper::CreateDbLine(const OdGeLineSeg3d& segment, OdDbCurvePtr source1,
                                          OdDbCurvePtr source2) const
{
    const OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(segment.startPoint());
    line->setEndPoint(segment.endPoint());
    append(*this, line, source1, source2);
}

void CLuFilletChamferHelper::CreateDbLine(const OdGeLineSeg2d& segment, double startZ, double endZ,
                                          OdDbCurvePtr source1, OdDbCurvePtr source2) const
{
    CreateDbLine(OdGeLineSeg3d(OdGePoint3d(segment.startPoint(), startZ), OdGePoint3d(segment.endPoint(), endZ)),
                 source1, source2);
}

void CLuFilletChamferHelper::UpdateProperties(OdDbCurvePtr newCurve, OdDbCurvePtr source1, OdDbCurvePtr source2,
                                              OdDbDatabase* database)
{
    if (!newCurve)
        return;
    newCurve->upgradeOpen();
    newCurve->setDatabaseDefaults(database);

    const auto agree = [&](auto property) {
        return std::invoke(property, *source1) == std::invoke(property, *source2);
    };
    if (agree(&OdDbEntity::color))
        newCurve->setColor(source1->color());
    if (agree(&OdDbEntity::linetype))
        newCurve->setLinetype(source1->linetype());
    if (agree(&OdDbEntity::lineWeight))
        newCurve->setLineWeight(source1->lineWeight());
    if (agree(&OdDbEntity::layer))
        newCurve->setLayer(source1->layer());
    if (agree(&OdDbEntity::linetypeScale))
        newCurve->setLinetypeScale(source1->linetypeScale());
    if (agree(&OdDbEntity::castShadows))
        newCurve->setCastShadows(source1->castShadows());
    if (agree(&OdDbEntity::transparency))
        newCurve->setTransparency(source1->transparency());
    shareThickness(withThickness(newCurve), withThickness(source1), withThickness(source2));
}
