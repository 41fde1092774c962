#pragma once

#include "sdk/runtime/OdString.h"

#include <functional>

class OdDbDatabase;
class OdDbField;

/// What gives fields their values, chosen by the first word of the code.
///
/// Built in: "AcVar" (dates, the drawing's file and its summary properties, custom properties, system variables and
/// links), "AcExpr" (formulas, which may read cells of the drawing's tables) and "AcSm" (the properties of a sheet
/// set's parts, named by the set's file and their identifiers, or of the sheet that the drawing is; placeholders of a
/// sheet or view not chosen yet keep their value).
/// "AcObjProp" reads properties through the property protocol of the layer above, which adds its evaluator.
namespace OdFieldEvaluators {

/// What an evaluator made of a field.
struct Outcome {
    enum class Kind {
        kValue,   ///< `text` is the new value.
        kPending, ///< The code is sound but its source is not known yet; the field keeps its value.
        kFailed,  ///< `text` says why; the field keeps its value.
    };

    static Outcome value(OdString text) { return {Kind::kValue, std::move(text)}; }
    static Outcome pending(OdString reason) { return {Kind::kPending, std::move(reason)}; }
    static Outcome failed(OdString reason) { return {Kind::kFailed, std::move(reason)}; }

    Kind kind = Kind::kFailed;
    OdString text;
};

/// The parts of a code after its first word: `\AcVar Author \f "%tc1" \href "..."`.
struct CodeParts {
    OdString argument;  ///< "Author"; what stands between the first word and the options, trimmed.
    OdString hyperlink; ///< The quoted text after `\href`, empty when there is none.
};

/// `argument` holds the values of the field's children in their places. The drawing may be null.
using Evaluator = std::function<Outcome(const OdDbField& field, const CodeParts& parts, OdDbDatabase* drawing)>;

/// The name has no version suffix: "AcObjProp" also serves "AcObjProp.16.2". A later evaluator of a name replaces
/// the earlier one.
void add(const OdString& name, Evaluator evaluator);

/// `code` is the field's, with the values of its children filled in.
Outcome evaluate(const OdDbField& field, const OdString& code, OdDbDatabase* drawing);

/// The parts of a code; the first word is skipped.
CodeParts partsOf(const OdString& code);

/// What of the drawing's file a field shows. A save under another name changes the name and the folder (and whether
/// the drawing has a file at all), and no undo gives the drawing its old name again; the size is known only once the
/// file is written.
enum class FileValue {
    kNone,
    kNameOrFolder,
    kSize,
};
/// A text field shows none itself; its children may.
FileValue fileValueOf(const OdDbField& field);

} // namespace OdFieldEvaluators
