#pragma once

#include "sdk/database/fields/OdFieldExpression.h"
#include "sdk/runtime/OdString.h"

#include <optional>
#include <utility>

class OdDbDatabase;

namespace OdDbTableFormulas {

/// An expression that stands in no table, as a formula field holds it: each of its references names a cell or a
/// range of a table of the drawing, "Table(handle).B2" or "Table(handle).Evaluate(Sum(A1:B3))", the handle in
/// decimals. Cells are read as the table's own formulas read them, formulas of those cells included.
OdFieldExpression::Result evaluateInDrawing(const QString& expression, OdDbDatabase* drawing);

/// Splits a trailing ` \f "format"`, the display format of its value, off a formula.
std::pair<OdString, std::optional<OdString>> splitFormat(const OdString& formula);

} // namespace OdDbTableFormulas
