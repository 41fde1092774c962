/*
 * Keeps a vertex's position and type bits and tells its owner when it closes. describe gives the
 * common head, while describeAs adds position and flags under the subclass name it is handed.
 */
#include "sdk/entities/curves/polylines/OdDbVertex.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbVertex, OdDbEntity, "AcDbVertex", "");

namespace {

/// The bit that a file sets for each type.
constexpr int kTypeFlags[] = {0, 16, 8, 1};
constexpr int kAnyTypeFlag = 16 | 8 | 1;

} // namespace

OdDbVertex::Type OdDbVertex::vertexType() const
{
    // The order decides when several bits are set: 16 + 8 reads as a control vertex.
    for (const Type type : {kSplineControl, kSplineFit, kCurveFit}) {
        if (m_flags & kTypeFlags[type])
            return type;
    }
    return kSimple;
}

void OdDbVertex::setVertexType(Type type)
{
    assertWriteEnabled();
    // Other bits survive: 10 (8 + 2) set to kSplineControl becomes 18.
    m_flags = (m_flags & ~kAnyTypeFlag) | kTypeFlags[type];
}

void OdDbVertex::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

void OdDbVertex::subClose()
{
    if (const OdDbEntityPtr owner = OdDbEntity::cast(ownerId().openObject(OdDb::kForWrite, false, true)))
        owner->recordGraphicsModified();
}

OdResult OdDbVertex::subTransformBy(const OdGeMatrix3d& matrix)
{
    setPosition(matrix * m_position);
    return eOk;
}

void OdDbVertex::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    filer.subclass("AcDbVertex");
}

void OdDbVertex::describeAs(const char* subclass, int kind, OdDbFiler& filer)
{
    filer.subclass(subclass);
    filer.field(10, m_position);
    // The kind bits exist only on the filer's side: flags 8 with kind 32 go out as 40 and come
    // back as 8, so m_flags never gains them here.
    filer.converted(
        70, m_flags, [&](int flags) { return flags | kind; },
        [&](int stored) { return static_cast<std::int16_t>(stored & ~kind); });
}
