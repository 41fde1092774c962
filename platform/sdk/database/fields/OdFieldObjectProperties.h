#pragma once

#include "sdk/database/fields/OdFieldEvaluators.h"

#include <functional>

class OdDbObject;
class OdFieldFormat;

/// Fields of a property of an object: `\AcObjProp Object(%<\_ObjId 1F3>%).Radius \f "%lu2"`.
///
/// The object is named by its handle, or is the one that the field holds under the data key "ObjectPropertyId"
/// (`%<\_ObjIdx 0>%`), or is the block reference that a block will have once inserted (`?BlockRefId`, which stays as
/// it is). Properties are known to the layer that publishes them, which sets the reader.
namespace OdFieldObjectProperties {

/// The value of one property of an object, formatted; a failure when the object has no such property.
using Reader = std::function<OdFieldEvaluators::Outcome(const OdDbObject& object, const OdString& property,
                                                        const OdFieldFormat& format)>;

/// Replaces the reader; an empty one leaves property fields without values.
void setReader(Reader reader);

/// The evaluator of "AcObjProp".
OdFieldEvaluators::Outcome evaluate(const OdDbField& field, const OdFieldEvaluators::CodeParts& parts,
                                    OdDbDatabase* drawing);

} // namespace OdFieldObjectProperties
