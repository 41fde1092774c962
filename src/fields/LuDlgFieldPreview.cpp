/*
 * Turns the rows chosen in the dialog's lists into a field code, evaluates that code on a new
 * field and shows its value, and copies an accepted field into the caller's. UpdatePreview picks
 * the branch by category and type and records it in m_Options.m_nFlow, by which refreshCurrentFlow
 * later runs the fitting preview again. List fields go from listFieldCode through
 * withReadBackOptions to updatePreviewFieldStr, where setField replaces m_pField. An empty code
 * means that there is nothing to evaluate, and it switches OK off. FieldProcess runs the dialog,
 * with pauses for picks in the drawing, and copies by way of a trial field.
 */
#include "fields/LuDlgField.h"
#include "fields/LuDlgFieldOpFilename.h"

#include "fields/LuFieldStrGen.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/fields/LuCustomFieldGeneratorManager.h"
#include "sdk/database/tables/OdDbRegAppTable.h"
#include "sdk/database/tables/OdDbRegAppTableRecord.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"

#include "ui_LuDlgField.h"

#include <QAbstractTextDocumentLayout>

// The preview of the field being built, the code that it is built from, and the run of the dialog for a text editor.

namespace {

const char* const kNothing = "----";
// setField puts this into the value before its first step, so it is what the preview shows when
// one of the steps fails.
const char* const kFailed = "####";
// The field string box grows with its text up to this height.
constexpr int kMostLinesShown = 6;

} // namespace

// Moves the state from 1 to 2 and leaves other values alone, so a second call changes nothing.
void CLuDlgField::getMessage()
{
    if (m_ErasedEntityState == 1)
        m_ErasedEntityState = 2;
}

// Runs the preview that belongs to the flow recorded last. With no flow recorded yet, only
// getMessage has an effect.
void CLuDlgField::refreshCurrentFlow()
{
    getMessage();
    if (m_Options.m_nFlow == eFlowVariable || m_Options.m_nFlow == eFlowObjectProperty)
        UpdatePreview();
    else if (m_Options.m_nFlow == eFlowFormula)
        SlotEvaluateClicked();
    else if (m_Options.m_nFlow == eFlowBlockPlaceholder)
        BlockPlaceholder();
    else if (m_Options.m_nFlow == eFlowSheetSet)
        updateSheetSetPreview();
}

// A button box without an OK button is left as it is.
void CLuDlgField::enableOk(bool enabled)
{
    if (QPushButton* ok = m_ui->buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(enabled);
}

void CLuDlgField::UpdatePreview()
{
    // This test has to come before clear(), which restores the defaults and with them turns
    // m_bUpdate on again.
    if (!m_Options.m_bUpdate)
        return;
    // The flow is reset here too, so each branch below has to set its own or call a method for its
    // kind.
    m_Options.clear();
    const QString category = SpecifyCategoryByTypeForAllCase(getCurrentTextTable(m_ui->tvCategory));
    if (const CLuCustomFieldGenerator* generator = customGenerator()) {
        // Its field is rebuilt as an ordinary one whenever a choice changes.
        m_Options.m_nFlow = eFlowObjectProperty;
        updatePreviewFieldStr(generator->fieldCode(getCurrentTextTable(m_ui->tvFormat)));
        return;
    }
    if (category == tr("Entities")) {
        const QString name = getCurrentTextTable(m_ui->tvType);
        if (name == tr("Formula")) {
            SlotEvaluateClicked();
            return;
        }
        if (name == tr("BlockPlaceholder")) {
            BlockPlaceholder();
            return;
        }
        // Other types of this category get the flow but no preview from here.
        m_Options.m_nFlow = eFlowObjectProperty;
        if (name == tr("Entity"))
            updateEntityPreview();
        return;
    }
    // Set before the sheet-set test: a type that m_CurrentSheetFields does not list returns with
    // this flow and without a preview.
    m_Options.m_nFlow = eFlowVariable;
    if (category == tr("DrawingSheetSet")) {
        const QString name = getCurrentTextTable(m_ui->tvType);
        const bool known = std::any_of(m_CurrentSheetFields.begin(), m_CurrentSheetFields.end(),
                                       [&](const SheetSetField& field) { return field.first == name; });
        if (known) {
            m_Options.m_nFlow = eFlowSheetSet;
            updateSheetSetPreview();
        }
        return;
    }
    updatePreviewFieldStr(withReadBackOptions(listFieldCode()));
}

// Gives a code built from the rows the format codes back that the edited field had, as long as the
// chosen rows are still the ones read back.
OdString CLuDlgField::withReadBackOptions(const OdString& code) const
{
    // An empty code has to stay empty. With options appended it would no longer count as "nothing
    // to evaluate" in updatePreviewFieldStr.
    if (code.isEmpty() || !readBackChoiceStands())
        return code;
    // What stands before this mark names the variable, and the rest, from the blank on, is the
    // format suffix. Without the mark the whole code is the name and the suffix is empty.
    const int format = code.indexOf(QLatin1String(" \\f \""));
    const OdString named = code.left(format < 0 ? code.size() : format);
    // A variable without format rows, a point, has no choice that could stand for its format: it keeps it whole.
    if (const QAbstractItemModel* formats = m_ui->tvFormat->model(); formats && formats->rowCount() == 0)
        return named + joinFormat({}, m_EditedFormat);
    // The codes that the row writes itself are not repeated.
    const OdString suffix = format < 0 ? OdString() : OdString(code.mid(format));
    return named + joinFormat(suffix, readBackCodesMissingFrom(suffix));
}

// An empty m_EditedChoice never stands. Otherwise type, property and format must all match in this
// order, so one changed row is enough to drop the options.
bool CLuDlgField::readBackChoiceStands() const
{
    return !m_EditedChoice.isEmpty() &&
           m_EditedChoice == QStringList{getCurrentTextTable(m_ui->tvType), getCurrentTextTable(m_ui->tvProperty),
                                         getCurrentTextTable(m_ui->tvFormat)};
}

// Splits both strings into their codes and takes from the edited field only the kinds that
// `written` lacks. With "%pr2" written and "%ds44%pr4" read back, the result is "%ds44": the
// precision of the row wins.
OdString CLuDlgField::readBackCodesMissingFrom(const OdString& written) const
{
    using Codes = CLuDlgFieldOpFilename;
    const Codes::sAddFormat have = Codes::ExtractAdditionalFormat(written);
    const Codes::sAddFormat read = Codes::ExtractAdditionalFormat(m_EditedOptions);
    Codes::sAddFormat missing;
    using Code = OdString Codes::sAddFormat::*;
    // The order of this list does not matter, because getResult joins the codes in its own order.
    for (const Code field :
         {&Codes::sAddFormat::m_strPreSuf, &Codes::sAddFormat::m_strFactor, &Codes::sAddFormat::m_strDecimal,
          &Codes::sAddFormat::m_strThousands, &Codes::sAddFormat::m_strZero, &Codes::sAddFormat::m_strAxis,
          &Codes::sAddFormat::m_strPrecision, &Codes::sAddFormat::m_strListSep}) {
        if ((have.*field).isEmpty())
            missing.*field = read.*field;
    }
    return missing.getResult();
}

// Builds the code for the chosen rows by the kind of the field's value. The result is empty when
// no variable is chosen.
OdString CLuDlgField::listFieldCode()
{
    const QString fieldName = getCurrentTextTable(m_ui->tvType);
    const bool commandVariable = fieldName == tr("Command Variable");
    const bool customProperty = m_CustomPropertyNames.contains(fieldName);
    // A displayed name without an entry serves as its own code name.
    OdString name = m_DocumentFieldNames.value(fieldName, fieldName);
    EWidgetVarType kind = m_FieldVarTypes.value(fieldName, eWidgetVarNone);
    const QString format = getCurrentTextTable(m_ui->tvFormat);
    if (commandVariable) {
        name = getCurrentTextTable(m_ui->tvProperty);
        // The kind is looked up by the displayed name, so this has to happen before `name` is
        // overwritten with the internal name.
        kind = sysVarKind(name);
        if (name.isEmpty())
            return {};
        name = sysVarInternalName(name).toLower();
    }
    switch (kind) {
    case eWidgetVarText:
        return customProperty ? CLuFieldStrGen::getCustomField(name, format)
                              : CLuFieldStrGen::getText(name, format, false);
    case eWidgetVarReal:
        return CLuFieldStrGen::getNumber(name, format);
    case eWidgetVarAngle:
        return CLuFieldStrGen::getAngle(name, format);
    case eWidgetVarDate: {
        // A date variable has no pattern box of its own: its pattern is the chosen row, unless it was read back with
        // one that no row has. A date without a pattern keeps the form that its evaluator gives it.
        const OdString pattern =
            commandVariable && !m_IsCustomDateFormat ? OdString(format) : OdString(m_ui->leCustomDateFormat->text());
        // Without a pattern only the variable is named: "date" becomes "\AcVar date", with no \f
        // part.
        return pattern.isEmpty() ? "\\AcVar " + name : CLuFieldStrGen::getDate(name, pattern);
    }
    case eWidgetVarPoint:
        return CLuFieldStrGen::getNumber(name, CLuFieldStrGen::ePoint);
    case eWidgetVarFileSize:
        return CLuFieldStrGen::getFileSize(format);
    // The text case from getText and the parts from GetFileNameFormat have to share one pair of
    // quotes after \f.
    case eWidgetVarFileName: {
        OdString code = CLuFieldStrGen::getText("Filename", format, false);
        if (code.isEmpty())
            return code;
        // Without a text case there is no \f part yet, so one is opened. Otherwise the closing
        // quote is cut off, so that ` \f "X"` can go on as ` \f "XY"`.
        if (format == tr("(none)") || format.isEmpty())
            code += " \\f \"";
        else
            code.chop(1);
        return code + GetFileNameFormat() + '"';
    }
    default:
        return CLuFieldStrGen::getNumber(name, CLuFieldStrGen::eNumberNone);
    }
}

// Evaluates the code on a new m_pField and shows the result. When the evaluation fails, the code
// is still displayed, but OK is off.
void CLuDlgField::updatePreviewFieldStr(const OdString& code)
{
    if (code.isEmpty()) {
        m_ui->lblPreview->setText(kNothing);
        m_ui->lblPreview->setToolTip(kNothing);
        enableOk(false);
        return;
    }
    OdString value;
    const int result = setField(m_pField, code, value, m_database.get());
    const QString shown = tr(value.toUtf8().constData());
    m_ui->lblPreview->setText(shown);
    m_ui->lblPreview->setToolTip(shown);
    enableOk(result == 0);
    // The text is read back from the field instead of taken from `code`, so it shows what the
    // field really holds.
    m_ui->lineFieldString->setPlainText("%<" + m_pField->getFieldCode(OdDbField::kExpandedCode) + ">%");
    fitFieldStringContentToBox();
}

// Returns eOk, which callers test as 0, or the code of the failing step. `field` is replaced
// before a step can fail, so the caller never keeps the previous field by mistake.
int CLuDlgField::setField(OdSmartPtr<OdDbField>& field, const OdString& code, OdString& value, OdDbDatabase* database)
{
    field = OdDbField::createObject();
    value = kFailed;
    field->setEvaluationOption(OdDbField::kAutomatic);
    if (const OdResult coded = field->setFieldCode(code); coded != eOk)
        return coded;
    // Without an evaluator the field could not produce a value, even though its code was accepted.
    if (field->evaluatorId().isEmpty())
        return eInvalidInput;
    if (const OdResult evaluated = field->evaluate(OdDbField::kOnDemand, database); evaluated != eOk)
        return evaluated;
    value = field->getFieldCode(OdDbField::kEvaluatedText);
    return eOk;
}

// Goes further than an empty code in updatePreviewFieldStr: the field string and the button for
// additional formats are reset as well.
void CLuDlgField::RemovePreview()
{
    m_ui->lineFieldString->clear();
    fitFieldStringContentToBox();
    m_ui->lblPreview->setText(kNothing);
    m_ui->lblPreview->setToolTip(kNothing);
    enableOk(false);
    m_ui->Btn_AddFormat_2->setEnabled(false);
}

void CLuDlgField::fitFieldStringContentToBox()
{
    QPlainTextEdit& box = *m_ui->lineFieldString;
    const QTextDocument& document = *box.document();
    // The layout of a plain text edit measures its height in lines, not pixels. Two lines give 3,
    // which leaves one spare, and from five lines on the result stays at 6.
    int lines = static_cast<int>(document.documentLayout()->documentSize().height() + 1.0);
    lines = std::min(lines, kMostLinesShown);
    const QMargins margins = box.contentsMargins();
    // With 3 lines of 16 pixels, a document margin of 4, a frame of 1 and no contents margins this
    // gives 48 + 10 = 58.
    const double height = QFontMetricsF(document.defaultFont()).lineSpacing() * lines +
                          2 * (document.documentMargin() + box.frameWidth()) + margins.top() + margins.bottom();
    box.setFixedHeight(static_cast<int>(height));
}

// Returns the word after "\AcVar ", up to the next blank or the end: `\AcVar Author \f "x"` gives
// "Author". It is empty without the keyword, and `code` is not changed.
OdString CLuDlgField::cutAcVarCode(OdString& code)
{
    constexpr int kKeywordLength = 7;
    const int start = code.indexOf("\\AcVar ");
    if (start < 0)
        return {};
    const int from = start + kKeywordLength;
    const int blank = code.indexOf(' ', from);
    return code.mid(from, blank < 0 ? -1 : blank - from);
}

// The run for a text editor

namespace {

/// The application under which objects keep their hyperlinks.
const OdString kLinkApplication = "PE_URL";

/// A field that carries a hyperlink needs its application in the drawing that the text goes into.
void registerLinkApplication(const OdDbField& field)
{
    // The name goes into the active document's drawing, which need not be the dialog's own
    // database.
    const CLuDocument* document = ACTIVE_DOCUMENT();
    OdDbDatabase* drawing = document ? document->GetDatabase() : nullptr;
    if (!drawing)
        return;
    const OdDbRegAppTablePtr table = drawing->getRegAppTableId().safeOpenObject();
    if (table->has(kLinkApplication) || !field.xData(kLinkApplication))
        return;
    const OdDbRegAppTableRecordPtr record = OdDbRegAppTableRecord::createObject();
    record->setName(kLinkApplication);
    // The table is open for reading until here and is raised to writing just for the one record.
    table->upgradeOpen();
    table->add(record);
    table->downgradeOpen();
}

} // namespace

// Returns the dialog's own result when it was not accepted, with `field` untouched. After OK the
// result tells whether the copy succeeded.
int CLuDlgField::FieldProcess(CLuDlgField& dialog, OdSmartPtr<OdDbField>& field)
{
    const int result = execWithPicks(dialog);
    if (result != QDialog::Accepted)
        return result;
    if (dialog.m_pField)
        registerLinkApplication(*dialog.m_pField);
    return copyFieldIn(dialog.m_pField, field, dialog.m_database.get()) == eOk ? LuResult::kNormal : LuResult::kError;
}

// The dialog ends with a pick code when the user wants to pick in the drawing; after the pick it
// is run again, until it ends with another result. `aside` is told true before a pick and false
// after it.
int CLuDlgField::execWithPicks(CLuDlgField& dialog, const std::function<void(bool)>& aside)
{
    int result = dialog.exec();
    for (; result == kPickEntity || result == kPickCells; result = dialog.exec()) {
        if (aside)
            aside(true);
        // With nothing to pick in, asking again would never end: the dialog comes back instead.
        int picked = LuResult::kError;
        if (result == kPickEntity) {
            // Only kError asks again; a cancelled pick ends the loop. If picking is not possible,
            // `picked` stays kError and the lists are left alone.
            while (dialog.canPick() && (picked = dialog.SpecifyEntityInGA()) == LuResult::kError) {
            }
            if (picked == LuResult::kNormal) {
                dialog.StartUpdateComboBoxes();
                dialog.SlotSelectionChangedType();
            }
        } else {
            // Unlike the entity pick, this one repeats on every result but success and cancel.
            while (dialog.canPick() && (picked = dialog.SpecifyCellsInGA()) != LuResult::kNormal &&
                   picked != LuResult::kCancel) {
            }
            if (picked == LuResult::kNormal)
                dialog.StartFormulaCalculation();
        }
        if (aside)
            aside(false);
    }
    return result;
}

OdResult CLuDlgField::copyField(const OdDbFieldPtr& source, OdDbFieldPtr& destination)
{
    // Without an active document the database is null, and the copy is then made without being
    // posted.
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return copyFieldIn(source, destination, document ? document->GetDatabase() : nullptr);
}

namespace {

// What a copy reports besides the SDK's own codes; callers compare these numbers.
constexpr auto kPlaceholderWithoutProperty = static_cast<OdResult>(106);
// A child of a formula could not be opened or is null.
constexpr auto kChildUnreadable = static_cast<OdResult>(149);
constexpr auto kFormulaNotSplit = static_cast<OdResult>(229);
// Stands for two cases: a formula whose references could not be processed, and a block placeholder
// whose text data was refused.
constexpr auto kReferencesRefused = static_cast<OdResult>(241);

/// The expression of a formula code with its children in place: object-property children stand between their
/// markers, where they are cut out again as the formula's own children.
OdResult formulaCode(const OdDbField& source, const OdString& code, OdString& processed)
{
    OdString text = code;
    bool ok = false;
    processed = CLuDlgField::GetProcessedCode(text, ok);
    if (!ok)
        return kReferencesRefused;
    // The children add nothing to `processed`. The loop only makes sure that each can be opened,
    // before a field is changed.
    for (int index = 0; index < source.childCount(); ++index) {
        OdDbFieldPtr child;
        try {
            child = source.getChild(index);
        } catch (const OdError&) {
            return kChildUnreadable;
        }
        if (!child)
            return kChildUnreadable;
    }
    return eOk;
}

} // namespace

OdResult CLuDlgField::copyFieldIn(const OdDbFieldPtr& source, OdDbFieldPtr& destination, OdDbDatabase* database)
{
    if (!source || !destination)
        return eNullEntityPointer;
    // The copy is built and evaluated on a field of its own first, so that a failure leaves the destination whole:
    // it may be the field of a text being edited.
    const OdString code = source->getFieldCode(OdDbField::kExpandedCode);
    OdDbFieldPtr scratch = OdDbField::createObject();
    // The trial evaluates in the same database but is not posted there, so a failure leaves
    // nothing behind in it.
    if (const OdResult tried = copyInto(*source, code, *scratch, nullptr, database); tried != eOk)
        return tried;
    return copyInto(*source, code, *destination, database, database);
}

// Rebuilds the source's code in `target` by the kind of the code and evaluates it at the end. A
// step that fails returns at once or skips the evaluation.
OdResult CLuDlgField::copyInto(const OdDbField& source, const OdString& code, OdDbField& target, OdDbDatabase* postIn,
                               OdDbDatabase* database)
{
    target.setEvaluationOption(OdDbField::kAutomatic);
    OdResult result = eOk;
    if (source.isTextField()) {
        // Text with fields in it is none of the kinds below: it goes over whole, its children in their places.
        result = target.setFieldCode(code, OdDbField::kTextField);
        return result != eOk ? result : target.evaluate(OdDbField::kOnDemand, database);
    }
    OdString kindOf = code;
    switch (CLuDlgFieldOpFilename::getCodeTypeFlow(kindOf)) {
    case CLuDlgFieldOpFilename::eCodeObjectProperty:
        if (postIn)
            target.postInDatabase(postIn);
        // The object's id is data of the field beside its code, so it is carried over separately.
        result = target.setData("ObjectPropertyId", source.getObjectData("ObjectPropertyId"));
        if (result == eOk)
            result = target.setFieldCode(code);
        break;
    case CLuDlgFieldOpFilename::eCodeFormula: {
        OdString processed;
        result = formulaCode(source, code, processed);
        if (result != eOk)
            return result;
        OdDbFieldArray children;
        OdArray<OdDbObjectId> tables;
        // This replaces the children in `processed` by index marks, so the code and the array must
        // be handed to setFieldCode together.
        if (!CLuDlgFieldOpFilename::cutFieldCodeFromFormula(processed, children, tables))
            return kFormulaNotSplit;
        if (postIn)
            target.postInDatabase(postIn);
        result = target.setFieldCode(processed, 0, children.empty() ? nullptr : &children);
        break;
    }
    case CLuDlgFieldOpFilename::eCodeBlockPlaceholder: {
        const OdString property = source.getTextData("ObjectPropertyName");
        if (property.isEmpty())
            return kPlaceholderWithoutProperty;
        if (target.setTextData("ObjectPropertyName", property) != eOk ||
            target.setTextData("ObjectPropertyOptionString", "1") != eOk ||
            target.setTextData("ObjectPropertyUnresolvedId", "?BlockRefId") != eOk)
            return kReferencesRefused;
        result = target.setFieldCode(code);
        break;
    }
    // Variables and sheet-set codes arrive here. A code of no known kind does not, as
    // getCodeTypeFlow counts it as a formula.
    default:
        result = target.setFieldCode(code);
    }
    return result != eOk ? result : target.evaluate(OdDbField::kOnDemand, database);
}
