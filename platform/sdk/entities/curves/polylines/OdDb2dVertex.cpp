#include "sdk/entities/curves/polylines/OdDb2dVertex.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDb2dVertex, OdDbVertex, "AcDb2dVertex", "VERTEX");

void OdDb2dVertex::setBulge(double bulge)
{
    assertWriteEnabled();
    m_bulge = bulge;
}

void OdDb2dVertex::setStartWidth(double width)
{
    assertWriteEnabled();
    m_startWidth = std::max(width, 0.0);
}

void OdDb2dVertex::setEndWidth(double width)
{
    assertWriteEnabled();
    m_endWidth = std::max(width, 0.0);
}

void OdDb2dVertex::describe(OdDbFiler& filer)
{
    OdDbVertex::describe(filer);
    describeAs("AcDb2dVertex", 0, filer);
    const double absent = filer.isLoading() ? kUnsetWidth : 0;
    filer.optional(40, m_startWidth, absent);
    filer.optional(41, m_endWidth, absent);
    // A bulge is the tangent of a quarter of the arc's sweep: rounded, an arc is another arc, or a straight segment.
    filer.exact([&] { filer.optional(42, m_bulge, 0.0); });
}
