#pragma once

#include "sdk/entities/dimensions/OdDbDimension.h"

/// A dimension that a parametric constraint drives. The drawing's boxes count it as differing from everything and
/// leave its colour, linetype and lineweight to the constraint.
inline bool isConstraintDimension(const OdDbEntity& entity)
{
    const auto* dimension = OdDbDimension::cast(&entity).get();
    return dimension && dimension->isConstraintDynamic();
}
