#pragma once

#include "sdk/runtime/OdString.h"

#include <functional>
#include <optional>

class OdDbDatabase;
class OdDbField;

/// What gives fields their values, chosen by the first word of the code. "AcVar" is built in: it knows Date,
/// CreateDate, SaveDate, Filename, Filesize and the system variables.
namespace OdFieldEvaluators {

/// `argument` is the code between its first word and its format. The drawing may be null. None when there is no value.
using Evaluator =
    std::function<std::optional<OdString>(const OdDbField& field, const OdString& argument, OdDbDatabase* drawing)>;

/// The name has no version suffix: "AcObjProp" also serves "AcObjProp.16.2".
void add(const OdString& name, Evaluator evaluator);

/// `code` is the field's, with the values of its children filled in.
std::optional<OdString> evaluate(const OdDbField& field, const OdString& code, OdDbDatabase* drawing);

} // namespace OdFieldEvaluators
