/*
 * Draws, moves and files an entity known only by its kept groups and, where its record names a
 * block, by that block and a position. Filing fills the block and position according to the block
 * subclass set beforehand, and drawing and moving work from those fields. The direction is not
 * stored in a field but searched for in the kept groups each time.
 */
#include "sdk/dxf/unmodelled/OdDbProxyEntity.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbProxyEntity, OdDbEntity, "AcDbProxyEntity", "");

OdGeVector3d OdDbProxyEntity::direction() const
{
    constexpr int kDirectionCode = 11;
    for (const OdResBuf& group : OdResBufRange(keptGroups())) {
        if (group.restype() == kDirectionCode)
            return group.getVector3d();
    }
    // Without a group 11 the X axis is returned, whose angle is 0, so the block is drawn unturned.
    return OdGeVector3d::kXAxis;
}

bool OdDbProxyEntity::hasModelerGeometry() const
{
    constexpr int kSubclassCode = 100;
    for (const OdResBuf& group : OdResBufRange(keptGroups())) {
        if (group.restype() == kSubclassCode && group.getString() == "AcDbModelerGeometry")
            return true;
    }
    return false;
}

bool OdDbProxyEntity::subWorldDraw(OdGiWorldDraw* draw) const
{
    const OdDbObjectPtr block = m_block.openObject();
    if (!block)
        return true;
    // A direction of (0, 1, 0) gives a quarter turn. The product below turns the block about its
    // own origin first and moves it afterwards; in the other order the position would be turned
    // too.
    const double angle = m_blockSubclass == BlockSubclass::BlockReference ? direction().convert2d().angle() : 0;
    const OdGiModelTransform placed(draw->geometry(), OdGeMatrix3d::translation(m_position.asVector()) *
                                                          OdGeMatrix3d::rotation(angle, OdGeVector3d::kZAxis));
    draw->geometry().draw(block);
    return true;
}

OdResult OdDbProxyEntity::subTransformBy(const OdGeMatrix3d& matrix)
{
    const OdGeVector3d step = matrix.getCsOrigin().asVector();
    // A matrix that turns or scales differs from the pure translation built from its own origin,
    // so it is refused before anything is changed.
    if (m_blockSubclass != BlockSubclass::BlockReference || !matrix.isEqualTo(OdGeMatrix3d::translation(step)))
        return eNotApplicable;
    assertWriteEnabled();
    m_position += step;
    return eOk;
}

void OdDbProxyEntity::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    describeRecord(filer);
    // The branches below test this value, so it has to be filed before them.
    filer.field(OdDbFiler::kUnstored, m_blockSubclass);
    if (m_blockSubclass == BlockSubclass::BlockReference) {
        filer.subclass("AcDbBlockReference");
        filer.recordName(2, m_block, OdDb::Table::Block);
        filer.field(10, m_position);
    } else if (m_blockSubclass == BlockSubclass::Dimension) {
        filer.subclass("AcDbDimension");
        filer.recordName(2, m_block, OdDb::Table::Block);
    }
}

bool OdDbProxyEntity::subLoaded()
{
    findOwned(*this);
    return OdDbEntity::subLoaded();
}

void OdDbProxyEntity::subAdded()
{
    OdDbEntity::subAdded();
    renameOwned(*this);
}
