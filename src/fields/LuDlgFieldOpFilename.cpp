#include "fields/LuDlgFieldOpFilename.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"

// Field codes as the dialog cuts and checks them: an object is named by "%<\_ObjId n>%", n being its handle.

namespace {

const QLatin1String kObjectMark("%<\\_ObjId ");
const QLatin1String kClose(">%");
const QLatin1String kChildProperty("%<\\AcObjProp");
const QLatin1String kObjectReference("Object(%<");
const QLatin1String kTableReference("Table(%<\\_ObjId ");
const QLatin1String kTableReferenceEnd(">%).");

OdDbDatabase* activeDrawing()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document ? document->GetDatabase() : nullptr;
}

/// Where the child that begins at `start` ends: the second ">%" after its object reference, which the first closes.
/// -1 when the child is not whole.
int childEnd(const QString& code, int start, int& reference)
{
    reference = code.indexOf(kObjectReference, start);
    if (reference < 0)
        return -1;
    const int idClose = code.indexOf(kClose, reference);
    const int end = idClose < 0 ? -1 : code.indexOf(kClose, idClose + kClose.size());
    return end;
}

/// The end of the cell part of a table reference that begins at `cell`: after "))" for a range function, after the
/// row's digits for one cell; -1 when the part is malformed.
int cellPartEnd(const QString& code, int cell)
{
    if (code.midRef(cell, 3) == QLatin1String("Eva")) {
        constexpr int kShortestFunction = 8;
        const int close = code.indexOf(QLatin1String("))"), cell + kShortestFunction);
        return close < 0 ? -1 : close + 2;
    }
    int at = cell;
    while (at < code.size() && code[at] >= 'A' && code[at] <= 'Z')
        ++at;
    if (at == cell)
        return -1;
    const int digits = at;
    while (at < code.size() && code[at].isDigit())
        ++at;
    return at == digits ? -1 : at;
}

/// One table reference found by the scan of a processed formula, with the field that tested it.
struct TableReference {
    int position = 0;
    QString text;
    OdDbFieldPtr test;
    QString tableId;
};

/// The table references of a processed formula in order; none when one of them is malformed.
std::optional<std::vector<TableReference>> tableReferences(const QString& code)
{
    std::vector<TableReference> found;
    for (int at = code.indexOf(kTableReference); at >= 0; at = code.indexOf(kTableReference, at + 1)) {
        const int close = code.indexOf(kTableReferenceEnd, at + kTableReference.size());
        if (close < 0)
            return std::nullopt;
        const int end = cellPartEnd(code, close + kTableReferenceEnd.size());
        if (end < 0)
            return std::nullopt;
        found.push_back({at, code.mid(at, end - at), {}, {}});
        at = end - 1;
    }
    return found;
}

/// The table references that evaluate, each with its test field and table id; none when one is malformed.
std::optional<std::vector<TableReference>> testedTableReferences(const QString& code)
{
    std::optional<std::vector<TableReference>> references = tableReferences(code);
    if (!references)
        return std::nullopt;
    std::erase_if(*references, [](TableReference& reference) {
        QString value;
        return CLuDlgFieldOpFilename::testFieldCode("\\AcExpr (" + reference.text + ")", value, true, reference.test,
                                                    reference.tableId) != eOk;
    });
    return references;
}

} // namespace

int CLuDlgFieldOpFilename::getCodeTypeFlow(OdString& code)
{
    if (code.startsWith("\\AcVar "))
        return eCodeVariable;
    if (code.startsWith("\\AcObjProp.16.2 Object(?BlockRefId"))
        return eCodeBlockPlaceholder;
    if (code.startsWith("\\AcObjProp"))
        return eCodeObjectProperty;
    if (code.startsWith("\\AcSm"))
        return eCodeSheetSet;
    return eCodeFormula;
}

OdString CLuDlgFieldOpFilename::getID(OdDbObjectId id)
{
    return id.isNull() ? OdString() : OdString(QString::number(static_cast<qlonglong>(id.getHandle().value())));
}

OdDbObjectId CLuDlgFieldOpFilename::getID(QString text)
{
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    OdDbDatabase* drawing = activeDrawing();
    if (!ok || number <= 0 || !drawing)
        return {};
    const OdDbObjectId id = drawing->getOdDbObjectId(OdDbHandle(static_cast<std::uint64_t>(number)));
    return id.isValid() ? id : OdDbObjectId();
}

OdDbObjectId CLuDlgFieldOpFilename::getID(OdString text)
{
    return getID(QString(text));
}

int CLuDlgFieldOpFilename::testFieldCode(const QString& code, QString& text, bool withObjectId,
                                         OdSmartPtr<OdDbField>& field, QString& idText)
{
    OdString codeText = code;
    const int kind = getCodeTypeFlow(codeText);
    idText.clear();
    field = OdDbField::createObject();
    if (!field)
        return eTestNoField;
    field->setEvaluationOption(OdDbField::kAutomatic);
    QString id;
    if (withObjectId) {
        const int mark = code.indexOf(kObjectMark);
        const int close = mark < 0 ? -1 : code.indexOf(kClose, mark);
        id = close < 0 ? QString() : code.mid(mark + kObjectMark.size(), close - mark - kObjectMark.size());
        const OdDbObjectId object = getID(id);
        if (object.isNull())
            return eTestNoObject;
        if (kind == eCodeObjectProperty) {
            if (const OdResult set = field->setData("ObjectPropertyId", object); set != eOk)
                return set;
        }
    }
    if (const OdResult coded = field->setFieldCode(code); coded != eOk)
        return coded;
    if (const OdResult evaluated = field->evaluate(OdDbField::kOnDemand, activeDrawing()); evaluated != eOk)
        return evaluated;
    text = field->getFieldCode(OdDbField::kEvaluatedText);
    idText = id;
    return eOk;
}

bool CLuDlgFieldOpFilename::cutFieldCodeFromFormula(OdString& code, OdArray<OdSmartPtr<OdDbField>>& fields,
                                                    OdArray<OdDbObjectId>& tableIds)
{
    fields.clear();
    QList<int> positions;
    OdArray<OdString> texts;
    if (!cutEntityChildFieldCodeFromFormula(code, fields, positions, texts))
        return false;
    QList<int> tablePositions;
    OdArray<OdString> tableTexts;
    if (!cutObjectTableChildFieldCodeFromFormula(code, tablePositions, tableTexts, tableIds))
        return false;
    ReplaceInCode("%<\\_FldIdx ", texts, code);
    return true;
}

bool CLuDlgFieldOpFilename::cutEntityChildFieldCodeFromFormula(OdString& code, OdArray<OdSmartPtr<OdDbField>>& fields,
                                                               QList<int>& positions, OdArray<OdString>& texts)
{
    fields.clear();
    positions.clear();
    texts.clear();
    int start = code.indexOf(kChildProperty);
    if (start < 0)
        return !code.contains(QLatin1String("\\AcObjProp"));
    while (start >= 0) {
        int reference = -1;
        const int end = childEnd(code, start, reference);
        if (end < 0)
            break;
        const int afterObject = reference + static_cast<int>(qstrlen("Object("));
        const QString rebuilt = "\\AcObjProp.16.2 Object(" + code.mid(afterObject, end - afterObject);
        QString value;
        QString id;
        OdDbFieldPtr child;
        if (testFieldCode(rebuilt, value, true, child, id) == eOk) {
            // The child is numbered by its text as it stands in the formula, whatever its flags.
            positions.append(afterObject);
            fields.append(child);
            texts.append(code.mid(start, end + kClose.size() - start));
        }
        start = code.indexOf(kChildProperty, end + kClose.size());
    }
    return true;
}

bool CLuDlgFieldOpFilename::cutObjectTableChildFieldCodeFromFormula(OdString& code, QList<int>& positions,
                                                                    OdArray<OdString>& texts,
                                                                    OdArray<OdDbObjectId>& tableIds)
{
    positions.clear();
    texts.clear();
    tableIds.clear();
    const std::optional<std::vector<TableReference>> references = testedTableReferences(code);
    if (!references)
        return false;
    for (const TableReference& reference : *references) {
        const OdDbObjectId table = getID(reference.tableId);
        if (table.isNull())
            return false;
        positions.append(reference.position);
        texts.append(reference.text);
        tableIds.append(table);
    }
    return true;
}

bool CLuDlgFieldOpFilename::cutTableChildFieldCodeFromFormula(OdString& code, OdArray<OdSmartPtr<OdDbField>>& fields,
                                                              QList<int>& positions, OdArray<OdString>& texts)
{
    const std::optional<std::vector<TableReference>> references = testedTableReferences(code);
    if (!references)
        return false;
    for (const TableReference& reference : *references) {
        positions.append(reference.position);
        fields.append(reference.test);
        texts.append(reference.text);
    }
    return true;
}

void CLuDlgFieldOpFilename::ReplaceInCode(const OdString& tag, const OdArray<OdString>& texts, OdString& code)
{
    // One walk from the left: at each place the first text of the list that stands there is numbered next, so that
    // the numbers follow the order of the children in the formula.
    QString numbered;
    int copied = 0;
    int number = 0;
    for (int at = 0; at < code.size();) {
        const OdString* hit = nullptr;
        int nearest = -1;
        for (const OdString& text : texts) {
            const int found = text.isEmpty() ? -1 : code.indexOf(text, at);
            if (found >= 0 && (nearest < 0 || found < nearest)) {
                nearest = found;
                hit = &text;
            }
        }
        if (!hit)
            break;
        numbered += code.midRef(copied, nearest - copied) + tag + QString::number(number++) + kClose;
        at = copied = nearest + hit->size();
    }
    if (number > 0)
        code = numbered + code.midRef(copied);
}
