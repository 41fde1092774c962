#pragma once

#include "sdk/database/OdDbOwned.h"

#include <functional>
#include <optional>

class OdDbField;
using OdDbFieldPtr = OdSmartPtr<OdDbField>;
using OdDbFieldArray = OdArray<OdDbFieldPtr>;

/// Which fields an evaluation takes up. The others keep their values, and a text field shows whatever its children
/// hold.
using OdFieldSelection = std::function<bool(const OdDbField& field)>;

/// A live value: a code such as `\AcVar Date \f "yyyy"`, and the text that it gave when it was last evaluated.
///
/// A text field is plain text with its children at the places marked `%<\_FldIdx n>%`. All of it works in no database.
class OdDbField : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbField);

    /// The occasions of an evaluation.
    enum EvalOption : int {
        kDisable = 0,
        kOnOpen = 0x1,
        kOnSave = 0x2,
        kOnPlot = 0x4,
        kOnTransmit = 0x8,
        kOnRegen = 0x10,
        kOnDemand = 0x20,
        kAutomatic = 0x3F,
    };

    enum FieldCodeFlag : int {
        kExpandedCode = 0,        ///< Reading: each child's code, between its markers, in the child's place.
        kEvaluatedText = 0x2,     ///< Reading: the value.
        kEvaluatedChildren = 0x4, ///< Reading: the code, with each child's value in the child's place.
        kRawCode = 0x8,           ///< Reading: as it is stored, with the marks for the children.
        kAddMarkers = 0x10,       ///< Reading: each child's part between `%<` and `>%`, and a field's own too.
        kStripOptions = 0x40,     ///< Reading: the codes without their format options (`\f "..."`).
        kPreserveFields = 0x80,   ///< Setting: the children stay.
        kTextField = 0x100,       ///< Setting: the code is text with fields in it.
    };

    /// A field that the code spells out between `%<` and `>%` becomes a further child. Given children are adopted:
    /// they leave the field that owned them, which keeps no claim on them.
    OdResult setFieldCode(const OdString& code, int flags = 0, const OdDbFieldArray* children = nullptr);
    OdString getFieldCode(int flags = kExpandedCode) const;
    /// The code's first word, without its backslash: "AcVar".
    const OdString& evaluatorId() const { return m_evaluator; }
    bool isTextField() const;
    /// The quoted text after `\f`.
    OdString getFormat() const;

    int childCount() const { return static_cast<int>(m_children.size()); }
    /// Throws OdError_InvalidIndex.
    OdDbFieldPtr getChild(int index, OdDb::OpenMode mode = OdDb::kForRead) const;

    EvalOption evaluationOption() const { return m_option; }
    void setEvaluationOption(EvalOption option);
    /// Evaluates the children and then the field, if the occasion is one of theirs, in the given drawing or their own.
    /// A field that cannot be evaluated keeps its last value and says why in `evaluationError`; one whose source is
    /// not known yet (a placeholder, a drawing never plotted) keeps it too, and succeeds.
    ///
    /// A field that shows only the drawing's file changes outside undo (see `showsOnlyTheFile`).
    OdResult evaluate(int occasion, OdDbDatabase* database = nullptr);
    /// The same for the selected fields among this one and its children.
    OdResult evaluate(int occasion, OdDbDatabase* database, const OdFieldSelection& which);
    /// Whether the field shows the drawing's file, its name, folder or size, and nothing else but text. No undo gives
    /// a drawing its old name again, so a new value of such a field is no edit of the drawing.
    bool showsOnlyTheFile() const;
    /// Why the last evaluation of this field or of one of its children failed; empty when it did not.
    OdString evaluationError() const;

    /// Adds a field that is in no drawing to the drawing, owned by nothing, as a preview needs it. A field that is
    /// in that drawing already stays as it is. Files leave out what nothing owns.
    OdResult postInDatabase(OdDbDatabase* database);

    /// A named whole number that goes with the field, such as "ACFD_FIELDTEXT_ATTDEF"; files keep it.
    OdResult setData(const OdString& key, int value);
    std::optional<int> getData(const OdString& key) const;
    /// An object that goes with the field, such as the one whose property `%<\_ObjIdx 0>%` names.
    OdResult setData(const OdString& key, OdDbObjectId object);
    /// Null when the key holds no object.
    OdDbObjectId getObjectData(const OdString& key) const;
    /// A named text that goes with the field, such as the property that a block placeholder names.
    OdResult setTextData(const OdString& key, const OdString& value);
    /// Empty when the key holds no text.
    OdString getTextData(const OdString& key) const;

    void describe(OdDbFiler& filer) override;

private:
    template <class TextOfChild>
    OdString withChildren(TextOfChild textOf) const;
    OdString codeWithChildren(int flags) const;
    OdString takeSpelledChildren(const OdString& code);
    void setValue(const OdString& value);
    OdResult setEntry(const OdString& key, int type, const OdResBufPtr& value);
    OdResBufPtr entryValue(const OdString& key, int code) const;
    void setError(int code, const OdString& reason);

    OdString m_evaluator;
    OdString m_code;
    OdDbOwnedList m_children;
    OdDbObjectIdArray m_objects;
    EvalOption m_option = kAutomatic;
    int m_filingOption = 0;
    int m_state = 1;
    int m_status = 1;
    int m_errorCode = 0;
    OdString m_errorText;
    /// The evaluator's data and the typed form of the value, as a file holds them.
    OdResBufPtr m_details;
    /// Whether a file of a version before the whole form of values gave them whole all the same: they are written
    /// back in that version as they were read, so that nothing that file's program wrote is lost.
    bool m_wholeInOlderFile = false;
    OdString m_value = "----";
};

/// The text that the object's "TEXT" field gives it, when that field holds text with fields in it. Notes and texts
/// with fields show this, since whoever changes their fields need not change their own text as well.
std::optional<OdString> odTextFieldValue(const OdDbObject& object);

/// What an evaluation of many fields did.
struct OdFieldEvaluation {
    int fields = 0;  ///< Evaluated, failed or not.
    int changed = 0; ///< Shown anew.
    /// Why fields failed; they keep their values.
    OdStringArray problems;
};

/// Evaluates the fields of every object in the drawing for an occasion (`OdDbField::kOnOpen` and so on), as far as
/// the drawing's FIELDEVAL allows it; fields are always evaluated on demand. An object whose field changed is marked
/// modified, so that it is drawn anew.
OdFieldEvaluation oddbEvaluateFields(OdDbDatabase* database, int occasion);
/// The same for the fields of the given objects only.
OdFieldEvaluation oddbEvaluateFields(const OdDbObjectIdArray& objects, int occasion);

/// As above, for the selected fields among those of the objects and their children.
OdFieldEvaluation oddbEvaluateFields(const OdDbObjectIdArray& objects, int occasion, const OdFieldSelection& which);

Q_DECLARE_METATYPE(OdDbFieldPtr)
