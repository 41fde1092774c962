#pragma once

#include "sdk/database/fields/OdFieldExpression.h"

class OdDbDatabase;

namespace OdDbTableFormulas {

/// An expression that stands in no table, as a formula field holds it: each of its references names a cell or a
/// range of a table of the drawing, "Table(handle).B2" or "Table(handle).Evaluate(Sum(A1:B3))", the handle in
/// decimals. Cells are read as the table's own formulas read them, formulas of those cells included.
OdFieldExpression::Result evaluateInDrawing(const QString& expression, OdDbDatabase* drawing);

} // namespace OdDbTableFormulas
