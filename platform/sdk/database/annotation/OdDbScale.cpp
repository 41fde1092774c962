/*
 * Keeps the two unit counts of a scale positive and finite whichever way they arrive: the setters
 * refuse a bad number before they touch the object, and subLoaded reports one that describe has
 * read.
 */
#include "sdk/database/annotation/OdDbScale.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

#include <cmath>

ODRX_DEFINE_STORED_MEMBERS(OdDbScale, OdDbObject, "AcDbScale", "SCALE");

namespace {

// NaN fails both tests. Infinity would pass the second alone, and zero would leave scale()
// dividing by zero.
bool isUsable(double units)
{
    return std::isfinite(units) && units > 0;
}

} // namespace

void OdDbScale::setScaleName(const OdString& name)
{
    assertWriteEnabled();
    m_name = name;
}

void OdDbScale::setPaperUnits(double units)
{
    if (!isUsable(units))
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    m_paperUnits = units;
}

void OdDbScale::setDrawingUnits(double units)
{
    if (!isUsable(units))
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    m_drawingUnits = units;
}

void OdDbScale::setIsUnitScale(bool unitScale)
{
    assertWriteEnabled();
    m_unitScale = unitScale;
}

void OdDbScale::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbScale");
    int formatVersion = 0;
    filer.field(70, formatVersion);
    filer.field(300, m_name);
    // 1/128" = 1'-0" to a few places would be another scale, or none.
    filer.exact(140, m_paperUnits);
    filer.exact(141, m_drawingUnits);
    filer.field(290, m_unitScale);
}

// describe fills the members directly, past the checks in the setters, so they are tested again
// here.
bool OdDbScale::subLoaded()
{
    return isUsable(m_paperUnits) && isUsable(m_drawingUnits);
}
