/*
 * Runs the text style dialog on edited records, which reach the styles of the drawing on OK,
 * inside one transaction. A list row and its index in m_textStyles are the same number, so a
 * deleted style is marked and hidden, not removed. The controls show the style at m_nSelected, and
 * m_shown holds what they showed when last loaded or saved. saveCurrentTextStyle writes the
 * differences from m_shown into the edited record and has to run before loadTextStyle fills the
 * controls for another row. The preview is drawn in a scratch drawing that is made anew each time.
 */
#include "dialogs/textstyles/LuDlgTextStyle.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/fonts/LuTTFDatabase.h"
#include "kernel/services/LuFonts.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "kernel/units/LuStyleNames.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGeBoundBlock3d.h"
#include "sdk/runtime/OdError.h"
#include "sdk/text/OdFont.h"
#include "sdk/text/OdGiTextStyle.h"
#include "ui_LuDlgTextStyle.h"

#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr QSize kItemSize(100, 20);

// The part after the last separator, for looking a font up by its bare file name. A name without a
// folder comes back unchanged.
QString fileNamePart(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

// The connections written out here come last, so that none of them fires while the first style is
// loaded. The slots connected by name are live from setupUi on.
CLuDlgTextStyle::CLuDlgTextStyle(OdSmartPtr<CLuDatabase> db, CLuUserIO* userIO, QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuDlgTextStyle>()), m_pDb(std::move(db))
{
    // Builds the form and connects the slots named after its parts.
    m_form->setupUi(this);
    m_form->comboTTFontName->loadFonts(true, false);
    // The boxes take their units before they show a style, so that what they show is what they hold.
    setUpSpinBoxes(userIO);

    loadTextStyleTable();
    populateTextStyleList();
    // Taken once the list is filled, so the defaults are the values of the style shown first.
    m_form->sbWidthFactor->setDefaultValue(m_form->sbWidthFactor->value());
    m_form->sbObliqueAngle->setDefaultValue(m_form->sbObliqueAngle->value());

    connect(m_form->btnAddTextStyle, &QToolButton::clicked, this, &CLuDlgTextStyle::newTextStyle);
    connect(m_form->btnDeleteTextStyle, &QToolButton::clicked, this, &CLuDlgTextStyle::deleteCurrentTextStyle);
    connect(m_form->btnSetCurrentTextStyle, &QToolButton::clicked, this, &CLuDlgTextStyle::setCurrentTextStyle);
    // Connected to the model and not to the list, so the handler has to block list->model() when
    // it sets a text itself.
    connect(m_form->listTextStyles->model(), &QAbstractItemModel::dataChanged, this,
            &CLuDlgTextStyle::listTextStyles_itemChanged);
    // OK goes to saveAndClose and not to accept, so that the dialog can stay open when saving
    // fails.
    connect(m_form->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &CLuDlgTextStyle::saveAndClose);
    connect(m_form->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    connect(m_form->buttonBox, &QDialogButtonBox::helpRequested, this, &CLuDialog::Help);
    connect(m_form->comboTTFontName, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLuDlgTextStyle::onFontComboIndexChanged);
    // Unlike toggled, clicked is not emitted by setChecked, so loading a style does not set off a
    // preview through these boxes.
    for (QCheckBox* box : {m_form->cbBackwards, m_form->cbUpsideDown, m_form->cbVertical})
        connect(box, &QCheckBox::clicked, this, qOverload<>(&CLuDlgTextStyle::updatePreview));
    for (CLuQtUnitSpinBox* box : {m_form->sbTTFontHeight, m_form->sbWidthFactor, m_form->sbObliqueAngle})
        connect(box, &CLuQtUnitSpinBox::luValueChanged, this, qOverload<>(&CLuDlgTextStyle::updatePreview));
    connect(m_form->editPreviewText, &QLineEdit::textEdited, this, qOverload<>(&CLuDlgTextStyle::updatePreview));
}

CLuDlgTextStyle::~CLuDlgTextStyle() = default;

// The styles and the list

void CLuDlgTextStyle::loadTextStyleTable()
{
    const auto table = m_pDb->getTextStyleTableId().openAs<OdDbSymbolTable>();
    const OdDbObjectId standard = m_pDb->getTextStyleStandardId();
    OdDbObjectId current = m_pDb->get(OdVar::TEXTSTYLE);
    // A current style that cannot be opened or is erased is replaced by Standard. This is set in
    // the drawing right away, not on OK.
    if (const auto record = current.openAs<OdDbTextStyleTableRecord>(); !record || record->isErased()) {
        current = standard;
        m_pDb->set(OdVar::TEXTSTYLE, standard);
    }

    std::optional<int> currentIndex;
    std::optional<int> standardIndex;
    for (const auto records = table->newIterator(); !records->done(); records->step()) {
        const auto record = OdDbTextStyleTableRecord::cast(records->getRecord());
        if (!record)
            continue;
        // These records get no row, so the indexes below count the listed styles and not the
        // records of the table.
        if (record->isDependent() || record->isShapeFile() || record->isErased()) {
            m_unlistedNames << QString(record->getName());
            continue;
        }
        const int index = static_cast<int>(m_textStyles.size());
        m_textStyles.emplace_back(record, false);
        if (record->objectId() == standard) {
            // The mark keeps Standard from being renamed or deleted in the list.
            m_textStyles.back().m_bStandard = true;
            standardIndex = index;
        }
        if (record->objectId() == current)
            currentIndex = index;
    }
    // A current style that the list leaves out, such as one of an external reference, stays current in the drawing
    // unless one is chosen, Standard included; the list starts at Standard.
    m_nSelected = currentIndex.value_or(standardIndex.value_or(0));
    // -1 means that the current style is not in the list. commit leaves TEXTSTYLE alone unless
    // m_nCurrent has become a listed row other than the initial one.
    m_nInitialCurrent = m_nCurrent = currentIndex.value_or(-1);
    updateCurrentTextStyleDisplay(m_textStyles.empty() ? QString()
                                                       : QString(m_textStyles[m_nSelected].m_pEdited->getName()));
}

QListWidgetItem* CLuDlgTextStyle::addListItem(const QString& name, bool editable)
{
    // Made whole before it joins the list, so that the list hears of the new row and of no change to it.
    auto* item = new QListWidgetItem(name);
    item->setSizeHint(kItemSize);
    if (editable)
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    // The list owns the item from here on.
    m_form->listTextStyles->addItem(item);
    return item;
}

// Adds the rows in the order of m_textStyles, which makes row and index the same number.
void CLuDlgTextStyle::populateTextStyleList()
{
    QListWidget* list = m_form->listTextStyles;
    {
        const QSignalBlocker blocker(list);
        for (const CLuTextStyleState& state : m_textStyles)
            addListItem(state.m_pEdited->getName(), !state.m_bStandard);
        if (m_textStyles.empty())
            return;
        list->setCurrentRow(m_nSelected);
        // Called directly, since the row change above sends no signal to do it.
        loadTextStyle(m_nSelected);
        updatePreview(m_textStyles[m_nSelected].m_pEdited);
    }
    // Connected only after the first style is loaded. The handler begins by saving the controls
    // into the selected style, and before that load they show nothing of it.
    connect(list, &QListWidget::currentRowChanged, this, &CLuDlgTextStyle::changeCurrentTextstyle);
}

void CLuDlgTextStyle::changeCurrentTextstyle(int row)
{
    // The row is -1 when the list has no current item.
    if (row < 0 || row >= static_cast<int>(m_textStyles.size()))
        return;
    m_form->btnSetCurrentTextStyle->setEnabled(!m_form->listTextStyles->isRowHidden(row) && row != m_nCurrent);
    m_bNameFollowsFont = false;
    // Has to come before loadTextStyle, which moves m_nSelected to the new row and overwrites both
    // the controls and m_shown.
    saveCurrentTextStyle();
    loadTextStyle(row);
    updatePreview(m_textStyles[row].m_pEdited);
}

// Styles marked as deleted count as well. commit adds the new records before it erases the deleted
// ones, so those names are still in the table at that moment.
bool CLuDlgTextStyle::hasTextStyle(const QString& name) const
{
    const auto taken = [&](const CLuTextStyleState& state) {
        return QString(state.m_pEdited->getName()).compare(name, Qt::CaseInsensitive) == 0;
    };
    // The drawing's records that the list leaves out keep their names too.
    return std::any_of(m_textStyles.begin(), m_textStyles.end(), taken) ||
           m_unlistedNames.contains(name, Qt::CaseInsensitive);
}

QString CLuDlgTextStyle::getStyleNameSuggestion(QString fontName) const
{
    // Windows puts "@" before the names of fonts turned for vertical writing.
    if (fontName.startsWith('@'))
        fontName.remove(0, 1);
    // "txt.shx" gives "txt". A dot in first place is not taken for the start of an extension, as
    // cutting there would leave nothing.
    if (const int dot = fontName.lastIndexOf('.'); dot > 0)
        fontName.truncate(dot);
    // A font box that shows no font gives no name, and a style needs one: "1", "2" and on.
    QString candidate = fontName;
    // A free name is returned as it is. If "Arial" is taken, "Arial1" is tried, then "Arial2",
    // until one is free.
    for (int number = 1; candidate.isEmpty() || hasTextStyle(candidate); ++number)
        candidate = fontName + QString::number(number);
    return candidate;
}

void CLuDlgTextStyle::updateCurrentTextStyleDisplay(const QString& name)
{
    m_form->current_label->setText(tr("Current TextStyle: %1").arg(name));
}

void CLuDlgTextStyle::newTextStyle()
{
    QListWidget* list = m_form->listTextStyles;
    const int source = list->currentRow() >= 0 ? list->currentRow() : m_nSelected;
    if (source < 0 || source >= static_cast<int>(m_textStyles.size()))
        return;
    // Saved before the clone is made, so that the new style starts with what the controls show.
    saveCurrentTextStyle();

    const QString name = getStyleNameSuggestion(m_form->comboTTFontName->currentFontName());
    const auto record = OdDbTextStyleTableRecord::cast(m_textStyles[source].m_pEdited->clone());
    record->setName(name);
    // Appended before the list gets its row, because selecting the row runs
    // changeCurrentTextstyle, which needs the entry to be there.
    m_textStyles.emplace_back(record, true);
    QListWidgetItem* item = addListItem(name, true);
    const int row = static_cast<int>(m_textStyles.size()) - 1;
    list->setCurrentRow(row);
    m_nSelected = row;
    // Set after the row has changed, since changeCurrentTextstyle clears it. While it is true,
    // choosing another font also renames the new style.
    m_bNameFollowsFont = true;
    setCurrentTextStyle();
    // The name is asked for in place: typing replaces the one suggested, and Return takes it.
    list->scrollToItem(item);
    list->editItem(item);
}

// Takes over a name typed in the list or set by a font choice. The edited record gets it at once,
// the drawing on OK.
void CLuDlgTextStyle::listTextStyles_itemChanged(const QModelIndex& topLeft, const QModelIndex&)
{
    QListWidget* list = m_form->listTextStyles;
    QListWidgetItem* item = list->item(topLeft.row());
    if (!item || topLeft.row() >= static_cast<int>(m_textStyles.size()))
        return;
    OdDbTextStyleTableRecord& edited = *m_textStyles[topLeft.row()].m_pEdited;
    const QString proposed = item->text();
    bool refused = false;
    {
        const QSignalBlocker blocker(list->model());
        // The model also reports changes other than the text. Comparing with the record's name
        // tells whether this is a rename.
        if (proposed != QString(edited.getName())) {
            refused = proposed.isEmpty() || !CLuUtils::IsValidStyleName(proposed) || hasTextStyle(proposed);
            if (!refused) {
                edited.setName(proposed);
                if (topLeft.row() == m_nCurrent)
                    updateCurrentTextStyleDisplay(proposed);
            }
        }
    }
    if (refused) {
        // Shown after the block above has ended, so the model's signals are not held back while
        // the message is open.
        CLuMessageBox::warning(this, GetLuResources()->GetProductName(), tr("Invalid style name."));
        const QSignalBlocker blocker(list->model());
        // The record still has the old name, so the row returns to it. The blocker keeps this from
        // coming back here as another change.
        item->setText(edited.getName());
    }
    // A name typed by the user stops following the font. One that
    // on_comboTTFontName_currentIndexChanged set arrives with m_bFontPicked true and lets it go
    // on.
    if (!m_bFontPicked)
        m_bNameFollowsFont = false;
    m_bFontPicked = false;
}

// Notes the row and updates the display, while TEXTSTYLE is written by commit. The current style
// cannot be deleted, so the Delete button goes off.
void CLuDlgTextStyle::setCurrentTextStyle()
{
    QListWidget* list = m_form->listTextStyles;
    if (list->currentRow() < 0)
        return;
    m_nCurrent = list->currentRow();
    updateCurrentTextStyleDisplay(list->currentItem()->text());
    m_form->btnDeleteTextStyle->setEnabled(false);
    m_form->btnSetCurrentTextStyle->setEnabled(false);
}

void CLuDlgTextStyle::editCurrentTextStyle()
{
    if (QListWidgetItem* item = m_form->listTextStyles->currentItem())
        m_form->listTextStyles->editItem(item);
}

bool CLuDlgTextStyle::isRowDeletable(int row)
{
    if (row < 0 || row >= static_cast<int>(m_textStyles.size()))
        return false;
    CLuTextStyleState& state = m_textStyles[row];
    // isDeletable is asked last, only once the row is known to be visible, not current and not
    // Standard.
    return !m_form->listTextStyles->isRowHidden(row) && row != m_nCurrent && !state.m_bStandard && state.isDeletable();
}

void CLuDlgTextStyle::deleteCurrentTextStyle()
{
    if (m_nSelected == m_nCurrent || !isRowDeletable(m_nSelected))
        return;
    QListWidget* list = m_form->listTextStyles;
    // The entry stays in the vector because removing it would shift every later index away from
    // its row. commit passes over a new style marked like this and erases one that the drawing
    // holds.
    m_textStyles[m_nSelected].m_bDeleted = true;
    const int row = m_nSelected;
    list->setRowHidden(row, true);
    // The closest row that is still shown, above or else below.
    int next = row - 1;
    // With row 3 hidden, deleting row 4 passes over 3 and stops at 2. If nothing above is shown,
    // next reaches -1 and the search goes down from the deleted row.
    while (next >= 0 && list->isRowHidden(next))
        --next;
    if (next < 0) {
        next = row + 1;
        while (next < list->count() && list->isRowHidden(next))
            ++next;
    }
    if (next >= 0 && next < list->count())
        list->setCurrentRow(next);
}

void CLuDlgTextStyle::on_listTextStyles_customContextMenuRequested(const QPoint& pos)
{
    QListWidget* list = m_form->listTextStyles;
    const int row = list->currentRow();
    QMenu menu(this);
    menu.addAction(tr("Activate"), this, &CLuDlgTextStyle::setCurrentTextStyle);
    // The row is tested before it is used as an index, as it is -1 when the list has no current
    // item. Standard keeps its name and gets no Rename.
    if (row >= 0 && !m_textStyles[row].m_bStandard)
        menu.addAction(tr("Rename"), this, &CLuDlgTextStyle::editCurrentTextStyle);
    if (isRowDeletable(row))
        menu.addAction(tr("Delete"), this, &CLuDlgTextStyle::deleteCurrentTextStyle);
    // The position comes in the coordinates of the viewport, while a menu opens at a screen
    // position.
    menu.exec(list->viewport()->mapToGlobal(pos));
}

void CLuDlgTextStyle::saveAndClose()
{
    saveCurrentTextStyle();
    try {
        // All or nothing: a record that refuses its change takes the others back with it.
        OdDbTransaction transaction(m_pDb.get());
        commit();
        // Reached only if commit() threw nothing. Otherwise the transaction goes out of scope
        // uncommitted.
        transaction.commit();
    } catch (const OdError& error) {
        // The drawing is as it was; the dialog stays open with the user's edits, to be mended or cancelled.
        CLuMessageBox::warning(this, GetLuResources()->GetProductName(),
                               tr("The text styles could not be saved: %1").arg(error.description()));
        return;
    }
    accept();
}

// The order of the three steps matters. A new style has its place in the database only once it is
// added, so TEXTSTYLE is set after the first loop. It is set before the erasing, because the style
// that was current at the start may be among those deleted.
void CLuDlgTextStyle::commit()
{
    for (CLuTextStyleState& state : m_textStyles) {
        if (state.m_bDeleted)
            continue;
        if (!state.m_bNew) {
            // The record has to be open for writing while it is copied into, and goes back to
            // reading afterwards.
            state.m_pRecord->upgradeOpen();
            state.m_pRecord->copyFrom(state.m_pEdited);
            state.m_pRecord->downgradeOpen();
        } else {
            m_pDb->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(state.m_pRecord);
        }
    }
    if (m_nCurrent >= 0 && m_nCurrent != m_nInitialCurrent && !m_textStyles[m_nCurrent].m_bDeleted)
        m_pDb->set(OdVar::TEXTSTYLE, m_textStyles[m_nCurrent].m_pRecord->objectId());
    for (CLuTextStyleState& state : m_textStyles) {
        // A style that was added and deleted in the same session never entered the database, so
        // there is nothing to erase.
        if (!state.m_bDeleted || !state.m_pRecord->isDBRO())
            continue;
        state.m_pRecord->upgradeOpen();
        state.m_pRecord->erase(true);
        state.m_pRecord->downgradeOpen();
    }
}

// The settings of the selected style

void CLuDlgTextStyle::setUpSpinBoxes(CLuUserIO* userIO)
{
    constexpr double kLargest = 99.99;
    constexpr double kSteepest = 1.48352986419518; // 85 degrees
    m_form->sbTTFontHeight->setUnitType(LuUnitType::kDistance);
    // The range takes in 0, since a text style of height 0 leaves the height to each text. The
    // width factor starts at 0.1, as a factor of 0 would leave the letters no width.
    m_form->sbTTFontHeight->setRange(0, kLargest);
    m_form->sbWidthFactor->setUnitType(LuUnitType::kDecimal);
    m_form->sbWidthFactor->setRange(0.1, kLargest);
    m_form->sbObliqueAngle->setUnitType(LuUnitType::kAngle);
    m_form->sbObliqueAngle->setPrecision(1);
    // The angle is held in radians, so letters lean by at most 85 degrees to either side.
    m_form->sbObliqueAngle->setRange(-kSteepest, kSteepest);
    for (CLuQtUnitSpinBox* box : {m_form->sbTTFontHeight, m_form->sbWidthFactor, m_form->sbObliqueAngle})
        box->setContext(userIO);
    m_form->sbWidthFactor->setSingleStep(0.1);
}

// The box shows translated face names, while fonts are looked up by the untranslated ones that
// populateTTFFormats keeps as item data. An item without text as its data gives what it shows.
QString CLuDlgTextStyle::currentFormat() const
{
    const QVariant untranslated = m_form->comboTTFontStyle->currentData();
    return untranslated.type() == QVariant::String ? untranslated.toString() : m_form->comboTTFontStyle->currentText();
}

// A snapshot of the controls, which loadTextStyle and saveCurrentTextStyle keep in m_shown to
// compare with later.
CLuDlgTextStyle::Shown CLuDlgTextStyle::shownNow() const
{
    Shown shown;
    shown.fontName = m_form->comboTTFontName->currentFontName();
    shown.trueType = m_form->comboTTFontName->isCurrentItemTtf();
    shown.format = shown.trueType ? currentFormat() : QString();
    shown.bigFont = m_form->cbSHXBigFont->isChecked();
    // One combo box serves both as the face of a TrueType font and as the big font of a shape
    // font. Its text goes into the field for the use it has now, and the other field stays empty.
    shown.bigFontName = shown.bigFont ? m_form->comboTTFontStyle->currentText() : QString();
    shown.height = m_form->sbTTFontHeight->value();
    shown.widthFactor = m_form->sbWidthFactor->value();
    shown.obliqueAngle = m_form->sbObliqueAngle->value();
    shown.upsideDown = m_form->cbUpsideDown->isChecked();
    shown.backwards = m_form->cbBackwards->isChecked();
    shown.vertical = m_form->cbVertical->isChecked();
    return shown;
}

// The match ignores case. A name that is not listed gives -1, so the box then shows no font.
// Signals are blocked because this is not a choice by the user.
void CLuDlgTextStyle::selectFont(const QString& name)
{
    CLuQtFontCombobox* fonts = m_form->comboTTFontName;
    const QSignalBlocker blocker(fonts);
    fonts->setCurrentIndex(fonts->findText(name, Qt::MatchFixedString));
}

// Fills the controls from the edited record at this index and makes it the selected one. Fonts
// that are not installed still get an entry, so that looking at a style does not change its font.
void CLuDlgTextStyle::loadTextStyle(unsigned index)
{
    if (index >= m_textStyles.size())
        return;
    m_form->btnDeleteTextStyle->setEnabled(isRowDeletable(static_cast<int>(index)));

    const OdDbTextStyleTableRecord& record = *m_textStyles[index].m_pEdited;
    OdGiTextStyle style;
    giFromDbTextStyle(&record, style);
    // Holds the descriptors of fonts that are not installed, for the style being loaded only.
    m_mappedTtfFonts.clear();
    const bool trueType = CLuTTF::isTtfStyle(style);
    CLuQtFontCombobox* fonts = m_form->comboTTFontName;
    CLuQtComboBox* formats = m_form->comboTTFontStyle;

    QString fontName;
    if (!trueType) {
        m_form->cbSHXBigFont->setEnabled(true);
        fontName = record.fileName();
        // A record may name its font without an extension, such as "txt", so the font search is
        // asked for the file.
        if (QFileInfo(fontName).suffix().isEmpty())
            fontName = LuFonts::FindFontFile(fontName, LuFonts::kShapeFont);
        if (fonts->findText(fontName, Qt::MatchFixedString) < 0)
            fontName = LuFonts::FindFontFile(fontName, LuFonts::kShapeFont);
        if (!record.bigFontFileName().isEmpty()) {
            // Its handler lists the big fonts.
            m_form->cbSHXBigFont->setChecked(true);
            // The box holds the big fonts by now, filled by the toggle above or, if the check box
            // was already on, by an earlier one.
            const QSignalBlocker blocker(formats);
            QString bigFont = record.bigFontFileName();
            if (formats->findText(bigFont, Qt::MatchFixedString) < 0)
                bigFont = LuFonts::FindFontFile(bigFont, LuFonts::kBigFont);
            int at = formats->findText(fileNamePart(bigFont), Qt::MatchFixedString);
            if (at < 0) {
                // Shown as the style names it, so that a look at the style keeps it.
                formats->addItem(QIcon(), fileNamePart(bigFont), false);
                at = formats->count() - 1;
            }
            formats->setCurrentIndex(at);
        } else {
            m_form->cbSHXBigFont->setChecked(false);
        }
    } else {
        m_form->cbSHXBigFont->setEnabled(false);
        m_form->cbSHXBigFont->setChecked(false);
        const OdTtfDescriptor& descriptor = style.ttfDescriptor();
        // The typeface names the family. The file name serves only when the record has no
        // typeface.
        fontName = descriptor.typeface().isEmpty() ? QString(descriptor.fileName()) : QString(descriptor.typeface());
        std::vector<CLuString> styleNames;
        CLuString currentStyle;
        const CLuTTFDatabase* installed = CLuTTFDatabase::instance();
        if (const CLuTTFStyle* found = installed->findByDescriptor(descriptor, false)) {
            // The names are taken from the font database, so that they match the entries of the
            // font list and of the family's faces.
            fontName = found->familyName();
            currentStyle = found->styleName();
            const CLuTTFFamily* family = installed->getFamily(fontName);
            styleNames = family ? family->getStyleNames() : std::vector<CLuString>{currentStyle};
        } else {
            // The descriptor is kept so that saveFont can write the same font back although it is
            // not installed.
            m_mappedTtfFonts[fontName] = descriptor;
        }
        populateTTFFormats(styleNames, currentStyle);
    }
    // "?" stands for a font without a name. A TrueType style gets an entry of that name, while a
    // shape font ends in the last branch below and shows no font.
    if (fontName.isEmpty())
        fontName = "?";

    fonts->loadFonts(!m_form->cbSHXBigFont->isChecked(), false);
    // The full name is tried first. A TrueType font that is not listed is then added under its
    // name, while a shape font is looked up by its bare file name before an entry is added for it.
    if (fonts->findText(fontName, Qt::MatchFixedString) >= 0) {
        selectFont(fontName);
    } else if (trueType) {
        const QSignalBlocker blocker(fonts);
        fonts->appendMappedFont(fontName, {}, true);
        selectFont(fontName);
    } else if (fonts->findText(fileNamePart(fontName), Qt::MatchFixedString) >= 0) {
        selectFont(fileNamePart(fontName));
    } else if (fontName != "?") {
        // A shape font that is not installed is shown by its name.
        const QSignalBlocker blocker(fonts);
        fonts->appendMappedFont(fontName, {}, false);
        selectFont(fontName);
    } else {
        selectFont({});
    }

    m_form->cbSHXBigFont->setEnabled(!trueType);
    // With a big font in use the second box lists the big fonts and keeps the state it has.
    // Otherwise it serves TrueType faces and is enabled if there are some.
    if (!m_form->cbSHXBigFont->isChecked())
        formats->setEnabled(trueType && formats->count() > 0);
    m_form->cbVertical->setEnabled(style.getFont()->supportsVerticalMode());
    m_nSelected = static_cast<int>(index);

    for (const auto& [box, on] :
         {std::pair{m_form->cbUpsideDown, record.isUpsideDown()}, std::pair{m_form->cbBackwards, record.isBackwards()},
          std::pair{m_form->cbVertical, record.isVertical()}}) {
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
    for (const auto& [box, value] :
         {std::pair{m_form->sbWidthFactor, record.xScale()}, std::pair{m_form->sbObliqueAngle, record.obliquingAngle()},
          std::pair{m_form->sbTTFontHeight, record.textSize()}}) {
        // A value change runs updatePreview, which saves the controls. Half-filled controls would
        // put values of the previous style into this one.
        const QSignalBlocker blocker(box);
        box->setValue(value);
    }
    // Read back from the controls and not from the record, so that a value which a control rounds
    // or limits does not count as an edit, and the record keeps its own.
    m_shown = shownNow();
}

// If the family is neither installed nor among the mapped fonts, the record keeps the font it had.
void CLuDlgTextStyle::saveFont(OdDbTextStyleTableRecord& record) const
{
    CLuQtFontCombobox* fonts = m_form->comboTTFontName;
    if (!fonts->isCurrentItemTtf()) {
        record.setFileName(fonts->currentFontName());
        // A typeface would stand before the file.
        record.setFont({}, false, false, 0, 0);
        return;
    }
    const CLuString familyName = fonts->currentFontName();
    if (const CLuTTFFamily* family = CLuTTFDatabase::instance()->getFamily(familyName)) {
        // A face that the family does not have falls back to the one that it gives for an empty
        // name.
        const CLuTTFStyle* style = family->getStyle(currentFormat());
        if (!style)
            style = family->getStyle({});
        if (style) {
            style->saveStyle(&record);
            return;
        }
    }
    // The font is not installed: what loadTextStyle kept of its descriptor is written back
    // unchanged.
    if (const auto mapped = m_mappedTtfFonts.find(familyName); mapped != m_mappedTtfFonts.end()) {
        const OdTtfDescriptor& descriptor = mapped->second;
        record.setFileName(descriptor.fileName());
        record.setFont(descriptor.typeface(), descriptor.isBold(), descriptor.isItalic(), descriptor.charSet(),
                       descriptor.pitchAndFamily());
    }
}

// Writes only what differs from m_shown. If the width factor alone goes from 1 to 1.2, setXScale
// is the one call made, and values that the controls cannot show exactly stay as they are in the
// record.
void CLuDlgTextStyle::saveCurrentTextStyle()
{
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_textStyles.size()))
        return;
    OdDbTextStyleTableRecord& record = *m_textStyles[m_nSelected].m_pEdited;
    Shown now = shownNow();
    const Shown& was = m_shown;

    if (now.fontName != was.fontName || now.trueType != was.trueType || now.format != was.format)
        saveFont(record);
    // The name is empty while the check box is off, so unchecking it clears the big font of the
    // record.
    if (now.bigFont != was.bigFont || now.bigFontName != was.bigFontName)
        record.setBigFontFileName(now.bigFontName);
    if (now.upsideDown != was.upsideDown)
        record.setIsUpsideDown(now.upsideDown);
    if (now.backwards != was.backwards)
        record.setIsBackwards(now.backwards);
    if (now.vertical != was.vertical)
        record.setIsVertical(now.vertical);
    if (now.widthFactor != was.widthFactor)
        record.setXScale(now.widthFactor);
    // An angle that the box does not hold valid is not stored. The old value goes into the new
    // snapshot, so the next save compares with what the record really has.
    if (now.obliqueAngle != was.obliqueAngle) {
        if (m_form->sbObliqueAngle->isValidValue())
            record.setObliquingAngle(now.obliqueAngle);
        else
            now.obliqueAngle = was.obliqueAngle;
    }
    if (now.height != was.height)
        record.setTextSize(now.height);
    // Comes last, as "was" refers to m_shown and would change with it.
    m_shown = now;
}

void CLuDlgTextStyle::populateTTFFormats(const std::vector<CLuString>& styleNames, const CLuString& current)
{
    CLuQtComboBox* formats = m_form->comboTTFontStyle;
    // Clearing and filling the box would otherwise run its handler, which saves the controls while
    // the list is incomplete.
    const QSignalBlocker blocker(formats);
    formats->clear();
    for (const CLuString& name : styleNames) {
        const QByteArray untranslated = QString(name).toUtf8();
        // Qt translates face names in its "QFontDatabase" context. The translation is shown, and
        // the original goes along as data for currentFormat.
        formats->addItem(QIcon(), QCoreApplication::translate("QFontDatabase", untranslated.constData()),
                         QString(name));
    }
    // Looked up by the untranslated name. A face that is not in the list falls back to the first
    // one, and an empty list to no choice at all.
    const int at = formats->findData(QString(current));
    formats->setCurrentIndex(at >= 0 ? at : (formats->count() > 0 ? 0 : -1));
    formats->setEnabled(formats->count() > 0);
}

bool CLuDlgTextStyle::styleFontSupportsVertical(const OdDbTextStyleTableRecord& record) const
{
    OdGiTextStyle style;
    giFromDbTextStyle(&record, style);
    return style.getFont()->supportsVerticalMode();
}

// Tells listTextStyles_itemChanged that the next change of name comes from a font choice. This
// counts on the signal with the index arriving before the one with the text, whose handler sets
// the name.
void CLuDlgTextStyle::onFontComboIndexChanged(int)
{
    m_bFontPicked = true;
}

void CLuDlgTextStyle::on_comboTTFontName_currentIndexChanged(const QString& text)
{
    const bool trueType = m_form->comboTTFontName->isCurrentItemTtf();
    m_form->cbSHXBigFont->setEnabled(!trueType);
    if (!m_form->cbSHXBigFont->isChecked())
        m_form->comboTTFontStyle->setEnabled(trueType);
    if (trueType) {
        // A family chosen starts at its regular face, not at whichever face it lists first.
        const CLuTTFFamily* family = CLuTTFDatabase::instance()->getFamily(text);
        const CLuTTFStyle* regular = family ? family->getStyle({}) : nullptr;
        // Filled before saveCurrentTextStyle below, which reads the face from this box. Saved
        // earlier, the new family would go with a face of the old one.
        populateTTFFormats(family ? family->getStyleNames() : std::vector<CLuString>(),
                           regular ? regular->styleName() : CLuString());
    }
    if (m_bNameFollowsFont) {
        // Setting the text runs listTextStyles_itemChanged, which renames the edited record.
        if (QListWidgetItem* item = m_form->listTextStyles->currentItem())
            item->setText(getStyleNameSuggestion(text));
    }
    saveCurrentTextStyle();
    if (m_nSelected >= 0 && m_nSelected < static_cast<int>(m_textStyles.size())) {
        // Asked after the save, because the answer depends on the font that the record holds now.
        m_form->cbVertical->setEnabled(styleFontSupportsVertical(*m_textStyles[m_nSelected].m_pEdited));
        updatePreview(m_textStyles[m_nSelected].m_pEdited);
    }
}

// Runs for the user's click and for setChecked in loadTextStyle alike. It does not call
// saveCurrentTextStyle, since loadTextStyle toggles the box before it moves m_nSelected, and the
// controls would go to the wrong style.
void CLuDlgTextStyle::on_cbSHXBigFont_toggled(bool on)
{
    m_form->label_name->setText(on ? tr("SHX Font:") : tr("Font Name:"));
    m_form->label_style->setText(on ? tr("Big Font:") : tr("Font Style:"));
    CLuQtComboBox* formats = m_form->comboTTFontStyle;
    formats->setEnabled(on);

    CLuQtFontCombobox* fonts = m_form->comboTTFontName;
    // Read before loadFonts fills the list again, so that the same font can be selected
    // afterwards.
    const QString shown = fonts->currentFontName();
    const bool shownTrueType = fonts->isCurrentItemTtf();
    fonts->loadFonts(!on, false);
    // A TrueType font is not carried over when the big font is turned on, as big fonts go with
    // shape fonts only.
    if (!shown.isEmpty() && fonts->findText(shown, Qt::MatchFixedString) < 0 && !(on && shownTrueType)) {
        // A font that is not installed stays, so that switching does not lose it.
        const QSignalBlocker blocker(fonts);
        fonts->appendMappedFont(shown, {}, shownTrueType);
    }
    selectFont(shown);

    if (on) {
        // The box changes from faces to big fonts here. Signals are blocked so that this is not
        // taken for a choice.
        const QSignalBlocker blocker(formats);
        formats->clear();
        const QIcon shapeFont(":/images/Fonts/sfx.PNG");
        for (const QString& name : fonts->bigFonts())
            formats->addItem(shapeFont, name, false);
    }
}

void CLuDlgTextStyle::on_comboTTFontStyle_currentIndexChanged(const QString&)
{
    saveCurrentTextStyle();
    if (m_nSelected >= 0 && m_nSelected < static_cast<int>(m_textStyles.size()))
        updatePreview(m_textStyles[m_nSelected].m_pEdited);
}

void CLuDlgTextStyle::updatePreview()
{
    // Saved first, because the preview is drawn from the edited record and not from the controls.
    saveCurrentTextStyle();
    if (m_nSelected >= 0 && m_nSelected < static_cast<int>(m_textStyles.size()))
        updatePreview(m_textStyles[m_nSelected].m_pEdited);
}

// Draws the sample text in a new drawing of its own, so the user's drawing is not touched.
void CLuDlgTextStyle::updatePreview(OdSmartPtr<OdDbTextStyleTableRecord> style)
{
    constexpr double kMargin = 1.02;
    constexpr int kRed = 1;
    const CLuDatabasePtr drawing = CLuDatabase::Create(OdDb::kEnglish);

    // A copy goes into the scratch drawing, so the edited record stays out of any database.
    const auto copy = OdDbTextStyleTableRecord::cast(style->clone());
    const auto styles = drawing->getTextStyleTableId().openAs<OdDbSymbolTable>();
    // A new drawing already has a style named Standard, for one. The preview does not show the
    // name, so any free one will do.
    if (styles->has(copy->getName()))
        copy->setName("DUMMY");
    styles->upgradeOpen();
    const OdDbObjectId styleId = styles->add(copy);
    styles->downgradeOpen();
    drawing->set(OdVar::TEXTSTYLE, styleId);

    const auto space = drawing->GetActiveBlockId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite);
    // A red line along the X axis marks the baseline. Vertical text does not run along it and gets
    // none.
    if (!m_form->cbVertical->isChecked()) {
        const auto baseline = OdDbXline::createObject();
        baseline->setBasePoint(OdGePoint3d::kOrigin);
        baseline->setUnitDir(OdGeVector3d::kXAxis);
        baseline->setColorIndex(kRed);
        space->appendOdDbEntity(baseline);
    }
    const auto text = OdDbText::createObject();
    // The defaults come first, so that the settings below replace them.
    text->setDatabaseDefaults(drawing);
    text->setPosition(OdGePoint3d::kOrigin);
    text->setTextString(m_form->editPreviewText->text());
    text->setTextStyle(styleId);
    // A text entity holds its own oblique angle and width factor, so both are copied over from the
    // style.
    text->setOblique(copy->obliquingAngle());
    // A factor of 0 or less is not passed on, and the text keeps its default.
    if (copy->xScale() > 0)
        text->setWidthFactor(copy->xScale());
    space->appendOdDbEntity(text);

    if (const OdDbObjectPtr viewport = drawing->activeViewportId().openObject(OdDb::kForWrite)) {
        if (const auto view = viewport->queryX<OdAbstractViewPE>()) {
            OdGeBoundBlock3d extents;
            // The view is fitted to its contents with a margin factor of 1.02. If it reports no
            // extents, it stays as it is.
            if (view->viewExtents(viewport, extents))
                view->zoomExtents(viewport, &extents, kMargin);
        }
    }
    drawing->set(OdVar::MEASUREMENT, 0);
    m_form->stylePreview->CreatePreview(drawing, true, true, true);
}
