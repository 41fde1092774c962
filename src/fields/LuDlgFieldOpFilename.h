#pragma once

#include "sdk/database/fields/OdDbField.h"

#include <QList>
#include <QString>

/// The operations on field codes that the field dialog shares between its panels: the kind of a code, the text by
/// which a field code names an object, and the cutting of a formula into its child fields.
///
/// An object is named in codes and formulas by the decimal number of its handle, which the drawing looks up again;
/// a number is never taken for an object before the drawing has found it. Only static members: it holds no state.
class CLuDlgFieldOpFilename {
public:
    /// Kinds of code, by the code word at its very start; what the dialog's preview runs for it.
    enum ECodeKind : int {
        eCodeObjectProperty = 1,
        eCodeFormula = 2,
        eCodeBlockPlaceholder = 3,
        eCodeVariable = 4,
        eCodeSheetSet = 5,
    };
    /// The results of `testFieldCode` that are not the SDK's own.
    enum ETestResult : int {
        eTestNoObject = 21,
        eTestNoField = 26,
    };

    CLuDlgFieldOpFilename() = delete;

    /// 2 for a formula and for every code of no other kind, the empty one too.
    static int getCodeTypeFlow(OdString& code);

    /// The id's number, empty for the null id.
    static OdString getID(OdDbObjectId id);
    /// The object of the active drawing that the number names; null for no number, 0, or an object that the drawing
    /// does not hold or has erased.
    static OdDbObjectId getID(OdString text);
    static OdDbObjectId getID(QString text);

    /// Builds `field` from one code and evaluates it in the active drawing. With `withObjectId` the code must name an
    /// object (`%<\_ObjId n>%`) that the drawing holds; `idText` then receives its number. 0 with the value in `text`,
    /// else the code of the failing step.
    static int testFieldCode(const QString& code, QString& text, bool withObjectId, OdSmartPtr<OdDbField>& field,
                             QString& idText);

    /// Cuts the object-property children out of a processed formula, each into a field of `fields` and its place into
    /// "%<\_FldIdx n>%", and collects the tables that its cell references name. False, with `code` unchanged, when a
    /// property is not written as a child or a table reference is malformed.
    static bool cutFieldCodeFromFormula(OdString& code, OdArray<OdSmartPtr<OdDbField>>& fields,
                                        OdArray<OdDbObjectId>& tableIds);
    /// The object-property children that evaluate: their fields, where each stands, and its text as written.
    static bool cutEntityChildFieldCodeFromFormula(OdString& code, OdArray<OdSmartPtr<OdDbField>>& fields,
                                                   QList<int>& positions, OdArray<OdString>& texts);
    /// The table references that evaluate: where each stands, its text and its table.
    static bool cutObjectTableChildFieldCodeFromFormula(OdString& code, QList<int>& positions, OdArray<OdString>& texts,
                                                        OdArray<OdDbObjectId>& tableIds);
    /// As above, with each table reference made a field of its own; `texts` is added to.
    static bool cutTableChildFieldCodeFromFormula(OdString& code, OdArray<OdSmartPtr<OdDbField>>& fields,
                                                  QList<int>& positions, OdArray<OdString>& texts);
    /// Replaces the texts, in the order in which they stand in `code`, by `tag` and their number from 0, and ">%".
    static void ReplaceInCode(const OdString& tag, const OdArray<OdString>& texts, OdString& code);
};
