#pragma once

#include "sdk/database/OdDbObjectId.h"

/// What travels with a request for a dimension: the requester's conditions, which a host's filter adds, and the
/// dimension that the creator made, which the requester reads back afterwards.
class ILuDimensionCreationFilter {
public:
    virtual ~ILuDimensionCreationFilter() = 0;

    virtual void SetDimensionId(const OdDbObjectId& id) { m_dimensionId = id; }
    /// Null until a creator has made one.
    virtual OdDbObjectId GetDimensionId() const { return m_dimensionId; }

private:
    OdDbObjectId m_dimensionId;
};

inline ILuDimensionCreationFilter::~ILuDimensionCreationFilter() = default;
