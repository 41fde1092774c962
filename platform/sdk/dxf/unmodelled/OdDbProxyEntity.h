#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/dxf/unmodelled/OdDbUnmodelledRecord.h"

/// Stands for an entity of a file that no class models, and is written back as it was read. It has the properties of
/// any entity. If its record names a block it shows that block, and otherwise nothing.
class OdDbProxyEntity : public OdDbEntity, public OdDbUnmodelledRecord {
    ODRX_DECLARE_MEMBERS(OdDbProxyEntity);

    /// The subclass in which the record names a block.
    enum class BlockSubclass : int { None, BlockReference, Dimension };

    /// For the reader, before `describe`.
    void setBlockSubclass(BlockSubclass subclass) { m_blockSubclass = subclass; }
    OdDbObjectId shownBlock() const { return m_block; }
    bool hasPicture() const { return m_block.isValid(); }
    /// Whether it is a solid, a region or a surface. Up to R2010 such a shape is stored in the record, and from R2013
    /// in a section of its own, under the record's handle; neither form is converted to the other.
    bool hasModelerGeometry() const;

    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;
    bool subLoaded() override;
    void subAdded() override;

protected:
    /// Only a kind of block reference can be transformed, and only moved; all else is eNotApplicable.
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

private:
    /// The kept group of a table that gives the direction of its rows.
    OdGeVector3d direction() const;

    BlockSubclass m_blockSubclass = BlockSubclass::None;
    OdDbObjectId m_block;
    OdGePoint3d m_position;
};

using OdDbProxyEntityPtr = OdSmartPtr<OdDbProxyEntity>;
