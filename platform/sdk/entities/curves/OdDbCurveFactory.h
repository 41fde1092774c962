#pragma once

#include "sdk/entities/curves/OdDbCurve.h"

/// The entity, in no database, that has the shape of a geometric curve, with the properties of `model` if there is
/// one. A whole circular arc becomes a circle. Null for an ellipse that is flat.
OdDbCurvePtr oddbCreateCurve(const OdGeCurve3d& curve, const OdDbEntity* model = nullptr);

/// Appends the entities of an offset; eDegenerateGeometry when nothing is left of it.
OdResult oddbAppendCurves(const std::vector<std::unique_ptr<OdGeCurve3d>>& curves, const OdDbEntity* model,
                          OdDbEntityPtrArray& entities);
