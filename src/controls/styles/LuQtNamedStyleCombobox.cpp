/*
 * Fills a combo box with the named styles of one kind in a drawing and writes the user's choice
 * back. Five constant records of flags and function pointers hold what differs between the kinds,
 * and the base class calls through them. A change in the drawing just marks the list invalid, and
 * Update later rebuilds it, picks the current row and renews the held id. A choice runs the other
 * way: on_item_activated calls applyStyle, which resolves the row's name to an id and writes it,
 * and then Update refills the list. The index-change signal leads into that same path, so filling
 * must run with signals blocked.
 */
#include "controls/styles/LuQtNamedStyleCombobox.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "controls/LuControlIcons.h"
#include "controls/LuModelessOperation.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbDictionaryIterator.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/data/OdDbMLeader.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDbLeader.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/OdRxClass.h"

/// What one kind of named style is to its box.
struct CLuNamedStyleKind {
    // The records below are initialised by position, so a field added or moved here must be added
    // or moved in all five of them.
    const char* toolTip;
    // Compared with the name that headerSysVarChanged receives; `variable` is the same setting in
    // the form that applyStyle writes.
    const char* variableName;
    OdVariable<OdDbObjectId> variable;
    const char* modelessKey;
    /// The table, or the key of the dictionary below the named objects, that holds the styles.
    OdDb::Table table;
    // Null for the kinds kept in a symbol table. When set it takes precedence, and `table` holds
    // Block merely as a filler that matches neither the text nor the dimension test on it.
    const char* dictionary;
    bool hasIcons;
    bool hasRowTips;
    /// Text and multileader boxes wait until they are shown, and list no nameless style.
    bool onlyWhenVisible;
    // Sorts the rows by their text after filling, instead of leaving them in the container's
    // order.
    bool sorted;
    /// The style that an entity carries; nullopt for an entity of another class.
    std::optional<OdDbObjectId> (*carried)(const OdDbEntity& entity);
    /// Gives an entity the style; false for one of another class.
    void (*apply)(OdDbEntity& entity, OdDbObjectId style, const OdDbObject& record);
    /// The drawing's current style of this kind as the box shows it, read without writing.
    OdDbObjectId (*current)(const CLuDatabase& database);
    /// The standard style that a drawing may lack, offered as a row that makes it when chosen; null for none.
    const char* standardName;
    // Must stay false for a kind without `makeStandard`, since applyStyle calls that pointer on
    // the strength of this answer.
    bool (*lacksStandard)(const CLuDatabase& database);
    /// Makes the standard style, makes it current and gives its id.
    OdDbObjectId (*makeStandard)(CLuDatabase& database);
    /// The multiline box only shows the style of selected objects, and cannot be used meanwhile.
    bool disabledWithSelection;
    /// The name that a row shows.
    QString (*rowText)(const OdString& name);
};

namespace {

/// The name of the style that a row stands for, which the row may show otherwise.
constexpr int kNameRole = Qt::UserRole + 1;
/// The row stands for the standard style that the drawing lacks, which choosing it makes.
constexpr int kMadeOnChoiceRole = Qt::UserRole + 2;

QString asStored(const OdString& name)
{
    return name;
}

// Text styles

std::optional<OdDbObjectId> textStyleCarried(const OdDbEntity& entity)
{
    // The order of the tests does not matter for the two text classes, but the shared base of
    // dimensions and leaders comes last because it needs a second check.
    if (const auto* text = OdDbText::cast(&entity).get())
        return text->textStyle();
    if (const auto* text = OdDbMText::cast(&entity).get())
        return text->textStyle();
    // A dimension or leader answers with the text style in its dimension variables. The class test
    // after the cast leaves out any other entity that has such variables.
    if (const auto* styled = dynamic_cast<const OdDbDimStyledEntity*>(&entity);
        styled && (OdDbDimension::cast(&entity) || OdDbLeader::cast(&entity)))
        return styled->dimtxsty();
    return std::nullopt;
}

// `record` must be the opened text style that `style` names: the cast below is not checked. The
// other kinds ignore this argument.
void applyTextStyle(OdDbEntity& entity, OdDbObjectId style, const OdDbObject& record)
{
    const auto& textStyle = static_cast<const OdDbTextStyleTableRecord&>(record);
    if (auto* text = OdDbText::cast(&entity).get()) {
        text->setTextStyle(style);
        CLuObjectAnnotationContext::UpdateTextFromTextStyle(OdDbEntityPtr(text));
        // Single-line text has its own slant, mirroring and width factor, so the style's values
        // are written onto it. Multiline text gets just the style and the update.
        text->setOblique(textStyle.obliquingAngle());
        // The mirror calls name the direction that is flipped: upside-down text is flipped along
        // Y, and backwards text along X.
        text->mirrorInY(textStyle.isUpsideDown());
        text->mirrorInX(textStyle.isBackwards());
        text->setWidthFactor(textStyle.xScale());
    } else if (auto* text = OdDbMText::cast(&entity).get()) {
        text->setTextStyle(style);
        CLuObjectAnnotationContext::UpdateTextFromTextStyle(OdDbEntityPtr(text));
    } else if (auto* styled = dynamic_cast<OdDbDimStyledEntity*>(&entity);
               styled && (OdDbDimension::cast(&entity) || OdDbLeader::cast(&entity))) {
        // This changes the dimension's own text style variable and leaves its dimension style as
        // it was.
        styled->setDimtxsty(style);
    }
}

// Falls back to the standard text style when the variable is null, and does so without setting the
// variable.
OdDbObjectId currentTextStyle(const CLuDatabase& database)
{
    const OdDbObjectId current = database.get(OdVar::TEXTSTYLE);
    return current ? current : database.getTextStyleStandardId();
}

// Dimension styles

std::optional<OdDbObjectId> dimensionStyleCarried(const OdDbEntity& entity)
{
    if (const auto* dimension = OdDbDimension::cast(&entity).get())
        return dimension->dimensionStyle();
    if (const auto* leader = OdDbLeader::cast(&entity).get())
        return leader->dimensionStyle();
    return std::nullopt;
}

void applyDimensionStyle(OdDbEntity& entity, OdDbObjectId style, const OdDbObject&)
{
    if (OdDbDimension::cast(&entity) || OdDbLeader::cast(&entity)) {
        // The reference cast would throw for an object of another type, so it stands behind the
        // class test.
        auto& styled = dynamic_cast<OdDbDimStyledEntity&>(entity);
        styled.setDimensionStyle(style);
        // Setting the style id alone would leave the entity's own dimension variables as they
        // were; this loads the style's values into them as well.
        styled.setDimstyleData(style);
    }
}

OdDbObjectId currentDimensionStyle(const CLuDatabase& database)
{
    const OdDbObjectId current = database.get(OdVar::DIMSTYLE);
    return current ? current : database.getDimStyleStandardId();
}

// Multileader styles

std::optional<OdDbObjectId> mleaderStyleCarried(const OdDbEntity& entity)
{
    if (const auto* mleader = OdDbMLeader::cast(&entity).get())
        return mleader->settings().style;
    return std::nullopt;
}

void applyMleaderStyle(OdDbEntity& entity, OdDbObjectId style, const OdDbObject&)
{
    if (auto* mleader = OdDbMLeader::cast(&entity).get()) {
        // The settings are a copy, so the new style takes effect only through setSettings. The
        // copy also carries the other settings over unchanged.
        OdDbMLeader::Settings settings = mleader->settings();
        settings.style = style;
        mleader->setSettings(settings);
        // Works from the multileader's id, so it has to follow the call that stores the new style.
        CLuObjectAnnotationContext::SetAnnotativeByStyle(mleader->objectId());
    }
}

// May be null: unlike text and dimension styles, no standard style stands in for a missing one.
OdDbObjectId currentMleaderStyle(const CLuDatabase& database)
{
    return database.get(OdVar::CMLEADERSTYLE);
}

// For kinds that offer no standard style to be made. It also keeps their null `makeStandard` from
// being called.
bool lacksNothing(const CLuDatabase&)
{
    return false;
}

// Table styles

std::optional<OdDbObjectId> tableStyleCarried(const OdDbEntity& entity)
{
    if (const auto* table = OdDbTable::cast(&entity).get())
        return table->tableStyle();
    return std::nullopt;
}

void applyTableStyle(OdDbEntity& entity, OdDbObjectId style, const OdDbObject&)
{
    if (auto* table = OdDbTable::cast(&entity).get())
        table->setTableStyle(style);
}

// Multiline styles: no entity of the SDK carries one.

std::optional<OdDbObjectId> noStyleCarried(const OdDbEntity&)
{
    return std::nullopt;
}

// Fills the slot in the multiline record. As noStyleCarried never reports a style, a multiline
// choice always goes to the drawing's variable and not to entities.
void applyNothing(OdDbEntity&, OdDbObjectId, const OdDbObject&) {}

// Passing false asks for the dictionary without creating it, so a drawing that has none yields
// null and stays unchanged. Callers must test the result.
OdDbDictionaryPtr styleDictionary(const CLuDatabase& database, const char* key)
{
    return database.getDictionaryId(key, false).openAs<OdDbDictionary>();
}

// Without a current style the first entry of the dictionary is shown, whatever its name. The
// result is null when the dictionary is missing or empty.
OdDbObjectId currentTableStyle(const CLuDatabase& database)
{
    if (const OdDbObjectId current = database.get(OdVar::CTABLESTYLE))
        return current;
    const OdDbDictionaryPtr styles = styleDictionary(database, "ACAD_TABLESTYLE");
    const auto entries = styles ? styles->entries() : std::vector<OdDbDictionary::Entry>();
    return entries.empty() ? OdDbObjectId() : entries.front().object.id();
}

bool lacksTableStyle(const CLuDatabase& database)
{
    return OdDbTableStyle::drawingHasNone(database);
}

OdDbObjectId makeTableStyle(CLuDatabase& database)
{
    return OdDbTableStyle::addStandard(database);
}

OdDbObjectId currentMlineStyle(const CLuDatabase& database)
{
    if (const OdDbObjectId current = database.get(OdVar::CMLSTYLE))
        return current;
    const OdDbDictionaryPtr styles = styleDictionary(database, "ACAD_MLINESTYLE");
    return styles ? styles->getAt(QStringLiteral("STANDARD")) : OdDbObjectId();
}

// A missing dictionary counts as lacking the style too; makeMlineStyle creates both.
bool lacksMlineStyle(const CLuDatabase& database)
{
    const OdDbDictionaryPtr styles = styleDictionary(database, "ACAD_MLINESTYLE");
    return !styles || !styles->has(QStringLiteral("STANDARD"));
}

OdDbObjectId makeMlineStyle(CLuDatabase& database)
{
    const OdDbMlineStylePtr standard = OdDbMlineStyle::createObject();
    // Gives the new object its default contents before it enters the dictionary.
    standard->initMlineStyle();
    // True creates the dictionary where the drawing has none, unlike the lookups that only read.
    // It is opened for writing because setAt changes it.
    const auto styles = database.getDictionaryId("ACAD_MLINESTYLE", true).openAs<OdDbDictionary>(OdDb::kForWrite);
    const OdDbObjectId id = styles->setAt(QStringLiteral("STANDARD"), standard);
    database.set(OdVar::CMLSTYLE, id);
    return id;
}

// The comparison ignores case: "STANDARD" and "standard" both show as "Standard", while "Walls"
// shows as it is. The stored name stays in kNameRole, so looking up the style still works.
QString mlineRowText(const OdString& name)
{
    return name.iCompare(QStringLiteral("STANDARD")) == 0 ? QStringLiteral("Standard") : QString(name);
}

// clang-format off
const CLuNamedStyleKind kTextStyles{
    QT_TRANSLATE_NOOP("CLuQtTextStyleCombobox", "Text Style Control"), "TEXTSTYLE", OdVar::TEXTSTYLE,
    "TEXTSTYLE_VALUE", OdDb::Table::TextStyle, nullptr, true, true, true, false,
    textStyleCarried, applyTextStyle, currentTextStyle, nullptr, lacksNothing, nullptr,
    false, asStored};
// The one sorted kind. It does not wait to be shown, so a nameless dimension style is listed as
// well.
const CLuNamedStyleKind kDimensionStyles{
    QT_TRANSLATE_NOOP("CLuQtDimStyleCombobox", "Dimension Style Control"), "DIMSTYLE", OdVar::DIMSTYLE,
    "DIMSTYLE_VALUE", OdDb::Table::DimStyle, nullptr, true, false, false, true,
    dimensionStyleCarried, applyDimensionStyle, currentDimensionStyle, nullptr, lacksNothing, nullptr,
    false, asStored};
const CLuNamedStyleKind kMleaderStyles{
    QT_TRANSLATE_NOOP("CLuQtMleaderStyleCombobox", "Multileader Style Control"), "CMLEADERSTYLE",
    OdVar::CMLEADERSTYLE, "MLEADERSTYLE_VALUE", OdDb::Table::Block, "ACAD_MLEADERSTYLE", true, true, true, false,
    mleaderStyleCarried, applyMleaderStyle, currentMleaderStyle, nullptr, lacksNothing, nullptr,
    false, asStored};
// The standard name, the test for its absence and the function that makes it belong together: a
// name without the other two would offer a row that cannot be carried out.
const CLuNamedStyleKind kTableStyles{
    QT_TRANSLATE_NOOP("CLuQtTableStyleCombobox", "Table Style Control"), "CTABLESTYLE", OdVar::CTABLESTYLE,
    "TABLESTYLE_VALUE", OdDb::Table::Block, "ACAD_TABLESTYLE", false, false, false, false,
    tableStyleCarried, applyTableStyle, currentTableStyle, "Standard", lacksTableStyle, makeTableStyle,
    false, asStored};
// The standard name is the dictionary key in capitals; mlineRowText turns it into "Standard" for
// display.
const CLuNamedStyleKind kMlineStyles{
    QT_TRANSLATE_NOOP("CLuQtRichLineStyleCombobox", "RichLine Style Control"), "CMLSTYLE", OdVar::CMLSTYLE,
    "RICHLINESTYLE_VALUE", OdDb::Table::Block, "ACAD_MLINESTYLE", false, false, false, false,
    noStyleCarried, applyNothing, currentMlineStyle, "STANDARD", lacksMlineStyle, makeMlineStyle,
    true, mlineRowText};
// clang-format on

/// The styles of the kind in the container's order: a table's own, or a dictionary's by name.
std::vector<std::pair<OdString, OdDbObjectId>> stylesOf(const CLuDatabase& database, const CLuNamedStyleKind& kind)
{
    std::vector<std::pair<OdString, OdDbObjectId>> styles;
    // A missing dictionary or table gives an empty list, not an error, so callers need no check of
    // their own.
    if (kind.dictionary) {
        const auto dictionary = database.getDictionaryId(kind.dictionary, false).openAs<OdDbDictionary>();
        for (auto entries = dictionary ? dictionary->newIterator() : nullptr; entries && !entries->done();
             entries->next())
            styles.emplace_back(entries->name(), entries->objectId());
        return styles;
    }
    const auto table = database.getTableId(kind.table).openAs<OdDbSymbolTable>();
    for (auto records = table ? table->newIterator() : nullptr; records && !records->done(); records->step()) {
        // A record that cannot be opened is left out of the list.
        if (const OdDbSymbolTableRecordPtr record = records->getRecord())
            styles.emplace_back(record->getName(), record->objectId());
    }
    return styles;
}

/// Whether an object is one of the styles of the kind, or their container.
bool isStyleOrContainer(const OdDbObject& object, const CLuNamedStyleKind& kind)
{
    const OdDbDatabase* database = object.database();
    // An entity is neither: so a move of many entities passes by without looking up the container for each.
    if (!database || object.isKindOf(OdDbEntity::desc()))
        return false;
    if (kind.dictionary) {
        const OdDbObjectId container = database->getDictionaryId(kind.dictionary, false);
        // Testing `container` first keeps the null id of a missing dictionary from matching an
        // object that has no owner.
        return object.objectId() == container || (container && object.ownerId() == container);
    }
    const OdDbObjectId table = database->getTableId(kind.table);
    return object.objectId() == table || object.ownerId() == table;
}

} // namespace

CLuQtNamedStyleCombobox::CLuQtNamedStyleCombobox(QWidget* parent, CLuDatabase* database, bool currentSetting,
                                                 const CLuNamedStyleKind& kind)
    : CLuDrawingComboBox(parent, database, currentSetting), m_kind(kind)
{
    // Kinds without icons leave both members null, and addStyleRow then adds rows of plain text.
    if (m_kind.hasIcons) {
        m_annotativeIcon = CLuControlIcons::icon(CLuControlIcons::kAnnotativeStyle);
        m_plainIcon = CLuControlIcons::icon(CLuControlIcons::kPlainStyle);
    }
    // This signal also fires when code changes the index, so Update blocks signals; otherwise
    // refilling the list would apply a style to the drawing.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuQtNamedStyleCombobox::on_item_activated);
    // The row of a standard style still to be made may be the only one, and so current before it is chosen.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // When a choice changes the index, the connection above has run first. Once it has made
        // the style, the refilled list no longer carries this mark, and the style is not made a
        // second time.
        if (index == currentIndex() && itemData(index, kMadeOnChoiceRole).toBool())
            on_item_activated(index);
    });
    setToolTip(tr(m_kind.toolTip));
}

OdDbObjectId CLuQtNamedStyleCombobox::OnGetActive()
{
    const CLuDatabase* database = GetLuDatabase();
    if (!database)
        return {};
    // In a dialog the answer is the held id, which is why Update asks for it before clearing that
    // member.
    return m_selectionOnly ? m_heldId : m_kind.current(*database);
}

// Selects no row by itself: the next Update takes the id as the style to show, and drops it if the
// drawing does not list it.
void CLuQtNamedStyleCombobox::setCurrentValue(OdDbObjectId style)
{
    m_heldId = style;
    Invalidate();
}

// One carrier is enough: with a line and a text selected, the text box acts on the selection. Ids
// that do not open as entities count as carrying nothing.
bool CLuQtNamedStyleCombobox::selectionCarriesStyles()
{
    const OdDbObjectIdArray& ids = GetIdArray();
    return std::ranges::any_of(ids, [this](const OdDbObjectId& id) {
        const auto entity = id.openAs<OdDbEntity>();
        return entity && m_kind.carried(*entity);
    });
}

CLuQtNamedStyleCombobox::Shown CLuQtNamedStyleCombobox::shownValue(OdDbObjectId current)
{
    Shown shown{current};
    // Objects of which none has a style of this kind (lines and circles for text styles) leave the box showing, and
    // setting, the drawing's current style. A drawing without a current style of the kind (one made here has no
    // multileader style) still shows the style of the objects selected.
    if (m_selectionOnly || !selectionCarriesStyles())
        return shown;
    const OdDbObjectIdArray& ids = GetIdArray();
    for (int position = 0; position < ids.size(); ++position) {
        const auto entity = ids[position].openAs<OdDbEntity>();
        if (!entity)
            continue;
        const std::optional<OdDbObjectId> carried = m_kind.carried(*entity);
        // The first object sets the style and the others are compared with it. Styles A, A give A;
        // A, B vary. A text with style A and a line also vary, in either order, because the line
        // carries none.
        if (position == 0 && carried) {
            shown.style = *carried;
        } else if (!carried || *carried != shown.style) {
            shown.varies = true;
            break;
        }
    }
    return shown;
}

// The new row is addressed as the last one, so this must run before any sorting. `style` may be
// null for a standard style not yet made; the kinds that have such a row use no icons, so a null
// id is not asked whether it is annotative.
void CLuQtNamedStyleCombobox::addStyleRow(OdDbObjectId style, const OdString& name)
{
    const QString text = m_kind.rowText(name);
    if (m_kind.hasIcons)
        addItem(CLuObjectAnnotationContext::IsAnnotative(style) ? m_annotativeIcon : m_plainIcon, text);
    else
        addItem(text);
    const int row = count() - 1;
    // findStyle looks the style up by this name and not by the visible text, which may differ.
    setItemData(row, QString(name), kNameRole);
    if (m_kind.table == OdDb::Table::DimStyle)
        setItemData(row, QString(name), Qt::UserRole);
    if (m_kind.hasRowTips)
        setItemData(row, text, Qt::ToolTipRole);
}

void CLuQtNamedStyleCombobox::Update()
{
    // A hidden box returns before m_invalid is reset, so an invalid list stays marked as such.
    if (m_kind.onlyWhenVisible && !isVisible())
        return;
    // Read before the list is cleared, as clearing loses the index. Boxes that wait to be shown
    // fall back to the first row instead.
    const int fallback = m_kind.onlyWhenVisible ? 0 : std::max(currentIndex(), 0);
    {
        // Clearing changes the index to -1, which would otherwise run on_item_activated.
        const CLuBlockedSignals blocked(this);
        clear();
    }
    CLuDatabase* database = GetLuDatabase();
    if (!database)
        return;
    if (m_kind.disabledWithSelection)
        setEnabled(GetIdArray().empty());

    // Has to come before m_heldId is reset below, since in a dialog the held id is the very style
    // to show.
    const Shown shown = shownValue(OnGetActive());
    const CLuBlockedSignals blocked(this);
    int found = -1;
    // Set again only if the style is found in the list, so an id that the drawing no longer holds
    // is dropped here.
    m_heldId = {};
    for (const auto& [name, style] : stylesOf(*database, m_kind)) {
        if (m_kind.onlyWhenVisible && name.isEmpty())
            continue;
        addStyleRow(style, name);
        if (style == shown.style) {
            found = count() - 1;
            m_heldId = style;
        }
    }
    // Showing the list writes nothing: a standard style that the drawing lacks is made only when it is chosen.
    if (m_kind.standardName && m_kind.lacksStandard(*database)) {
        addStyleRow({}, QString::fromLatin1(m_kind.standardName));
        setItemData(count() - 1, true, kMadeOnChoiceRole);
        // The row becomes current only when there is no style to show at all; a style that is
        // known but not listed leaves the choice to the fallback.
        if (!shown.style && found < 0)
            found = count() - 1;
    }
    if (shown.varies) {
        addItem(GetVARIESString());
        if (m_kind.hasRowTips)
            setItemData(count() - 1, GetVARIESString(), Qt::ToolTipRole);
        // Takes precedence over the row found above, which stands for the first object's style
        // alone.
        found = count() - 1;
    }
    // Without a match the former row number is kept if it still exists: 3 stays 3 in a list of
    // five, but gives no row in a list of two. Sorting afterwards keeps the selection, because the
    // combo box tracks its current item by a persistent index that moves with it.
    setCurrentIndex(found >= 0 ? found : (fallback < count() ? fallback : -1));
    if (m_kind.sorted)
        model()->sort(0, Qt::AscendingOrder);
    m_invalid = false;
}

void CLuQtNamedStyleCombobox::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
    if (name == QLatin1String(m_kind.variableName))
        Invalidate();
}

void CLuQtNamedStyleCombobox::objectModified(const OdDbDatabase* database, const OdDbObject* object)
{
    // A box already marked invalid will be refilled anyway, so the container need not be looked up
    // for each modified object.
    if (!IsValid())
        return;
    // The base class handler may itself invalidate the box, hence the second validity test below.
    if (m_kind.table == OdDb::Table::TextStyle)
        CLuUIControl::objectModified(database, object);
    if (IsValid() && isStyleOrContainer(*object, m_kind))
        Invalidate();
}

void CLuQtNamedStyleCombobox::DatabaseDetached(CLuDocument* document, CLuDatabase* database)
{
    CLuDrawingComboBox::DatabaseDetached(document, database);
    if (database && m_heldId.database() == database)
        m_heldId = {};
}

OdDbObjectId CLuQtNamedStyleCombobox::findStyle() const
{
    // The database getter is not const, so constness is cast away for this call.
    const CLuDatabase* database = const_cast<CLuQtNamedStyleCombobox*>(this)->GetLuDatabase();
    if (database && currentIndex() >= 0) {
        // Names are looked up in the drawing afresh, so a style removed since the list was filled
        // is not matched. A multiline row shown as "Standard" is found through its stored name,
        // "STANDARD".
        const QString name = itemData(currentIndex(), kNameRole).toString();
        for (const auto& [styleName, style] : stylesOf(*database, m_kind)) {
            if (!name.isEmpty() && QString(styleName) == name)
                return style;
        }
    }
    return m_heldId && m_heldId.isValid() ? m_heldId : OdDbObjectId();
}

void CLuQtNamedStyleCombobox::applyStyle()
{
    CLuDatabase* database = GetLuDatabase();
    const bool makesStandard = currentIndex() >= 0 && itemData(currentIndex(), kMadeOnChoiceRole).toBool();
    // Asks the drawing again, as it may have gained the style since the list was filled. In that
    // case the row is treated like any other and found by its name.
    if (makesStandard && database && !m_selectionOnly && m_kind.lacksStandard(*database)) {
        const CLuControlTransaction transaction(database);
        m_heldId = m_kind.makeStandard(*database);
        // makeStandard has already made the style current, so the variable is not written here.
        return;
    }
    const OdDbObjectId style = findStyle();
    if (!style)
        return;
    // In a dialog the choice ends here: nothing is written to the drawing, and the owner reads the
    // kept style.
    if (m_selectionOnly) {
        m_heldId = style;
        return;
    }
    if (!database)
        return;
    const OdDbObjectPtr record = style.openObject();
    {
        // One transaction spans the whole choice, so that changes to many objects belong together.
        // It ends with this block.
        const CLuControlTransaction transaction(database);
        const OdDbObjectIdArray& ids = GetIdArray();
        // The same test decides what shownValue displays, so the box writes to the place it reads
        // from. With only circles selected, a text style becomes the current one.
        if (!selectionCarriesStyles()) {
            database->set(m_kind.variable, style);
            // A dimension style made current brings its settings, which new dimensions would otherwise override.
            if (const auto dimensionStyle = OdDbDimStyleTableRecord::cast(record))
                database->setDimstyleData(dimensionStyle);
        } else {
            for (const OdDbObjectId id : ids) {
                // Entities of another class in a mixed selection are opened too, but the kind's
                // apply function leaves them as they are.
                if (const auto entity = id.openAs<OdDbEntity>(OdDb::kForWrite))
                    m_kind.apply(*entity, style, *record);
            }
        }
    }
    m_heldId = style;
}

// The index is ignored because applyStyle reads the current row itself.
void CLuQtNamedStyleCombobox::on_item_activated(int)
{
    {
        // The inner block ends the operation before the list is refilled.
        const CLuModelessOperation operation(m_kind.modelessKey);
        ValueModified();
        applyStyle();
    }
    // Refilling turns the row of a standard style just made into an ordinary one, and removes the
    // row for varying styles once the objects agree.
    if (!m_kind.onlyWhenVisible || isVisible())
        Update();
}

// The five kinds

template <class Style>
OdSmartPtr<Style> openStyle(OdDbObjectId id)
{
    // Gives null when the id names an object of another class.
    return id.openAs<Style>();
}

CLuQtTextStyleCombobox::CLuQtTextStyleCombobox(QWidget* parent, CLuDatabase* database, bool currentSetting)
    : CLuQtNamedStyleCombobox(parent, database, currentSetting, kTextStyles)
{}

OdDbTextStyleTableRecordPtr CLuQtTextStyleCombobox::getTextStyleTableRecord() const
{
    return openStyle<OdDbTextStyleTableRecord>(findStyle());
}

CLuQtDimStyleCombobox::CLuQtDimStyleCombobox(QWidget* parent, CLuDatabase* database, bool currentSetting)
    : CLuQtNamedStyleCombobox(parent, database, currentSetting, kDimensionStyles)
{}

OdDbDimStyleTableRecordPtr CLuQtDimStyleCombobox::getDimStyleTableRecord() const
{
    return openStyle<OdDbDimStyleTableRecord>(findStyle());
}

CLuQtMleaderStyleCombobox::CLuQtMleaderStyleCombobox(QWidget* parent, CLuDatabase* database, bool currentSetting)
    : CLuQtNamedStyleCombobox(parent, database, currentSetting, kMleaderStyles)
{}

OdDbMLeaderStylePtr CLuQtMleaderStyleCombobox::getMleaderStyle() const
{
    return openStyle<OdDbMLeaderStyle>(findStyle());
}

CLuQtTableStyleCombobox::CLuQtTableStyleCombobox(QWidget* parent, CLuDatabase* database, bool currentSetting)
    : CLuQtNamedStyleCombobox(parent, database, currentSetting, kTableStyles)
{}

OdDbTableStylePtr CLuQtTableStyleCombobox::getTableStyle() const
{
    return openStyle<OdDbTableStyle>(findStyle());
}

CLuQtRichLineStyleCombobox::CLuQtRichLineStyleCombobox(QWidget* parent, CLuDatabase* database, bool currentSetting)
    : CLuQtNamedStyleCombobox(parent, database, currentSetting, kMlineStyles)
{}

// While the current row is a standard style still to be made, its name is not in the drawing, so
// findStyle has no id to give unless one is held.
OdDbMlineStylePtr CLuQtRichLineStyleCombobox::getRichLineStyle() const
{
    return openStyle<OdDbMlineStyle>(findStyle());
}
