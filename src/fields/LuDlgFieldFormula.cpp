/*
 * Turns formula text into an evaluated drawing field, and an existing formula field back into
 * text. A formula button hides the dialog with the result kPickCells; SpecifyCellsInGA then takes
 * the pick, and StartFormulaCalculation writes it into the edit box as a reference such as
 * "Table(42).A2". The kind, the table and the cells travel between these steps in m_Table, so the
 * steps depend on that order. On evaluation the ids in the text are wrapped in object marks and
 * checked against the drawing, and the result becomes the code of a new field whose value is
 * previewed. readFormulaField goes the other way and keeps the stored format options for the next
 * evaluation.
 */
#include "fields/LuDlgField.h"
#include "fields/LuDlgFieldOpFilename.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "notes/NoteEditorCommandSettings.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuTableEditor.h"
#include "tables/LuTableSelection.h"
#include "trackers/overlays/LuRubberTrackers.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"

#include "ui_LuDlgField.h"

// Formula fields: an expression over numbers, cells of the drawing's tables and properties of its objects. The user
// writes it, or has references to picked cells written into it, and evaluates it before it can be accepted.

namespace {

// Preview when the text could not be made into a field code, so that nothing was evaluated.
const char* const kNothing = "----";
// Preview when the text was processed but the field could not be built from it or evaluated.
const char* const kFailed = "####";
const QLatin1String kObjectMark("%<\\_ObjId ");
const QLatin1String kClose(">%");
// The parenthesis opened here is closed by SlotEvaluateClicked and taken off again by
// cutAcExprCode.
const QLatin1String kFormulaCode("\\AcExpr (");
/// What a reference to an object or a table that the drawing does not hold becomes: it names nothing, since no object
/// has the number 0, and its marks stay paired, so that a note that spells the formula out keeps the text after it.
const QLatin1String kNoObject("%<\\_ObjId 0>%)");

// The opening of the call, with two parentheses still to be closed by the caller: "Evaluate(Sum"
// becomes "Evaluate(Sum(A2:C5))". A single cell has no function and gives an empty string, as does
// a kind not listed.
OdString functionOf(CLuDlgField::EFormulaKind kind)
{
    switch (kind) {
    case CLuDlgField::eFormulaCount:
        return "Evaluate(Count";
    case CLuDlgField::eFormulaAverage:
        return "Evaluate(Average";
    case CLuDlgField::eFormulaSum:
        return "Evaluate(Sum";
    default:
        return {};
    }
}

// Cell ranges count columns from 0, the table editor's column text from 1.
OdString columnLetters(int zeroBased)
{
    CLuString letters;
    CLuTableEditor::CalcColTextFromColNo(zeroBased + 1, letters);
    return letters;
}

/// The table under the point that lies on top; null when there is none, or when the first found has no id.
std::optional<OdDbObjectId> tableUnder(CLuDocument* document, const OdGePoint3d& point)
{
    OdDbObjectIdArray tables;
    if (!CLuTableEditor::SelectTablesByPoint(document, point, tables) || tables.empty())
        return std::nullopt;
    return tables[0];
}

/// While cells are picked, the document counts as having no note editor open; whatever ends the pick puts it back.
class NoteEditorStandsAside {
public:
    explicit NoteEditorStandsAside(CLuDocument* document)
        : m_document(document), m_data(NOTE_EDITOR_COMMAND_SETTINGS_CLS::initSettings(document))
    {
        // Only the tracker is cleared; the other settings are saved back as they were. The
        // destructor writes the whole copy taken at construction, so settings changed during the
        // pick are overwritten.
        NOTE_EDITOR_COMMAND_DATA aside = m_data;
        aside.tracker = nullptr;
        NOTE_EDITOR_COMMAND_SETTINGS_CLS::saveSettings(aside, m_document);
    }
    ~NoteEditorStandsAside() { NOTE_EDITOR_COMMAND_SETTINGS_CLS::saveSettings(m_data, m_document); }
    NoteEditorStandsAside(const NoteEditorStandsAside&) = delete;
    NoteEditorStandsAside& operator=(const NoteEditorStandsAside&) = delete;

private:
    CLuDocument* m_document;
    NOTE_EDITOR_COMMAND_DATA m_data;
};

/// The number that an id text begins with, if it fits in 64 bits.
std::optional<std::uint64_t> leadingNumber(const QString& text)
{
    // Text after the digits is ignored: "42abc" gives 42. Without a leading digit the conversion
    // gets an empty string and fails, which yields no number, as does a number too large.
    int digits = 0;
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    bool ok = false;
    const std::uint64_t number = text.left(digits).toULongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

/// Rewrites each reference behind the prefix whose id `known` rejects into one to nothing. False when an id is not
/// found in the code to be rewritten.
template <class Known>
bool rewriteUnknownIds(const OdString& prefix, OdArray<OdString>& ids, OdString& code, Known known)
{
    QStringList rewritten;
    for (const OdString& id : ids) {
        // One replacement covers every occurrence of an id, so a repeated id must be skipped: its
        // reference is gone from the code by then, and the search below would report a failure.
        if (known(id) || rewritten.contains(id))
            continue;
        // The closing parenthesis belongs to the searched text because kNoObject brings its own.
        // With the prefix "Table(" and the id 42, "Table(%<\_ObjId 42>%)" becomes "Table(%<\_ObjId
        // 0>%)".
        const QString reference = prefix + kObjectMark + id + kClose + ')';
        // References rewritten before this point stay rewritten, so after a false result the code
        // may be half changed.
        if (!code.contains(reference))
            return false;
        code.replace(reference, prefix + kNoObject);
        rewritten.append(id);
    }
    return true;
}

} // namespace

// The formula buttons and the cell pick

void CLuDlgField::SlotFormulaCountClicked()
{
    pickCellsFor(eFormulaCount);
}

void CLuDlgField::SlotFormulaAverageClicked()
{
    pickCellsFor(eFormulaAverage);
}

void CLuDlgField::SlotFormulaSumClicked()
{
    pickCellsFor(eFormulaSum);
}

void CLuDlgField::SlotFormulaCellClicked()
{
    pickCellsFor(eFormulaCell);
}

// The kind must be kept while the dialog is hidden: SpecifyCellsInGA reads it to choose between
// one point and two corners, StartFormulaCalculation to choose the function.
void CLuDlgField::pickCellsFor(EFormulaKind kind)
{
    m_Table.m_FormulaKind = kind;
    hide();
    setResult(kPickCells);
}

int CLuDlgField::SpecifyCellsInGA()
{
    if (!canPick())
        return LuResult::kError;
    return getCellRangeByMouse(m_Table.m_TableId, m_Table.m_Cells, m_Table.m_FormulaKind != eFormulaCell);
}

// Asks until the pick is valid or GetPoint returns something other than kNormal, which is passed
// on to the caller. The table is written only on success; the cells are also reset when a pick
// gives an invalid range. Any mistake, even at the second corner, starts again from the first
// point.
int CLuDlgField::getCellRangeByMouse(OdDbObjectId& table, CLuCellRange& cells, bool range)
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuUserIO* io = document ? document->GetUserIO() : nullptr;
    if (!io || !document->GetDatabase())
        return LuResult::kError;
    // Must live until the function returns, since its destructor puts the note editor's settings
    // back on each way out of the loop.
    const NoteEditorStandsAside aside(document);
    const CLuString firstPrompt = range ? tr("Specify start corner of cell range") : tr("Specify table cell");
    for (;;) {
        OdGePoint3d first;
        int result = io->GetPoint(io->FormatPrompt(firstPrompt), nullptr, nullptr, &first, nullptr, {}, false);
        if (result != LuResult::kNormal)
            return result;
        const std::optional<OdDbObjectId> picked = tableUnder(document, first);
        if (!picked) {
            io->PrintMessage(tr("Cell not found at this point."));
            continue;
        }
        // A table was found but has no id to refer to, so the point is asked for again without a
        // message.
        if (picked->isNull())
            continue;
        // For a single cell both corners stay the same point, so the selection below works on a
        // rectangle of no size.
        OdGePoint3d second = first;
        if (range) {
            CLuRectTracker rubberBand(first);
            CLuUserIO::Trackers trackers = {&rubberBand};
            result = io->GetPoint(io->FormatPrompt(tr("Specify opposite corner of cell range")), nullptr, nullptr,
                                  &second, nullptr, {}, false, &trackers);
            if (result != LuResult::kNormal)
                return result;
            const std::optional<OdDbObjectId> other = tableUnder(document, second);
            if (!other) {
                io->PrintMessage(tr("Cell not found at this point."));
                continue;
            }
            if (other->isNull())
                continue;
            // A range is written with one table id, so both corners have to lie in the same table.
            if (*other != *picked) {
                io->PrintMessage(tr("Opposite corner point is in wrong table."));
                continue;
            }
        }
        CLuCellRange found;
        CLuTableEditor::SelectCellsByRect(document, first, second, picked->openAs<OdDbTable>(), found);
        if (!LuTableSelection::isValid(found)) {
            cells = CLuCellRange();
            io->PrintMessage(tr("Invalid cell ID or range."));
            continue;
        }
        table = *picked;
        cells = found;
        return LuResult::kNormal;
    }
}

void CLuDlgField::StartFormulaCalculation()
{
    // Without an id there is no reference to write, and the edit box stays as it is.
    const OdString id = CLuDlgFieldOpFilename::getID(m_Table.m_TableId);
    if (id.isEmpty())
        return;
    const CLuCellRange& cells = m_Table.m_Cells;
    // Rows and columns count from 0 in the range and from 1 in the text. With left column 0, top
    // row 1, right column 2 and bottom row 4, a sum over table 42 reads
    // "Table(42).Evaluate(Sum(A2:C5))", and the single cell reads "Table(42).A2".
    const OdString first = columnLetters(cells.m_leftColumn) + QString::number(cells.m_topRow + 1);
    OdString part;
    if (m_Table.m_FormulaKind == eFormulaCell) {
        part = first;
    } else if (const OdString function = functionOf(m_Table.m_FormulaKind); !function.isEmpty()) {
        part = function + "(" + first + ":" + columnLetters(cells.m_rightColumn) +
               QString::number(cells.m_bottomRow + 1) + "))";
    } else {
        return;
    }
    // The same reference in two forms: with object marks as in a field code, and plain for the
    // edit box. GetProcessedCodeInternal adds the marks to the plain form on evaluation.
    m_Table.m_strCodeRef = "Table(" + kObjectMark + id + kClose + ")." + part;
    m_Table.m_strDisplayRef = "Table(" + id + ")." + part;

    QPlainTextEdit& edit = *m_ui->ptextFormulaEdit;
    QTextCursor cursor = edit.textCursor();
    // A selection is replaced by the reference; without one the reference goes to the end of the
    // text, wherever the cursor stands.
    if (cursor.hasSelection()) {
        cursor.insertText(m_Table.m_strDisplayRef);
        edit.setTextCursor(cursor);
    } else {
        edit.setPlainText(edit.toPlainText() + m_Table.m_strDisplayRef);
        // Setting the plain text moves the cursor to the start, so it is put back behind the new
        // reference for further typing.
        edit.moveCursor(QTextCursor::End);
    }
    edit.setFocus(Qt::OtherFocusReason);
}

// The drawing's tables

int CLuDlgField::GetTableIdArray(OdArray<OdDbObjectId>& ids)
{
    // The list is cleared first, so a missing drawing or layout dictionary leaves it empty and
    // gives 0.
    ids.clear();
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const CLuDatabase* drawing = document ? document->GetDatabase() : nullptr;
    if (!drawing)
        return 0;
    const OdDbDictionaryPtr layouts = drawing->getLayoutDictionaryId(false).openAs<OdDbDictionary>();
    if (!layouts)
        return 0;
    for (const auto& [name, entry] : layouts->entries()) {
        const OdDbLayoutPtr layout = OdDbLayout::cast(entry.open());
        const OdDbBlockTableRecordPtr block =
            layout ? layout->getBlockTableRecordId().openAs<OdDbBlockTableRecord>() : OdDbBlockTableRecordPtr();
        if (!block)
            continue;
        for (OdDbObjectIteratorPtr entity = block->newIterator(); !entity->done(); entity->step()) {
            if (OdDbTable::cast(entity->objectId().openObject()))
                ids.append(entity->objectId());
        }
    }
    return static_cast<int>(ids.size());
}

// The formula text made a field code

OdString CLuDlgField::GetProcessedCode(OdString& code, bool& ok)
{
    // Tables are handled first and objects in the result, so the returned code carries both
    // changes. If either pass fails, the code is empty and ok is false; the caller's text is not
    // modified.
    const OdString tables = GetProcessedCodeInternal("Table(", code, ok);
    if (!ok)
        return {};
    return GetProcessedCodeInternal("Object(", tables, ok);
}

// Wraps the id behind each prefix in object marks: "Table(42).A2" becomes "Table(%<\_ObjId
// 42>%).A2". Empty code, or a reference without a following ")." , leaves ok false and returns an
// empty string.
OdString CLuDlgField::GetProcessedCodeInternal(OdString prefix, OdString code, bool& ok)
{
    ok = false;
    if (code.isEmpty())
        return {};
    for (int at = code.indexOf(prefix); at >= 0; at = code.indexOf(prefix, at)) {
        const int start = at + prefix.size();
        if (code.midRef(start).startsWith(kObjectMark)) {
            // Already marked, as in text that came from a field code. Moving past the prefix keeps
            // the marks from being doubled and the search from finding the same place forever.
            at = start;
            continue;
        }
        code.insert(start, kObjectMark);
        const int close = code.indexOf(QLatin1String(")."), start + kObjectMark.size());
        if (close < 0)
            return {};
        code.insert(close, kClose);
        // Continues behind the inserted marks, since positions in the code have shifted by their
        // length.
        at = close + kClose.size();
    }
    ok = CheckFormulaIds(prefix, code);
    return ok ? code : OdString();
}

// May change the code as well as judge it: an id the drawing does not hold is rewritten rather
// than refused. False means empty code, marks that do not pair up, or an id whose reference could
// not be found.
bool CLuDlgField::CheckFormulaIds(OdString prefix, OdString& code)
{
    if (code.isEmpty())
        return false;
    OdArray<OdString> ids;
    if (!FillCodeIds(prefix, code, ids))
        return false;
    if (prefix == QLatin1String("Table("))
        return TestTableIds(ids, code);
    if (prefix == QLatin1String("Object("))
        return TestEntityIds(ids, code);
    return true;
}

// Collects the text between the marks behind each prefix, in order and with repeats. An empty id
// is left out, and code without the prefix succeeds with an empty list.
bool CLuDlgField::FillCodeIds(OdString& prefix, OdString code, OdArray<OdString>& ids)
{
    ids.clear();
    for (int at = code.indexOf(prefix); at >= 0; at = code.indexOf(prefix, at)) {
        const int mark = code.indexOf(kObjectMark, at + prefix.size());
        if (mark < 0)
            return false;
        const int idStart = mark + kObjectMark.size();
        const int close = code.indexOf(kClose, idStart);
        if (close < 0)
            return false;
        if (close > idStart)
            ids.append(code.mid(idStart, close - idStart));
        at = close + kClose.size();
    }
    return true;
}

bool CLuDlgField::TestTableIds(OdArray<OdString>& ids, OdString& code)
{
    // A number names one of the drawing's tables when the object of that handle is a table of a layout: the same
    // answer as a search of every layout's tables, without the search.
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const CLuDatabase* drawing = document ? document->GetDatabase() : nullptr;
    const auto known = [drawing](const OdString& id) {
        const std::optional<std::uint64_t> number = leadingNumber(id);
        // Without a drawing, or without a number at its start, an id counts as unknown, and its
        // reference is rewritten to object 0.
        if (!drawing || !number)
            return false;
        const OdDbTablePtr table = drawing->getOdDbObjectId(OdDbHandle(*number)).openAs<OdDbTable>();
        const OdDbBlockTableRecordPtr owner =
            table ? table->ownerId().openAs<OdDbBlockTableRecord>() : OdDbBlockTableRecordPtr();
        return owner && owner->isLayout();
    };
    return rewriteUnknownIds("Table(", ids, code, known);
}

bool CLuDlgField::TestEntityIds(OdArray<OdString>& ids, OdString& code)
{
    const auto known = [](const OdString& id) { return !CLuDlgFieldOpFilename::getID(id).isNull(); };
    return rewriteUnknownIds("Object(", ids, code, known);
}

// Takes the expression out of its wrapping: both "\AcExpr (1+2)" and the same code followed by "
// \f" and a format give "1+2". Code without the opening gives an empty string, which
// readFormulaField treats as a failure.
OdString CLuDlgField::cutAcExprCode(OdString& code)
{
    const int at = code.indexOf(kFormulaCode);
    if (at < 0)
        return {};
    const OdString rest = code.mid(at + kFormulaCode.size());
    const int format = rest.indexOf(QLatin1String(") \\f"));
    return format >= 0 ? rest.left(format) : rest.left(rest.size() - 1);
}

OdString CLuDlgField::PrepareFormulaCode(OdSmartPtr<OdDbField> field)
{
    // Each child's code goes back to its own place: a code wrapped wherever its text occurs could land inside the
    // code of another child that begins with it.
    return field ? field->getFieldCode(OdDbField::kExpandedCode) : OdString();
}

bool CLuDlgField::PrepareFieldForFormula(OdString& code, OdSmartPtr<OdDbField> field)
{
    // Works on a copy, so the caller's code is unchanged when cutting or setting fails. Once the
    // field has taken the code the caller gets the cut form, even if the evaluation then fails.
    OdString cut = code;
    OdDbFieldArray children;
    OdArray<OdDbObjectId> tables;
    if (!field || !CLuDlgFieldOpFilename::cutFieldCodeFromFormula(cut, children, tables))
        return false;
    if (field->setFieldCode(cut, 0, &children) != eOk)
        return false;
    code = cut;
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return field->evaluate(OdDbField::kOnDemand, document ? document->GetDatabase() : nullptr) == eOk;
}

// The formula panel

void CLuDlgField::FormulaType()
{
    m_Options.m_nFlow = eFlowFormula;
    m_ui->stackedWidget->setCurrentIndex(0);
    // The drawing's tables are looked for when a formula is first written, not each time the dialog opens.
    if (!m_TableIdsRead) {
        GetTableIdArray(m_TableIds);
        // Set even when no table was found, so that an empty drawing is not searched again on each
        // call.
        m_TableIdsRead = true;
    }
    const bool tables = !m_TableIds.empty();
    for (QPushButton* button : {m_ui->pbFormulaCell, m_ui->pbFormulaAverage, m_ui->pbFormulaCount, m_ui->pbFormulaSum})
        button->setEnabled(tables);
    cleanTable(m_ui->tvProperty);
    FillTable(m_ui->tvFormat, m_FormatSortOrder, m_UnitFormats, m_FormatTitle);
    m_ui->tvFormat->setEnabled(!m_UnitFormats.isEmpty());
    SetTableElementByNumber(m_ui->tvFormat, 0);
}

void CLuDlgField::SlotTextChanged()
{
    // A changed formula no longer matches the evaluated field, so it cannot be accepted until
    // SlotEvaluateClicked succeeds again.
    enableOk(false);
    m_ui->Btn_AddFormat_2->setEnabled(false);
}

void CLuDlgField::SlotEvaluateClicked()
{
    // Clears the previous outcome first: the options are filled in below only on success, so a
    // failed evaluation leaves no old value or field code behind.
    m_Options.clear();
    m_Options.m_nFlow = eFlowFormula;
    m_pField = OdDbField::createObject();
    m_pField->setEvaluationOption(OdDbField::kAutomatic);
    const QString row = getCurrentTextTable(m_ui->tvFormat);
    // A field read back keeps its own format while its row stays chosen, options the row does not show included.
    const CLuFieldStrGen::EObject kind = GetFormatOfEntity(row, {});
    const OdString suffix =
        !m_EditedFormulaSuffix.isEmpty() && row == m_EditedFormulaRow
            ? m_EditedFormulaSuffix
            : joinFormat(CLuFieldStrGen::getFieldFormat(kind), FilterAdditionalFormat(kind, CLuVariant::kDouble));

    OdString text = m_ui->ptextFormulaEdit->toPlainText();
    bool processed = false;
    OdString code = GetProcessedCode(text, processed);
    OdString shownCode;
    int result = eInvalidInput;
    if (processed) {
        OdDbFieldArray children;
        OdArray<OdDbObjectId> tables;
        if (!CLuDlgFieldOpFilename::cutFieldCodeFromFormula(code, children, tables)) {
            // Replacing the text would otherwise signal a change while the evaluation is still
            // running. The result keeps eInvalidInput, so the preview shows the failure mark.
            const QSignalBlocker quiet(m_ui->ptextFormulaEdit);
            m_ui->ptextFormulaEdit->setPlainText(code);
        } else {
            // For the text "1+2" this gives "\AcExpr (1+2)" followed by the format suffix.
            shownCode = kFormulaCode + code + ")" + suffix;
            result = m_pField->setFieldCode(shownCode, 0, children.empty() ? nullptr : &children);
            if (result == eOk)
                result = m_pField->evaluate(OdDbField::kOnDemand, m_database.get());
        }
    }
    m_Options.m_bAvailable = result == eOk;
    const QString value = !processed               ? QString(kNothing)
                          : m_Options.m_bAvailable ? QString(m_pField->getFieldCode(OdDbField::kEvaluatedText))
                                                   : QString(kFailed);
    m_ui->lblPreview->setText(value);
    m_ui->lblPreview->setToolTip(m_Options.m_bAvailable ? value : QString(m_pField->evaluationError()));
    enableOk(m_Options.m_bAvailable);
    m_ui->Btn_AddFormat_2->setEnabled(m_Options.m_bAvailable);
    if (m_Options.m_bAvailable) {
        m_Options.m_strFormat = m_pField->getFormat();
        m_Options.m_strFieldCode = m_pField->getFieldCode(OdDbField::kRawCode);
        m_Options.m_eObject = kind;
        m_Options.m_eType = CLuVariant::kDouble;
        m_Options.m_pField = m_pField;
        m_Options.m_strValue = value;
        // On success the box shows the field's expanded code; after a failed set or evaluation it
        // keeps the code that was tried, and without any code it is emptied.
        shownCode = m_pField->getFieldCode(OdDbField::kExpandedCode);
    }
    m_ui->lineFieldString->setPlainText(shownCode.isEmpty() ? QString() : "%<" + shownCode + ">%");
    fitFieldStringContentToBox();
}

// A formula field read back

bool CLuDlgField::readFormulaField(QString& format)
{
    // Fills in the format name, the editor text and the suffix kept for SlotEvaluateClicked. On
    // false the editor text is untouched, though the format has already been set.
    const OdString storedFormat = m_pField->getFormat();
    format = storedFormat.isEmpty() ? tr("(none)") : GetTableFormat(storedFormat);
    OdString code = PrepareFormulaCode(m_pField);
    QString text = cutAcExprCode(code);
    if (text.isEmpty())
        return false;
    // In the stored code the children are marks, so the first ") \f" is the formula's own.
    const OdString stored = m_pField->getFieldCode(OdDbField::kRawCode);
    if (const int options = stored.indexOf(QLatin1String(") \\f")); options >= 0) {
        // Skips the formula's closing parenthesis, which SlotEvaluateClicked writes itself, and
        // keeps the rest from the space before "\f" on. The row is remembered so that choosing
        // another format drops this suffix.
        m_EditedFormulaSuffix = stored.mid(options + 1);
        m_EditedFormulaRow = format;
    }
    // The formula text names tables as the user writes them, "Table(42).".
    const QLatin1String codeForm("Table(%<\\_ObjId ");
    for (int at = text.indexOf(codeForm); at >= 0; at = text.indexOf(codeForm, at)) {
        const int idStart = at + codeForm.size();
        const int close = text.indexOf(QLatin1String(">%)."), idStart);
        if (close < 0)
            return false;
        const QString id = text.mid(idStart, close - idStart);
        text.replace(codeForm + id + ">%).", "Table(" + id + ").");
        // Steps over the shortened reference: for "Table(42)." that is 8 characters plus 2 for the
        // id. Object references keep their marks, which GetProcessedCodeInternal accepts as they
        // are.
        at += static_cast<int>(qstrlen("Table().")) + id.size();
    }
    const QSignalBlocker quiet(m_ui->ptextFormulaEdit);
    m_ui->ptextFormulaEdit->setPlainText(text);
    return true;
}
