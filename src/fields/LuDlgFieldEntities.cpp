/*
 * Builds, previews and reads back fields that show a property of a drawing entity. The pick runs
 * while the dialog is hidden and leaves its result in m_SelectedEntity, from which
 * StartUpdateComboBoxes loads the properties and EntityProcess and entityFormats fill the lists.
 * updateEntityPreview turns the chosen rows into a field code, evaluates it and records the
 * outcome in m_Options, which the additional format dialog starts from. Additional codes are
 * stored per flow, so m_Options.m_nFlow must be set before they are read or written.
 * readObjectField goes the opposite way, from an existing field to its entity and rows.
 */
#include "fields/LuDlgField.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/fields/LuCustomFieldGeneratorManager.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/properties/LuPropertiesContainer.h"
#include "kernel/properties/LuPropertyBase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/NoteEditorCommandSettings.h"
#include "sdk/entities/OdDbViewport.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"

#include "ui_LuDlgField.h"

#include <QApplication>

// Object fields: a property of an entity that the user picks in the drawing while the dialog is hidden.

namespace {

// Left as the value by setFieldForEntity when the field cannot be built or evaluated, and then
// shown as the preview.
const char* const kFailed = "####";

/// The first character, and each one after a single blank, in upper case.
QString EntityNameWithCapitalLetters(const QString& name)
{
    QString capitalised = name;
    bool capital = true;
    for (QChar& character : capitalised) {
        if (capital) {
            character = character.toUpper();
            capital = false;
        } else if (character == ' ') {
            // The flag lasts for one character only, so a second blank uses it up: "a  b" with two
            // blanks becomes "A  b".
            capital = true;
        }
    }
    return capitalised;
}

/// The id as field codes write it: the handle's number, which a drawing looks up again.
OdString idText(OdDbObjectId id)
{
    // The number is in base 10: handle 1F is written as 31. A null id gives an empty text, which
    // setFieldForEntity reports as eNullObjectPointer.
    return id.isNull() ? OdString() : OdString(QString::number(static_cast<qlonglong>(id.getHandle().value())));
}

/// For one pick request, the note that is being edited in place keeps being drawn among the request's trackers, in
/// its field mode: it leaves the cursor and the clicks to the pick, and is back in charge when the request ends.
class NoteEditorInFieldMode {
public:
    explicit NoteEditorInFieldMode(CLuDocument* document)
        : m_tracker(NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document))
    {
        // Without a note in editing the list stays empty, and the pick runs with no extra
        // trackers.
        if (!m_tracker)
            return;
        m_tracker->setFieldMode(true);
        m_trackers.push_back(m_tracker);
    }
    // Field mode ends with the scope, so it is switched off however the pick request is left.
    ~NoteEditorInFieldMode()
    {
        if (m_tracker)
            m_tracker->setFieldMode(false);
    }
    // A copy would switch field mode off when it is destroyed, while the first object still needs
    // it.
    NoteEditorInFieldMode(const NoteEditorInFieldMode&) = delete;
    NoteEditorInFieldMode& operator=(const NoteEditorInFieldMode&) = delete;

    CLuUserIO::Trackers* trackers() { return &m_trackers; }

private:
    // Not owned: the editor's tracker has to outlive this object, whose destructor still calls it.
    CLuNoteEditorTracker* m_tracker;
    CLuUserIO::Trackers m_trackers;
};

// An area shown in architectural or engineering units is in square feet, the drawing unit being the inch.
const char* const kSquareFeet = "%ps[, SQ. FT.]";
// The factor is 1/144, as a square foot has 144 square inches: an area of 288 drawing units shows
// as 2.
const char* const kSquareInchesToFeet = "%ct8[0.0069444444444444]";

} // namespace

// Picking the object

void CLuDlgField::SlotSpecifyEntityClicked()
{
    // Hiding a dialog that runs in exec() ends its event loop, but exec() returns only after this
    // slot does. The result set on the next line is therefore the one its caller reads.
    hide();
    setResult(kPickEntity);
}

// A pick makes sense only in the drawing the field is built for: the active document must hold
// this dialog's database and be able to take input.
bool CLuDlgField::canPick() const
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document && document->GetDatabase() == m_database.get() && document->GetUserIO();
}

// Asks until the user picks something, cancels or the request fails, and stores the picked entity
// in m_SelectedEntity. On any other result than kNormal the earlier selection stays as it was.
int CLuDlgField::SpecifyEntityInGA()
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    // Also covers a missing active document, so the pointer can be dereferenced below only after
    // this check.
    if (!canPick())
        return LuResult::kError;
    CLuUserIO& io = *document->GetUserIO();
    CLuSelectionSet selection(document);
    int picked = LuResult::kError;
    do {
        OdGePoint3d pickPoint;
        bool byPoint = false;
        io.SetInputFlags(0);
        // A cursor set over the whole application, a busy one say, would hide the one that shows where to pick.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        // Lives for one round of the loop, so field mode is off again before the next request or
        // the return.
        NoteEditorInFieldMode note(document);
        picked = io.DoEntsel(io.FormatPrompt(tr("Specify entity for field")), &selection, nullptr, pickPoint, byPoint,
                             0, note.trackers());
    } while (picked != LuResult::kNormal && picked != LuResult::kError && picked != LuResult::kCancel);
    if (picked != LuResult::kNormal)
        return picked;

    const OdDbObjectIdArray& ids = selection.GetIds();
    if (ids.empty())
        return LuResult::kError;
    // Of a viewport and what it shows, the viewport is meant.
    OdDbObjectId chosen = ids[0];
    // The first picked id is the default; if several ids are viewports, the last of them wins.
    for (const OdDbObjectId& id : ids) {
        if (OdDbViewport::cast(id.openObject()))
            chosen = id;
    }
    const OdDbEntityPtr entity = OdDbEntity::cast(chosen.openObject());
    if (!entity)
        return LuResult::kError;
    // Picking the same entity again leaves m_SelectedEntity and what it has loaded untouched.
    if (m_SelectedEntity.entity() != entity)
        m_SelectedEntity.setEntity(entity);
    return LuResult::kNormal;
}

// A new field may take any entity. An edited one is refused only when it stores an object id that
// is set but not valid; a field with no object id at all passes.
bool CLuDlgField::IsEntityTypeAllowed() const
{
    if (!m_IsEditMode)
        return true;
    const OdDbObjectId object = m_pField->getObjectData("ObjectPropertyId");
    return object.isNull() || object.isValid();
}

// The class name is corrected before it is capitalised, so "3d polyline" becomes "3D Polyline". An
// entity with no name, or none at all, gives the translated "Unknown".
QString CLuDlgField::GetEntityName(OdSmartPtr<OdDbEntity> entity)
{
    const CLuPropertyBasePtr protocol = entity ? CLuPropertyBase::GetPropertyPE(entity) : CLuPropertyBasePtr();
    QString name = protocol ? QString(protocol->GetClassName(entity)) : QString();
    name.replace("3d", "3D").replace("2d", "2D");
    if (name.isEmpty())
        name = tr("Unknown");
    return EntityNameWithCapitalLetters(name);
}

// Searches the entity's published properties without regard to case and returns the first match as
// text. No entity, no container and no match all give an empty string.
QString CLuDlgField::GetValueOfEntity(OdSmartPtr<OdDbEntity> entity, const QString& property)
{
    const CLuPropertyBasePtr protocol = entity ? CLuPropertyBase::GetPropertyPE(entity) : CLuPropertyBasePtr();
    if (!protocol)
        return {};
    CLuPropertiesContainer* published = nullptr;
    protocol->GetPropertyNames(entity, published, entity->isA(), nullptr, false);
    // The container comes back through a raw pointer, and this takes over deleting it on each way
    // out. It may be null, which the loop condition allows for.
    const std::unique_ptr<CLuPropertiesContainer> container(published);
    const QString wanted = property.toUpper();
    for (unsigned int index = 0; container && index < container->GetCount(); ++index) {
        const CLuPropertyDescription* description = container->GetPropertyDescriptionByIndex(index);
        if (description && QString(description->GetName()).toUpper() == wanted)
            return description->GetValue(entity, {}).GetString();
    }
    return {};
}

void CLuDlgField::StartUpdateComboBoxes()
{
    const OdSmartPtr<OdDbEntity>& entity = m_SelectedEntity.entity();
    if (!entity)
        return;
    // A custom generator supplies its own property names and title, so the property model below is
    // skipped entirely.
    if (CLuCustomFieldGenerator* generator = customGenerator()) {
        generator->setEntity(entity);
        RemovePreview();
        cleanTable(m_ui->tvFormat);
        FillTable(m_ui->tvProperty, m_PropertySortOrder, generator->propertyNames(), generator->propertyTitle());
        m_SelectedEntity.setKindName(generator->entityName());
        m_ui->labelEntityType->setText(generator->entityName());
        return;
    }
    const QString name = GetEntityName(entity);
    m_SelectedEntity.setKindName(name);
    m_ui->labelEntityType->setText(name);
    // The dialog's own fill only empties the maps; what a field may show comes from the property model.
    m_SelectedEntity.fillMapPropertyAndPropertyType();
    m_SelectedEntity.fillMapPropertyAndPropertyTypeWithTOLVA();
    // Works on the maps the two calls before it have filled, so it has to come last.
    m_SelectedEntity.processPropertyMapForUserInterface();
    RemovePreview();
    // Both lists are left empty here. The property rows come from EntityProcess, which
    // EntitiesType calls once the entity row is handled.
    cleanTable(m_ui->tvProperty);
    cleanTable(m_ui->tvFormat);
    if (m_SelectedEntity.types().isEmpty())
        m_ui->labelEntityType->setText(name + tr(" (no properties to show)"));
}

// The lists of an object field

void CLuDlgField::EntitiesType()
{
    // Rows are told apart by their translated text, so the strings compared here must match those
    // used to fill the list.
    const QString name = getCurrentTextTable(m_ui->tvType);
    if (name == tr("Formula")) {
        FormulaType();
        return;
    }
    if (name == tr("BlockPlaceholder")) {
        BlockPlaceholderType();
        return;
    }
    if (name != tr("Entity"))
        return;
    // The flow is set before the lists are filled, because additionalFormatOfFlow picks its
    // storage by it.
    m_Options.m_nFlow = eFlowObjectProperty;
    m_ui->labelEntity->setText(tr("Entity:"));
    PanelEntitySelect(true);
    EntityProcess();
}

void CLuDlgField::EntityProcess()
{
    if (!m_SelectedEntity.entity()) {
        cleanTable(m_ui->tvProperty);
        cleanTable(m_ui->tvFormat);
        return;
    }
    const QStringList properties = m_SelectedEntity.getPropertyList();
    if (properties.isEmpty())
        return;
    FillTable(m_ui->tvProperty, m_PropertySortOrder, properties, m_PropertyTitle);
}

// Offers the formats that suit the property's type and enables the additional options where the
// type has some. Block placeholders share the format list but have their own choice of rows.
void CLuDlgField::entityFormats(const QString& property)
{
    if (getCurrentTextTable(m_ui->tvType) == tr("BlockPlaceholder")) {
        blockPlaceholderFormats(property);
        return;
    }
    if (getCurrentTextTable(m_ui->tvType) != tr("Entity") || !m_SelectedEntity.entity())
        return;
    QString native = property;
    // Replaces the display name in place with the native name, which both the type lookup and the
    // field code need.
    m_SelectedEntity.getPropertyUserNameToNativeName(native);
    CLuVariant::_Type type = m_SelectedEntity.getType(native);
    const QString value = GetFieldValueOfEntityProperty(m_SelectedEntity.entity(), native);
    // A property that holds ByLayer or ByBlock shows a word, not a number. A lineweight of
    // "ByLayer" thus gets the text case rows instead of millimeters and inches, and its options
    // button is disabled.
    if (type != CLuVariant::kString && (value.compare(tr("ByLayer"), Qt::CaseInsensitive) == 0 ||
                                        value.compare(tr("ByBlock"), Qt::CaseInsensitive) == 0))
        type = CLuVariant::kString;
    const QStringList none = {tr("(none)")};
    const QStringList* formats = &none;
    // The button and the rows do not always go together: an integer gets the unit rows without the
    // button, a vector gets the button with "(none)" as its only row.
    const bool options = type == CLuVariant::kDouble || type == CLuVariant::kPoint || type == CLuVariant::kAngle ||
                         type == CLuVariant::kPointer || type == CLuVariant::kCollection ||
                         type == CLuVariant::kElement || type == CLuVariant::kVector ||
                         type == CLuVariant::kTransparency;
    m_ui->Btn_AddFormat->setEnabled(options);
    switch (type) {
    case CLuVariant::kDouble:
    case CLuVariant::kInt:
    case CLuVariant::kPoint:
        formats = &m_UnitFormats;
        break;
    case CLuVariant::kString:
    case CLuVariant::kObjectId:
    case CLuVariant::kColor:
        formats = &m_TextCaseFormats;
        break;
    case CLuVariant::kAngle:
        formats = &m_AngleFormats;
        break;
    case CLuVariant::kLineWeight:
        formats = &m_LineweightFormats;
        break;
    case CLuVariant::kScale:
        formats = &m_ScaleFormats;
        break;
    default:
        break;
    }
    FillTable(m_ui->tvFormat, m_FormatSortOrder, *formats, m_FormatTitle);
}

// Maps a format row to the kind that writes its field code. The property matters as well, since
// some rows mean different things for different properties; a text that matches no row gives
// eObjNone.
CLuFieldStrGen::EObject CLuDlgField::GetFormatOfEntity(const QString& format, const QString& property) const
{
    using Gen = CLuFieldStrGen;
    // "Current units" stands for both lengths and angles, and only the property's name tells which
    // is meant.
    const bool angular = property.contains(tr("Angle")) || property.contains(tr("Rotation"));
    const QString shown = getCurrentTextTable(m_ui->tvFormat);
    // An area in these two rows is written as a decimal number of square feet. The factor and the
    // suffix for that come from applyAreaConversion, not from the kind.
    const bool areaInFeet = (shown == tr("Architectural") || shown == tr("Engineering")) && property == tr("Area");
    if (format.isEmpty() || format == tr("(none)") || format == tr("[none]"))
        return property.contains(tr("CustomScale")) ? Gen::eObjScaleNone : Gen::eObjNone;
    const std::pair<const char*, Gen::EObject> kinds[] = {
        {QT_TR_NOOP("Upper case"), Gen::eObjUpperCase},
        {QT_TR_NOOP("Lower case"), Gen::eObjLowerCase},
        {QT_TR_NOOP("First capital"), Gen::eObjFirstCapital},
        {QT_TR_NOOP("Title case"), Gen::eObjTitleCase},
        {QT_TR_NOOP("Current units"), angular ? Gen::eObjAngleCurrent : Gen::eObjLengthCurrent},
        {QT_TR_NOOP("Decimal"), Gen::eObjDecimal},
        {QT_TR_NOOP("Architectural"), areaInFeet ? Gen::eObjDecimal : Gen::eObjArchitectural},
        {QT_TR_NOOP("Engineering"), areaInFeet ? Gen::eObjDecimal : Gen::eObjEngineering},
        {QT_TR_NOOP("Fractional"), Gen::eObjFractional},
        {QT_TR_NOOP("Scientific"), Gen::eObjScientific},
        {QT_TR_NOOP("Decimal degrees"), Gen::eObjDecimalDegrees},
        {QT_TR_NOOP("Deg/min/sec"), Gen::eObjDegMinSec},
        {QT_TR_NOOP("Grads"), Gen::eObjGrads},
        {QT_TR_NOOP("Radians"), Gen::eObjRadians},
        {QT_TR_NOOP("Surveyor's units"), Gen::eObjSurveyor},
        {QT_TR_NOOP("Millimeters"), Gen::eObjLineweightMillimeters},
        {QT_TR_NOOP("Inches"), Gen::eObjLineweightInches},
        {QT_TR_NOOP("#:1"), Gen::eObjScaleUnitsToOne},
        {QT_TR_NOOP("1:#"), Gen::eObjScaleOneToUnits},
        {QT_TR_NOOP("1\" = #'"), Gen::eObjScaleInchToFeet},
        {QT_TR_NOOP("#\" = 1'"), Gen::eObjScaleInchesToFoot},
        {QT_TR_NOOP("#\" = 1'-0\""), Gen::eObjScaleInchesToFootInches},
        {QT_TR_NOOP("Use scale name"), Gen::eObjScaleName},
    };
    // The table holds the source texts, and each is translated only here for the comparison with
    // the row.
    for (const auto& [text, kind] : kinds) {
        if (format == tr(text))
            return kind;
    }
    return Gen::eObjNone;
}

// Evaluates a temporary field without any format, so the result is the plain text of the property.
// Failure gives an empty string, which callers testing for ByLayer or ByBlock treat as neither.
QString CLuDlgField::GetFieldValueOfEntityProperty(const OdSmartPtr<OdDbEntity>& entity, const QString& property) const
{
    if (!entity || !entity->objectId().isValid() || property.isEmpty())
        return {};
    const OdDbFieldPtr field = OdDbField::createObject();
    field->setEvaluationOption(OdDbField::kAutomatic);
    if (field->setFieldCode("\\AcObjProp.16.2 Object(%<\\_ObjIdx 0>%)." + property) != eOk)
        return {};
    // The code refers to its object by an index only; the entity itself is handed over here,
    // whereas setFieldForEntity also writes the handle into the code.
    field->setData("ObjectPropertyId", entity->objectId());
    if (field->evaluate(OdDbField::kOnDemand, m_database.get()) != eOk)
        return {};
    return field->getFieldCode(OdDbField::kEvaluatedText);
}

// Creates a new field on each call and assigns it before anything can fail, so the caller's
// earlier field is replaced even on an error. Returns eOk or the result of the step that failed.
int CLuDlgField::setFieldForEntity(OdSmartPtr<OdDbField>& field, OdDbObjectId object, const OdString& property,
                                   const CLuFieldStrGen::EObject& kind, OdString& additionalFormat, OdString& value,
                                   OdDbDatabase* database)
{
    field = OdDbField::createObject();
    field->setEvaluationOption(OdDbField::kAutomatic);
    value = kFailed;
    // Added through the reference, so the caller's string changes too. updateEntityPreview passes
    // separate strings to its two calls, which keeps the first call's codes out of the second.
    if (property == tr("Closed"))
        additionalFormat += "%bl2";
    const OdString id = idText(object);
    if (id.isEmpty())
        return eNullObjectPointer;
    const OdString code = "\\AcObjProp.16.2 Object(%<\\_ObjId " + id + ">%)." + property +
                          joinFormat(CLuFieldStrGen::getFieldFormat(kind), additionalFormat);
    if (const OdResult coded = field->setFieldCode(code); coded != eOk)
        return coded;
    field->setData("ObjectPropertyId", object);
    if (const OdResult evaluated = field->evaluate(OdDbField::kOnDemand, database); evaluated != eOk)
        return evaluated;
    value = field->getFieldCode(OdDbField::kEvaluatedText);
    return eOk;
}

// Builds the field twice: first without the additional codes, to record the plain format in
// m_Options, then with those that suit the chosen row and type. The second field is the one that
// is shown and kept.
void CLuDlgField::updateEntityPreview()
{
    const QString format = getCurrentTextTable(m_ui->tvFormat);
    const QString property = getCurrentTextTable(m_ui->tvProperty);
    const OdDbEntityPtr& entity = m_SelectedEntity.entity();
    if (format.isEmpty() || property.isEmpty() || !entity)
        return;
    QString native = property;
    m_SelectedEntity.getPropertyUserNameToNativeName(native);
    const CLuFieldStrGen::EObject kind = GetFormatOfEntity(format, native);
    CLuVariant::_Type type = m_SelectedEntity.getType(native);
    const QString current = GetFieldValueOfEntityProperty(entity, native);
    // The same rule as in entityFormats: a ByLayer or ByBlock value counts as text, so numeric
    // codes such as a factor are filtered out.
    if (current.compare(tr("ByLayer"), Qt::CaseInsensitive) == 0 ||
        current.compare(tr("ByBlock"), Qt::CaseInsensitive) == 0)
        type = CLuVariant::kString;

    // The field without additional codes is what the additional format dialog starts from.
    OdString none;
    OdString value;
    int result = setFieldForEntity(m_pField, entity->objectId(), native, kind, none, value, m_database.get());
    if (result == eOk) {
        m_Options.m_strProperty = OdString(native);
        m_Options.m_strFormat = m_pField->getFormat();
        m_Options.m_strFieldCode = m_pField->getFieldCode(OdDbField::kRawCode);
        OdString additional = FilterAdditionalFormat(kind, type);
        // A field read back keeps what no choice writes, until a choice or its options change.
        if (readBackChoiceStands() && additionalFormatOfFlow() == m_EditedFormat) {
            using Codes = CLuDlgFieldOpFilename;
            additional = Codes::ExtractAdditionalFormat(additional + readBackCodesMissingFrom(additional)).getResult();
        }
        result = setFieldForEntity(m_pField, entity->objectId(), native, kind, additional, value, m_database.get());
    }
    // These members change only when both builds succeed. After a failure they still describe an
    // earlier field, and m_bAvailable is what tells the difference.
    if (result == eOk) {
        m_Options.m_eObject = kind;
        m_Options.m_eType = type;
        m_Options.m_pField = m_pField;
        m_Options.m_strValue = value;
    }
    m_Options.m_bAvailable = result == eOk;
    const QString shown = tr(value.toUtf8().constData());
    m_ui->lblPreview->setText(shown);
    m_ui->lblPreview->setToolTip(shown);
    enableOk(result == 0);
    // Runs after a failure too: m_pField is then the field of the last attempt, never null, as
    // setFieldForEntity creates it first.
    m_ui->lineFieldString->setPlainText("%<" + m_pField->getFieldCode(OdDbField::kExpandedCode) + ">%");
    fitFieldStringContentToBox();
}

// Additional formats

OdString CLuDlgField::joinFormat(OdString suffix, const OdString& additional)
{
    // Puts the additional codes inside the quotes of the format. With "%pr2" to add, \f "%lu2"
    // becomes \f "%lu2%pr2", and an empty suffix becomes \f "%pr2".
    if (additional.isEmpty())
        return suffix;
    if (suffix.isEmpty())
        suffix = " \\f \"";
    else
        suffix.chop(1);
    // A suffix that is not empty must end in its closing quote: that is the character just cut
    // off, and it is written again here after the codes.
    return suffix + additional + '"';
}

// Returns a reference that callers also write through. Formulas have their own string and the four
// other flows share one; for any other flow the string is emptied on each call, so nothing stored
// there lasts.
OdString& CLuDlgField::additionalFormatOfFlow()
{
    switch (m_Options.m_nFlow) {
    case eFlowFormula:
        return m_strAddFormatFormula;
    case eFlowObjectProperty:
    case eFlowBlockPlaceholder:
    case eFlowVariable:
    case eFlowSheetSet:
        return m_strAddFormatGeneral;
    default:
        m_strAddFormatNone.clear();
        return m_strAddFormatNone;
    }
}

// Keeps those stored codes that the value's type and the format kind can use. The stored text
// itself is not changed, so codes dropped for one row are there again when the user returns to
// another.
OdString CLuDlgField::FilterAdditionalFormat(CLuFieldStrGen::EObject kind, CLuVariant::_Type type)
{
    using Codes = CLuDlgFieldOpFilename;
    const Codes::sAddFormat stored = Codes::ExtractAdditionalFormat(additionalFormatOfFlow());
    // Copied because the parts read from the store are constant, while this text is handed over
    // for parsing.
    OdString zeroCode = stored.m_strZero;
    Codes::EZero zero = Codes::eZeroNone;
    Codes::ExtractZeroLeading(zeroCode, zero);

    Codes::sAddFormat kept;
    kept.m_strPreSuf = stored.m_strPreSuf;
    // The type decides on factor, separators, axis and prefix or suffix; the kind, in the second
    // switch, adds the precision and may remove the zero code.
    switch (type) {
    case CLuVariant::kNone:
        return {};
    case CLuVariant::kDouble:
    case CLuVariant::kAngle:
    case CLuVariant::kLineWeight:
        kept.m_strDecimal = stored.m_strDecimal;
        kept.m_strThousands = stored.m_strThousands;
        kept.m_strFactor = stored.m_strFactor;
        kept.m_strZero = stored.m_strZero;
        break;
    case CLuVariant::kInt:
        kept.m_strDecimal = stored.m_strDecimal;
        kept.m_strThousands = stored.m_strThousands;
        kept.m_strFactor = stored.m_strFactor;
        kept.m_strPreSuf.clear();
        break;
    case CLuVariant::kString:
    case CLuVariant::kColor:
    case CLuVariant::kObjectId:
    case CLuVariant::kScale:
        kept.m_strPreSuf.clear();
        break;
    case CLuVariant::kVector:
    case CLuVariant::kPoint:
        kept.m_strAxis = stored.m_strAxis;
        kept.m_strListSep = stored.m_strListSep;
        kept.m_strZero = stored.m_strZero;
        break;
    // The remaining types, a transparency for example, keep just the prefix and suffix at this
    // point.
    default:
        break;
    }
    // Zero suppression comes in two sorts, leading or trailing zeros and feet or inches, and each
    // group of kinds accepts one. An architectural length drops a stored leading and trailing
    // code.
    switch (kind) {
    case CLuFieldStrGen::eObjNone:
    case CLuFieldStrGen::eObjLengthNone:
    case CLuFieldStrGen::eObjLengthCurrent:
        if (zero != Codes::eZeroLeadingTrailing)
            kept.m_strZero.clear();
        break;
    case CLuFieldStrGen::eObjDecimal:
        kept.m_strPrecision = stored.m_strPrecision;
        if (zero != Codes::eZeroLeadingTrailing)
            kept.m_strZero.clear();
        break;
    case CLuFieldStrGen::eObjArchitectural:
    case CLuFieldStrGen::eObjEngineering:
    case CLuFieldStrGen::eObjFractional:
    case CLuFieldStrGen::eObjScientific:
        kept.m_strPrecision = stored.m_strPrecision;
        if (zero != Codes::eZeroFeetInches)
            kept.m_strZero.clear();
        break;
    // Other kinds, angles and lineweights among them, take no precision and leave the zero code as
    // the type decided.
    default:
        break;
    }
    return kept.getResult();
}

// Adds the square feet factor and suffix when an area is shown in architectural or engineering
// units, and takes them out again when the row or property changes. It edits the stored codes, so
// the options dialog shows them as well.
void CLuDlgField::applyAreaConversion(const QString& property, const QString& format)
{
    OdString& stored = additionalFormatOfFlow();
    CLuDlgFieldOpFilename::sAddFormat codes = CLuDlgFieldOpFilename::ExtractAdditionalFormat(stored);
    const bool pair = codes.m_strFactor == kSquareInchesToFeet && codes.m_strPreSuf == kSquareFeet;
    if (property == tr("Area")) {
        if (format == tr("Architectural") || format == tr("Engineering")) {
            // Both must be empty: a factor, prefix or suffix already stored takes precedence over
            // the conversion.
            if (codes.m_strFactor.isEmpty() && codes.m_strPreSuf.isEmpty() &&
                m_Options.m_nFlow == eFlowObjectProperty) {
                codes.m_strFactor = kSquareInchesToFeet;
                codes.m_strPreSuf = kSquareFeet;
            }
        } else {
            // The two codes are tested one by one, so a suffix the user has changed stays even
            // when the factor goes.
            if (codes.m_strFactor == kSquareInchesToFeet)
                codes.m_strFactor.clear();
            if (codes.m_strPreSuf == kSquareFeet)
                codes.m_strPreSuf.clear();
        }
    } else if (pair) {
        // For another property they go only as a pair, since one of them alone may have been
        // entered for that property.
        codes.m_strFactor.clear();
        codes.m_strPreSuf.clear();
    } else {
        // Leaves the text exactly as it is, without writing it anew in the order below.
        // updateEntityPreview compares it with m_EditedFormat to see whether the options have
        // changed.
        return;
    }
    stored = codes.m_strPreSuf + codes.m_strFactor + codes.m_strDecimal + codes.m_strThousands + codes.m_strPrecision +
             codes.m_strZero + codes.m_strAxis + codes.m_strListSep;
}

void CLuDlgField::SlotOptionsClicked()
{
    if (!m_Options.m_bAvailable)
        return;
    CLuDlgFieldOpFilename options(this);
    // The dialog works on a copy of the current flow's codes, which go back to the store only when
    // it is accepted.
    m_Options.m_strAddFormat = additionalFormatOfFlow();
    if (!options.set(m_Options))
        return;
    if (options.exec() == QDialog::Accepted) {
        m_Options = options.get();
        additionalFormatOfFlow() = m_Options.m_strAddFormat;
        // From now on the formula's format is built from the chosen row and these options.
        m_EditedFormulaSuffix.clear();
    }
    // Done after a cancel too, so the preview is built again from whatever is stored.
    refreshCurrentFlow();
}

// An object field read back

bool CLuDlgField::readObjectField(QString& property, QString& format)
{
    const OdDbObjectId object = m_pField->getObjectData("ObjectPropertyId");
    const OdDbEntityPtr entity = object.isValid() ? OdDbEntity::cast(object.openObject()) : OdDbEntityPtr();
    if (!entity) {
        // Reported as success with an empty property: SetupEditMode must go on to the place where
        // it shows the warning for an erased entity, and false would end it before that.
        m_ErasedEntityState = 1;
        return true;
    }
    m_SelectedEntity.setEntity(entity);
    // The property follows the object's part of the code: "Object(...).Name \f ..." .
    static const QRegularExpression kProperty(R"(^\\AcObjProp(?:\.16\.2)? Object\([^)]*\)\.([^ ]+))");
    // From \AcObjProp.16.2 Object(%<\_ObjId 31>%).Length \f "%lu2" this takes "Length": the name
    // ends at the first blank. A code of another form gives an empty name.
    property = kProperty.match(m_EditedFieldCode).captured(1);
    const OdString stored = m_pField->getFormat();
    format = stored.isEmpty() ? tr("(none)") : GetTableFormat(stored);
    // Both rows that show an area in square feet write the same code: either builds it again.
    if (property == QLatin1String("Area") && format == tr("Decimal") && stored.contains(QLatin1String(kSquareFeet)) &&
        stored.contains(QLatin1String(kSquareInchesToFeet)))
        format = tr("Architectural");
    // Without a property no row can be chosen, and false makes SetupEditMode stop with
    // m_EditResult still false.
    return !property.isEmpty();
}
