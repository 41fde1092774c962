#pragma once

#include "sdk/database/OdDbEntity.h"

/// A temporary dimension that dynamic input shows, with a box for its value.
class OdDbDimData {
public:
    enum Flags : unsigned {
        kDimIsInvisible = 0x2,
        kDimIsFocal = 0x4, ///< Drawn as a plain line or arc.
        kDimIsResultantLength = 0x20,
        kDimIsDeltaLength = 0x40,
        kDimIsResultantAngle = 0x80,
        kDimIsDeltaAngle = 0x100,
    };

    OdDbDimData() = default;
    explicit OdDbDimData(OdDbEntityPtr dimension, unsigned flags = 0)
        : m_dimension(std::move(dimension)), m_flags(flags)
    {}
    virtual ~OdDbDimData() = default;

    /// A dimension in no database; may be null.
    const OdDbEntityPtr& dimension() const { return m_dimension; }
    void setDimension(OdDbEntityPtr dimension) { m_dimension = std::move(dimension); }

    unsigned bitFlags() const { return m_flags; }
    void setBitFlags(unsigned flags) { m_flags = flags; }
    bool hasFlag(Flags flag) const { return m_flags & flag; }

private:
    OdDbEntityPtr m_dimension;
    unsigned m_flags = 0;
};

/// Whoever asked for the list deletes its items.
using OdDbDimDataPtrArray = OdArray<OdDbDimData*>;
