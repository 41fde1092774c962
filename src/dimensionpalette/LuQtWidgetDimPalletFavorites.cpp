// Favourites, recent settings and the button states parked while a file dialog is open.

#include "dimensionpalette/LuQtWidgetDimPallet.h"

#include "dimensionpalette/LuFavouriteNameDialogs.h"
#include "dimensionpalette/LuQtWidgetFavoriteList.h"
#include "dimensions/palette/LuDimFavoriteManager.h"
#include "dimensions/palette/LuDimItem.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/undo/OdDbUndoHistory.h"

#include "ui_LuQtWidgetDimPallet.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>

namespace {

// The message texts below spell out the number 10 themselves and have to change along with this
// limit.
constexpr int kFavoriteLimit = 10;
constexpr unsigned kOk = 0x1000;
constexpr unsigned kYesNo = 0x1004;
// Answers are compared with this value alone, so closing a question in some other way counts as a
// no.
constexpr int kYes = 6;

const CLuString kOptionsGroup = "DimensionPalette";
const CLuString kFolderKey = "FavoritesFolder";
// The file filter in askFavoriteFile repeats this extension and has to match it.
const QString kExtension = QStringLiteral("dimfvt");

using Records = std::vector<std::unique_ptr<CLuDimItem>>;

/// The drawing's favourites, owned.
Records favorites()
{
    Records records;
    // The raw pointers in the list are the caller's to delete, so each goes straight into a
    // unique_ptr. Changing a record here does not store it; that takes an addItem call.
    if (const auto list = CLuDimFavoriteManager::getInstance()->getFavorites()) {
        for (CLuDimItem* item : *list)
            records.emplace_back(item);
    }
    return records;
}

/// The favourite whose name is `name` but for letter case, as the drawing's keys compare.
std::unique_ptr<CLuDimItem> favoriteNamed(const QString& name)
{
    // The loop keeps the temporary vector alive, and moving the match out lets the remaining
    // records be freed on return.
    for (auto& record : favorites()) {
        if (QString(record->getItemName()).compare(name, Qt::CaseInsensitive) == 0)
            return std::move(record);
    }
    return nullptr;
}

} // namespace

// An empty result covers a missing document, a cancelled dialog and a failed one alike; callers
// need only test for that. The palette is modal just while the dialog is open.
QString LuQtWidgetDimPallet::askFavoriteFile(bool save)
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document)
        return {};
    const CLuString folder = GetLuSystemServices()->GetPreferences()->ReadString(kOptionsGroup, kFolderKey);
    const CLuString title = save ? tr("Export Favorite") : tr("Import Favorite");
    CLuString chosen;
    setModal(true);
    const int result =
        document->GetUserIO()->GetFileName(title, folder, &chosen, save ? CLuUserIO::kSaveFile : CLuUserIO::kOpenFile,
                                           tr("Favorites (*.dimfvt)"), kExtension);
    setModal(false);
    return result == LuResult::kNormal ? QString(chosen) : QString();
}

void LuQtWidgetDimPallet::slot_addFavorite()
{
    // Held by name so that it lasts to the end of the slot, through the dialogs and the early
    // returns.
    const CPaletteWorkingInternal working;
    const CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    const bool newNamesAllowed = favorites().size() < kFavoriteLimit;
    if (!newNamesAllowed)
        MessageBox(this, tr("Cannot add more than 10 favorites."), applicationTitle(), kOk);

    // A full list does not end the slot: the dialog still opens, told not to accept new names, so
    // that an existing favourite can be overwritten.
    LuQtAddUpdateFavourite dialog(this, newNamesAllowed);
    if (dialog.exec() != QDialog::Accepted) {
        updateDeleteControl();
        return;
    }
    const QString name = dialog.getName();
    // getCurrentData hands over a new record that the caller has to delete. It is taken after the
    // dialog closes and so holds the settings as they are then.
    const std::unique_ptr<CLuDimItem> record(m_controller.getCurrentData());
    if (const auto existing = favoriteNamed(name)) {
        if (MessageBox(this, tr("Favorite already exists. Do you want to overwrite it?"), applicationTitle(), kYesNo) !=
            kYes)
            return;
        record->setItemName(name);
        // An overwritten favourite keeps its link to a file. That file is rewritten before the
        // record goes into the drawing, so that updateExportedFavorites finds the two alike and
        // does not ask about a difference.
        record->setFileName(existing->getFileName());
        // Only a favourite file is rewritten; a link to anything else is dropped rather than followed.
        if (!record->getFileName().isEmpty()) {
            if (store->isFavoriteFile(record->getFileName()))
                store->exportFavorite(record->getFileName(), record.get());
            else
                record->setFileName({});
        }
    } else {
        record->setItemName(name);
    }
    store->addItem(*record);
    updateFavoriteListGUI();
    updateDeleteControl();
}

void LuQtWidgetDimPallet::slot_deleteFavorite()
{
    const CPaletteWorkingInternal working;
    LuQtDeleteFavourite dialog(this);
    if (dialog.exec() == QDialog::Accepted) {
        CLuDimFavoriteManager::getInstance()->deleteItem(dialog.getDeletedFavouriteName());
        updateFavoriteListGUI();
    }
    updateDeleteControl();
}

void LuQtWidgetDimPallet::slot_importFavorite()
{
    const CPaletteWorkingInternal working;
    const CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    // These two calls form a pair around the dialog. restoreState runs whether or not a file was
    // chosen; otherwise the fields would stay read-only.
    storeState();
    const QString name = askFavoriteFile(false);
    restoreState();

    // Null both when the dialog was cancelled and when the file could not be read; both cases skip
    // to the last line.
    std::unique_ptr<CLuDimItem> record(name.isEmpty() ? nullptr : store->importItemFromFile(name));
    // With ten favourites stored, the import can only replace one of them: the dialog asks which,
    // and the record takes that name. Cancelling drops the record.
    if (record && favorites().size() >= kFavoriteLimit) {
        MessageBox(this, tr("Cannot add more than 10 favorites."), applicationTitle(), kOk);
        LuQtAddUpdateFavourite dialog(this, false);
        if (dialog.exec() == QDialog::Accepted)
            record->setItemName(dialog.getName());
        else
            record.reset();
    }
    if (record) {
        // The drawing's keys ignore letter case, so "f1" would replace "F1" unasked.
        const bool exists = favoriteNamed(record->getItemName()) != nullptr;
        if (exists && MessageBox(this,
                                 tr("Favorite already exists in the drawing.\nDo you want to overwrite the "
                                    "favorite?"),
                                 applicationTitle(), kYesNo) != kYes) {
            updateDeleteControl();
            return;
        }
        // The record takes over the existing spelling: importing "f1" over "F1" stores it as "F1".
        if (const auto existing = favoriteNamed(record->getItemName()))
            record->setItemName(existing->getItemName());
        store->addItem(*record);
        updateFavoriteListGUI();
    }
    // Needed even without an import, since restoreState brings back the delete button's earlier
    // state without asking how many favourites there are.
    updateDeleteControl();
}

void LuQtWidgetDimPallet::slot_exportFavorite()
{
    const CPaletteWorkingInternal working;
    // Taken before the dialog opens, so the file gets the settings as they were when the export
    // was started.
    std::unique_ptr<CLuDimItem> record(m_controller.getCurrentData());
    const QString name = askFavoriteFile(true);
    // QFileInfo::baseName stops at the first dot: "wall.dimfvt" gives "wall", "a.b.dimfvt" gives
    // "a". A file called just ".dimfvt" gives an empty name and is not exported.
    const QString baseName = QFileInfo(name).baseName();
    if (name.isEmpty() || baseName.isEmpty())
        return;
    record->setItemName(baseName);
    if (!CLuDimFavoriteManager::getInstance()->exportFavorite(name, record.get()))
        return;
    updateFavoriteListGUI();
    // Kept only after a successful export; the move comes last because the record is empty
    // afterwards.
    m_currentData = std::move(record);
}

// The states of the buttons while a file dialog is open

namespace {

// Pairs a settings key with a pointer to the button's member in the form, so that storing and
// restoring walk one table and cannot disagree about a key.
struct StoredButton {
    const char* key;
    QToolButton* Ui_CLuQtWidgetDimPallet::*button;
};

constexpr StoredButton kStoredButtons[] = {
    {"ADD_FAVORITE", &Ui_CLuQtWidgetDimPallet::tbAddFavorite},
    {"DELETE_FAVORITE", &Ui_CLuQtWidgetDimPallet::tbDeleteFavorite},
    {"SAVE_FAVORITE", &Ui_CLuQtWidgetDimPallet::tbSaveFavorite},
    {"LOAD_FAVORITE", &Ui_CLuQtWidgetDimPallet::tbLoadFavorite},
    {"TOL_PRECISION", &Ui_CLuQtWidgetDimPallet::tbTolerancePrecision},
    {"BRACKETS", &Ui_CLuQtWidgetDimPallet::tbParenthesis},
    {"CENTER_DIM", &Ui_CLuQtWidgetDimPallet::tbCenterDimension},
    {"OFFSETTEXT", &Ui_CLuQtWidgetDimPallet::tbOffsetText},
};

// These buttons are switched off during the dialog and on again afterwards, without their earlier
// state being recorded. A button whose state has to survive belongs in kStoredButtons.
constexpr QToolButton* Ui_CLuQtWidgetDimPallet::*kFrozenButtons[] = {
    &Ui_CLuQtWidgetDimPallet::tbAutoArrange,       &Ui_CLuQtWidgetDimPallet::tbApplyDefault,
    &Ui_CLuQtWidgetDimPallet::tbToleranceDisplay,  &Ui_CLuQtWidgetDimPallet::tbUnitPrecision,
    &Ui_CLuQtWidgetDimPallet::tbTextJustification, &Ui_CLuQtWidgetDimPallet::tbFavoriteList,
};

const QString kStateGroup = QStringLiteral("PALETTE_STATE");

// Makes the fields read-only instead of disabling them, which leaves the enabled states set by
// setControlsEnabled alone. QComboBox::lineEdit returns null for a combo that is not editable, so
// both limit combos have to be editable.
void setFieldsReadOnly(const Ui_CLuQtWidgetDimPallet& ui, bool readOnly)
{
    for (QTextEdit* field : std::initializer_list<QTextEdit*>{ui.leAboveText, ui.leBelowText, ui.lePreText,
                                                              ui.lePostText, ui.leDimensionValue})
        field->setReadOnly(readOnly);
    ui.cbToleranceUpperLimit->lineEdit()->setReadOnly(readOnly);
    ui.cbToleranceLowerLimit->lineEdit()->setReadOnly(readOnly);
}

} // namespace

// Must be followed by restoreState before it is called again: a second call would read the buttons
// it has already disabled and store false for all of them.
void LuQtWidgetDimPallet::storeState()
{
    const Ui_CLuQtWidgetDimPallet& ui = *m_form;
    setFieldsReadOnly(ui, true);
    QSettings settings(QStringLiteral("TOLVA"), QStringLiteral("DIMPALETTE"));
    settings.beginGroup(kStateGroup);
    for (const StoredButton& stored : kStoredButtons) {
        QToolButton* button = ui.*stored.button;
        // The state is read before the button is disabled; the other way round, every entry would
        // be false.
        settings.setValue(QString::fromLatin1(stored.key), button->isEnabled());
        button->setEnabled(false);
    }
    settings.endGroup();
    for (QToolButton* Ui_CLuQtWidgetDimPallet::*frozen : kFrozenButtons)
        (ui.*frozen)->setEnabled(false);
}

void LuQtWidgetDimPallet::restoreState()
{
    const Ui_CLuQtWidgetDimPallet& ui = *m_form;
    setFieldsReadOnly(ui, false);
    // The same names and group as in storeState, or the values would not be found.
    QSettings settings(QStringLiteral("TOLVA"), QStringLiteral("DIMPALETTE"));
    settings.beginGroup(kStateGroup);
    for (const StoredButton& stored : kStoredButtons)
        (ui.*stored.button)->setEnabled(settings.value(QString::fromLatin1(stored.key), false).toBool());
    settings.endGroup();
    for (QToolButton* Ui_CLuQtWidgetDimPallet::*frozen : kFrozenButtons)
        (ui.*frozen)->setEnabled(true);
}

// Recent settings and applying a record

void LuQtWidgetDimPallet::updateRecentList()
{
    m_working = true;
    const CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    const std::unique_ptr<CLuDimItem> record(m_controller.getCurrentData());
    // Settings already among the recent ones are not stored again, and the lists need no refresh.
    if (store->isRecentItemPresent(*record))
        return;
    m_form->tbFavoriteList->setEnabled(true);
    // No step of its own: the settings it remembers were made in a step, which it joins, and a step that held only
    // this record would be an undo that shows the user nothing.
    record->setItemName(store->getRecentItemName());
    store->addRecentItem(*record);
    // addFavoriteListWidget comes before the list is used, as m_favoriteList may be null;
    // setDimensionIds tests it for that reason.
    try {
        addFavoriteListWidget();
        m_favoriteList->updateFavList();
        m_favoriteList->updateRecentList();
    } catch (const OdError&) {
        // The record is stored; only the tabs stay behind.
    }
}

// Returns a new record that the caller owns, as the other users of getCurrentData show by putting
// it in a unique_ptr.
CLuDimItem* LuQtWidgetDimPallet::getRecentData() const
{
    return m_controller.getCurrentData();
}

// Applies a stored record to the selected dimensions and then refreshes the palette. A null record
// does nothing; the record stays the caller's.
void LuQtWidgetDimPallet::updateGUI(CLuDimItem* record)
{
    if (!record)
        return;
    m_working = true;
    keepChangesInStep();
    CLuDimDataController& c = m_controller;
    // The texts are written without parentheses, whatever the record says. The record's own
    // setting follows once all of them are in place, so it frames the finished text.
    c.setOverideText(CLuString(record->getOverideText()), false);
    c.setTolerancePrecision(record->getTolerancePrecision());
    c.setUnitPrecision(record->getUnitPrecision());
    c.addTextAbove(CLuString(record->getTextAbove()), false);
    c.addTextAfter(CLuString(record->getTextAfter()), false);
    c.addTextBefore(CLuString(record->getTextBefore()), false);
    c.addTextBelow(CLuString(record->getTextBelow()), false);
    c.setOffsetText(record->getOffsetText());
    c.setTextJustification(record->getTextJustification());
    c.setToleranceLimitLower(record->getToleranceLimitLower());
    c.setToleranceLimitUpper(record->getToleranceLimitUpper());
    // Centring is an action and not a value: it can be asked for but not switched off here, so a
    // record without it leaves the dimension's position alone.
    if (record->getCenterDimension())
        c.setCenterDimension();
    if (record->getToleranceDisplay() != c.getToleranceDisplay())
        c.setToleranceDisplay(record->getToleranceDisplay());

    updateGUI();
    // This has to come after updateGUI, which sets the button from the dimension text as written
    // so far, that is, without the record's parentheses.
    const bool parentheses = record->getParenthesis();
    m_form->tbParenthesis->setChecked(parentheses);
    c.setParanthesis(parentheses);
    parenthesisEnabled(parentheses);
    postAdjustSize(kAll);
}

void LuQtWidgetDimPallet::updateExportedFavorites()
{
    // If a question is still open when this is called again, the call closes it and does nothing
    // else, so questions do not pile up.
    if (m_messageBox.isVisible()) {
        m_messageBox.reject();
        return;
    }
    const CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document || !document->GetDatabase() || !store->isFavoriteDictCreated())
        return;
    // The favourites are the drawing's, so what the user takes from their files is a step of its own: undone, the
    // drawing's favourites come back, and the user's last step before stays.
    const OdDbUndoHistory::Block step(document->GetDatabase()->undoHistory(), kUndoName);
    // Every linked favourite is checked: one unchanged or missing file says nothing about the others.
    for (const auto& favorite : favorites()) {
        if (favorite->getFileName().isEmpty())
            continue;
        const std::unique_ptr<CLuDimItem> fromFile(store->importItemFromFile(favorite->getFileName()));
        // The left side is a record, so this calls CLuDimItem's own comparison and not one of
        // addresses. A file that cannot be read or that matches the favourite raises no question.
        if (!fromFile || !(*fromFile != favorite.get()))
            continue;
        const QString question = tr("The <%1> favorite in this drawing has been modified. Would you like to use the "
                                    "modified favorite.")
                                     .arg(QString(favorite->getItemName()));
        if (MessageBox(this, question, applicationTitle(), kYesNo) == kYes) {
            // The file's own name may differ from the favourite's after an import over an existing name.
            fromFile->setItemName(favorite->getItemName());
            // The dimensions tied to the favourite are carried over before it is stored, so that
            // updateDimensionIDSByItem receives a record that still names them.
            fromFile->setDimIds(favorite->getDimIds());
            store->addItem(*fromFile);
            m_controller.updateDimensionIDSByItem(*fromFile);
        } else {
            // Declining cuts the link: the favourite is stored without a file name, and the next
            // check passes over it instead of asking the same question again.
            favorite->setFileName({});
            m_working = true;
            store->addItem(*favorite);
            m_working = false;
        }
    }
    // Once after the loop is enough, as the list shows what the drawing holds by then.
    updateFavoriteListGUI();
}
