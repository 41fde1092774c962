/*
 * Shows layers with clickable state cells and writes the clicked change to the layer table or the
 * active viewport. Update() lets the base class build the rows and then removes those that the
 * current layer filter rejects. A press in the list is turned by its x position into a cell, which
 * leads to switchProperty() or, for the colour cell, to a picker that opens later. Rows are tied
 * to layers by the name they show, so a change looks the layer up afresh. The colour helpers are
 * free functions because a picked colour may have to be written after the box is gone.
 */
#include "controls/layers/LuQtDetailedLayerComboBox.h"

#include "controls/LuItemIds.h"
#include "controls/LuModelessOperation.h"
#include "controls/layers/LuLayerPreferences.h"
#include "kernel/documents/LuActionRecorder.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuLayerStates.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/layerfilters/OdLyLayerFilterManager.h"
#include "sdk/database/tables/OdDbLayerTable.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/runtime/OdRxClass.h"
#include "widgets/colour/LuQtColorPicker.h"
#include "widgets/combos/LuDialogForList.h"

#include <QMouseEvent>
#include <QTimer>

namespace {

constexpr const char* kOverrideApplication = "AcXRefLayerPropertyOverride";
constexpr const char* kUndoName = "LAYER CONTROL";
constexpr const char* kOperation = "LAYER_CHGPROP";
// Sixteen pixels to a cell: four cells in model space, five on a sheet, where the freeze in the
// viewport is added. mousePressEvent() divides the width by the same counts, so the two must
// change together.
constexpr QSize kModelIcons(64, 16);
constexpr QSize kSheetIcons(80, 16);
/// Past the pictures by more than this, a press is on the name.
constexpr int kNameMargin = 5;
constexpr int kSignalPause = 1000;

/// The bits of the override record that each switch sets; a colour sets two.
int overrideBits(int kind)
{
    // The kinds 0, 1 and 2 are the values of SwitchProperties::Off, Frozen and Locked, which
    // switchProperty() passes as plain numbers. Renumbering that enum would not change them here.
    switch (kind) {
    case 0:
        return 0x1;
    case 1:
        return 0x2;
    case 2:
        return 0x4;
    case 5:
        return 0x110;
    default:
        return 0;
    }
}

constexpr int kColorOverride = 5;

bool isClass(const OdLyLayerFilter& filter, const char* name)
{
    return filter.isA()->name() == QLatin1String(name);
}

void warn(QWidget* parent, const QString& text)
{
    CLuMessageBox::warning(parent, GetLuResources()->GetProductName(), text);
}

void startStep(CLuDatabase& database)
{
    // A change made while a record is open joins that step, and during an undo no record is
    // started.
    if (!database.isUndoing() && !database.IsUndoRecordOpen())
        database.startUndoRecord(kUndoName);
}

/// Notes the switch for a recording of the user's actions, when one is being made.
void record(const OdString& layer, const QString& option)
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr;
    if (recorder && recorder->IsRecording())
        recorder->AddAction(LuActionKind::kChangeLayer, {CLuString(layer), CLuString(option)});
}

QString colorOption(const OdCmColor& color)
{
    // Colour index 3 gives "_LColor 3", and red 255, green 0, blue 10 gives "_LColor 255,0,10".
    const QString value = color.isByColor()
                              ? QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue())
                              : QString::number(color.colorIndex());
    return QStringLiteral("_LColor ") + value;
}

/// Notes, in a layer of an external reference, that the drawing overrides one of its properties.
void markOverride(OdDbLayerTableRecordPtr layer, int kind)
{
    // Only layers that come from an external reference carry the record; for the drawing's own
    // layers nothing is written.
    if (!layer || !layer->isDependent())
        return;
    OdResBufPtr chain = layer->xData(kOverrideApplication);
    if (!chain) {
        // The application name has to be registered in the drawing before extended data can be
        // stored under it.
        if (OdDbDatabase* database = layer->database())
            database->newRegApp(kOverrideApplication);
        chain = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString(kOverrideApplication));
    }
    // The first 32-bit integer after the application name holds the bits; other items in the chain
    // are kept as they are.
    OdResBufPtr bits;
    for (OdResBufPtr item = chain->next(); item && !bits; item = item->next()) {
        if (item->restype() == OdResBuf::kDxfXdInteger32)
            bits = item;
    }
    if (!bits) {
        bits = OdResBuf::newRb(OdResBuf::kDxfXdInteger32, std::int32_t(0));
        chain->last()->setNext(bits);
    }
    // Bits set earlier stay: a record of 0x1 to which kind 2 is added becomes 0x5. Switching a
    // property back does not clear its bit, as the record tells that it was overridden and not its
    // value.
    const int wanted = bits->getInt32() | overrideBits(kind);
    // Equal bits alone are not enough to stop here, since a chain made above is not yet attached
    // to the layer.
    if (wanted == bits->getInt32() && layer->xData(kOverrideApplication))
        return;
    bits->setInt32(wanted);
    layer->setXData(chain);
}

/// The layers that are not hidden whose name is the text, ignoring case, open for write.
std::vector<OdDbLayerTableRecordPtr> layersOfName(CLuDatabase& database, const QString& text)
{
    std::vector<OdDbLayerTableRecordPtr> layers;
    for (const OdDbObjectId id : database.getLayerTableId().openAs<OdDbSymbolTable>()->recordIds()) {
        OdDbLayerTableRecordPtr layer = id.openAs<OdDbLayerTableRecord>(OdDb::kForWrite);
        if (layer && !layer->isHidden() && layer->getName().compare(text, Qt::CaseInsensitive) == 0)
            layers.push_back(std::move(layer));
    }
    return layers;
}

/// Gives the layers of the name the colour, each change announced, in the layer control's undo step.
void recolorLayers(CLuDatabase& database, const QString& text, const OdCmColor& color)
{
    for (OdDbLayerTableRecordPtr& layer : layersOfName(database, text)) {
        // Lives until the end of the pass. The layer is let go before that, so its change is heard
        // of inside the operation; the name is copied first because record() needs it afterwards.
        const CLuModelessOperation announced(kOperation);
        const OdString name = layer->getName();
        startStep(database);
        layer->setColor(color);
        markOverride(layer, kColorOverride);
        layer = nullptr;
        record(name, colorOption(color));
    }
}

/// The colour picker without ByLayer and ByBlock; true when the user accepted it, with the picked colour in `color`.
bool runLayerColorPicker(OdCmColor& color, QWidget* parent, CLuDialogForList& run)
{
    CLuQtColorPicker picker(parent, Qt::black, false, true);
    picker.setWriteForeground(false);
    picker.setColor(color);
    if (run.exec(picker) != QDialog::Accepted)
        return false;
    // The picker answers with text, either an index or "r,g,b". An index has at most three digits
    // and the shortest triple, "0,0,0", has five characters, so the length tells them apart.
    const QString text = picker.getActualColor();
    if (text.size() < 4) {
        const int index = text.toInt();
        // An index out of range leaves `color` as it came in, and the result is still true because
        // the user accepted.
        if (index >= 1 && index <= OdCmEntityColor::kIndexMaximum)
            color.setColorIndex(index);
        return true;
    }
    const QStringList parts = text.split(',');
    if (parts.size() == 3)
        color.setRGB(std::uint8_t(parts[0].toInt()), std::uint8_t(parts[1].toInt()), std::uint8_t(parts[2].toInt()));
    return true;
}

} // namespace

CLuQtDetailedLayerComboBox::CLuQtDetailedLayerComboBox(QWidget* parent, CLuDatabase* database, bool currentSetting,
                                                       bool usage)
    : CLuQtLayerComboBox(parent, database, currentSetting, usage), m_view(new CLuLayerItemView(this, nullptr))
{
    // The view is made without a parent because setView() hands it to the pop-up.
    setView(m_view);
    installEventFilter(this);
    // Must follow setView(), which puts the pop-up's own filter on the viewport. Qt runs the
    // filter installed last first, so eventFilter() can swallow a release before the pop-up takes
    // it as a choice.
    m_view->viewport()->installEventFilter(this);
    setIconSize(database && !database->IsModelLayoutActive() ? kSheetIcons : kModelIcons);
    setMinimumSize(300, 0);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMaxVisibleItems(30);
}

void CLuQtDetailedLayerComboBox::Update()
{
    CLuQtLayerComboBox::Update();
    CLuDatabase* database = GetLuDatabase();
    if (!database)
        return;
    const QSize wanted = database->IsModelLayoutActive() ? kModelIcons : kSheetIcons;
    if (iconSize() == wanted) {
        if (!m_bNeedToExploreFilters || !CLuLayerPreferences::AppliesFilter())
            return;
    } else {
        // The height is capped at its present value before the icon size changes, so that the box
        // does not grow with it.
        setMaximumHeight(height());
        setIconSize(wanted);
        if (!m_bNeedToExploreFilters)
            return;
    }
    filterRows();
}

void CLuQtDetailedLayerComboBox::filterRows()
{
    CLuDatabase* database = GetLuDatabase();
    OdLyLayerFilterPtr root, current;
    odlyGetLayerFilterManager(database)->getFilters(root, current);
    if (!current)
        return;
    const bool inUse = isClass(*current, "OdLyInUseFilter");
    // Usage has to be gathered before the filter is asked, as its answers rest on that data.
    if (inUse)
        database->getLayerTableId().openAs<OdDbLayerTable>()->generateUsageData();
    // When a single layer is shown, its row is kept whatever the filter says; otherwise the box
    // could not show it.
    OdDbObjectId shown;
    bool varies = false;
    getActiveLayerId(shown, varies);
    OdArray<OdLyLayerFilterPtr> filters;
    getNestedFilters(current, filters);
    const bool inverted = getFilterInverted();
    const bool everyLayer = inUse && lookAtUsage() && CLuLayerPreferences::LayerUsage() != 1;

    // Removing rows can move the current index, which must not be heard as a choice by the user.
    const QSignalBlocker blocker(this);
    // Runs from the end, so that a removal does not shift the rows still to be looked at.
    for (int row = count() - 1; row >= 0; --row) {
        const OdDbObjectId id = idOfItemData(itemData(row));
        const OdDbLayerTableRecordPtr layer = id.openAs<OdDbLayerTableRecord>();
        // Rows that stand for no layer are passed over and stay in the list.
        if (!layer || layer->isHidden() || (!varies && id == shown))
            continue;
        if (!staysListed(*layer, filters, inverted, everyLayer))
            removeItem(row);
    }
}

bool CLuQtDetailedLayerComboBox::staysListed(const OdDbLayerTableRecord& layer,
                                             const OdArray<OdLyLayerFilterPtr>& filters, bool inverted,
                                             bool everyLayer) const
{
    if (everyLayer)
        return true;
    // One filter is enough to keep a layer: normally one that accepts it, with `inverted` one that
    // rejects it. The order from getNestedFilters() matters, because the root filter comes before
    // those nested in it and ends the search.
    for (const OdLyLayerFilterPtr& filter : filters) {
        if (filter->filter(&layer) != inverted)
            return true;
        if (isClass(*filter, "OdLyRootFilter"))
            return false;
    }
    return false;
}

void CLuQtDetailedLayerComboBox::getNestedFilters(const OdLyLayerFilterPtr& filter,
                                                  OdArray<OdLyLayerFilterPtr>& filters)
{
    if (!filter || filters.contains(filter))
        return;
    // Added before the descent, so that the test above also stops a filter that leads back to
    // itself.
    filters.append(filter);
    for (const OdLyLayerFilterPtr& nested : filter->getNestedFilters())
        getNestedFilters(nested, filters);
}

bool CLuQtDetailedLayerComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // Decides whether a release may choose a row. With 64 pixels of icons the limit is 69: at x =
    // 70 it counts as on the name and goes on to the pop-up, at x = 69 it is swallowed if the
    // press was in a cell, which keeps the list open.
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QListView*>(view())) {
        const int x = qRound(static_cast<QMouseEvent*>(event)->localPos().x());
        if (x > iconSize().width() + kNameMargin) {
            m_view->clearPressed();
            return false;
        }
        if (m_view->isPressed())
            return true;
    }
    return CLuQtComboBox::eventFilter(watched, event);
}

void CLuQtDetailedLayerComboBox::showPopup()
{
    // Set before the base class opens the list, so that isPopupOpen() is already true for whatever
    // runs during the opening.
    m_popupOpen = true;
    CLuQtLayerComboBox::showPopup();
}

void CLuQtDetailedLayerComboBox::hidePopup()
{
    m_popupOpen = false;
    CLuQtLayerComboBox::hidePopup();
}

std::vector<OdDbLayerTableRecordPtr> CLuQtDetailedLayerComboBox::layersNamed(const QString& text)
{
    return layersOfName(*GetLuDatabase(), text);
}

void CLuQtDetailedLayerComboBox::switchProperty(QModelIndex index, SwitchProperties::Type type)
{
    const QString text = itemText(index.row());
    CLuDatabase* database = GetLuDatabase();
    if (!database || !isVisible())
        return;
    // Signals stay blocked until the end of the method, so a return added in between would leave
    // the box silent.
    blockSignals(true);
    const OdDbObjectId current = database->get(OdVar::CLAYER);
    // Only the first layer of the name is switched. It is held here alone, so that it closes, and its change is
    // heard of, before the end of the switch is announced.
    OdDbLayerTableRecordPtr layer;
    if (std::vector<OdDbLayerTableRecordPtr> layers = layersNamed(text); !layers.empty())
        layer = std::move(layers.front());
    if (layer && type != SwitchProperties::Nothing) {
        const OdString name = layer->getName();
        const bool isCurrent = layer->objectId() == current;
        // The user is told, but the switch still goes ahead: the current layer may be off.
        // Freezing it, by contrast, is refused below.
        if (type == SwitchProperties::Off && isCurrent && !layer->isOff()) {
            hidePopup();
            warn(this, tr("The active layer is hidden."));
        }
        const CLuModelessOperation announced(kOperation);
        switch (type) {
        case SwitchProperties::Off: {
            // Read before the switch, so that it names the new state: a layer that is on gives
            // "_OFF".
            const QString option = layer->isOff() ? "_ON" : "_OFF";
            startStep(*database);
            layer->setIsOff(!layer->isOff());
            setXDataForXRefOverride(layer, 0);
            layer = nullptr;
            record(name, option);
            break;
        }
        case SwitchProperties::Frozen:
            // Leaves before startStep(), so a refusal opens no undo step.
            if (isCurrent && !layer->isFrozen()) {
                warn(nullptr, tr("Cannot freeze the active layer."));
                break;
            }
            {
                const QString option = layer->isFrozen() ? "_THAW" : "_FREEZE";
                startStep(*database);
                layer->setIsFrozen(!layer->isFrozen());
                setXDataForXRefOverride(layer, 1);
                layer = nullptr;
                record(name, option);
            }
            break;
        case SwitchProperties::Locked: {
            const QString option = layer->isLocked() ? "_UNLOCK" : "_LOCK";
            startStep(*database);
            layer->setIsLocked(!layer->isLocked());
            setXDataForXRefOverride(layer, 2);
            layer = nullptr;
            record(name, option);
            break;
        }
        case SwitchProperties::FrozenViewport:
            // The freeze belongs to the viewport, so the layer's own frozen flag is left alone.
            // Without an active viewport nothing happens.
            if (const auto viewport = database->activeViewportId().openAs<OdDbViewport>(OdDb::kForWrite)) {
                const bool frozen = viewport->isLayerFrozenInViewport(layer->objectId());
                startStep(*database);
                const OdDbObjectIdArray one = {layer->objectId()};
                if (frozen)
                    viewport->thawLayersInViewport(one);
                else
                    viewport->freezeLayersInViewport(one);
            }
            break;
        case SwitchProperties::Nothing:
            break;
        }
    }
    blockSignals(false);
    // Runs after a refused or empty switch too, so the rows show the layers' real state again.
    Update();
}

OdCmColor CLuQtDetailedLayerComboBox::getColor(QModelIndex index)
{
    const OdCmColor white(std::uint8_t(255), std::uint8_t(255), std::uint8_t(255));
    if (!GetLuDatabase() || !isVisible())
        return white;
    // If several layers bear the name, the first one's colour is taken, and they all close again
    // on return.
    const std::vector<OdDbLayerTableRecordPtr> layers = layersNamed(itemText(index.row()));
    return layers.empty() ? white : layers.front()->color();
}

void CLuQtDetailedLayerComboBox::changeColor(QModelIndex index, const OdCmColor& color)
{
    CLuDatabase* database = GetLuDatabase();
    if (!database)
        return;
    blockSignals(true);
    // Every layer of the name gets the colour, whereas switchProperty() acts on the first alone.
    recolorLayers(*database, itemText(index.row()), color);
    blockSignals(false);
    Update();
}

void CLuQtDetailedLayerComboBox::setXDataForXRefOverride(OdDbLayerTableRecordPtr layer, int kind)
{
    markOverride(std::move(layer), kind);
}

CLuLayerItemView::CLuLayerItemView(CLuQtDetailedLayerComboBox* owner, QWidget* parent)
    : QListView(parent), m_owner(owner)
{}

void CLuLayerItemView::mousePressEvent(QMouseEvent* event)
{
    const int x = qRound(event->localPos().x());
    const int width = m_owner->iconSize().width();
    // Only a press on the name reaches QListView; a press in the cells returns without it, so it
    // does not select the row.
    if (x > width + kNameMargin) {
        QListView::mousePressEvent(event);
        return;
    }
    blockComboSignals();
    const CLuDocument* document = ACTIVE_DOCUMENT();
    // Taken from the active document, while the icon width comes from the box; the cells line up
    // when both speak of the same layout.
    const bool sheet = document && document->GetDatabase() && !document->GetDatabase()->IsModelLayoutActive();
    const int columns = sheet ? 5 : 4;
    const double cell = double(width) / columns;
    const QModelIndex index = indexAt(event->pos());
    int hit = 0;
    for (int k = 1; k <= columns && !hit; ++k) {
        // With cells of 16 pixels, x from 1 to 16 is cell 1 and 17 to 32 is cell 2. At x = 0, or
        // in the margin past the last cell, `hit` stays 0 and nothing is switched.
        if ((k - 1) * cell + 1 <= x && x <= k * cell)
            hit = k;
    }
    using Type = CLuQtDetailedLayerComboBox::SwitchProperties::Type;
    const Type modelCells[] = {Type::Off, Type::Frozen, Type::Locked};
    // On a sheet the lock moves one cell to the right: x = 40 is cell 3, which is Locked in model
    // space but FrozenViewport here.
    const Type sheetCells[] = {Type::Off, Type::Frozen, Type::FrozenViewport, Type::Locked};
    if (hit == 0) {
        // Changes no layer but still refreshes the list.
        m_owner->switchNothing(index);
    } else if (hit == columns) {
        // The last cell is the colour in both layouts. Testing for it before the arrays are used
        // keeps `hit - 1` within them.
        CLuLayErpHandler::SaveCurrentLayerState(ACTIVE_DOCUMENT());
        pickColorLater(index);
    } else {
        // Must come before the switch, which changes the state that is to be saved.
        CLuLayErpHandler::SaveCurrentLayerState(ACTIVE_DOCUMENT());
        m_owner->switchProperty(index, sheet ? sheetCells[hit - 1] : modelCells[hit - 1]);
    }
}

void CLuLayerItemView::pickColorLater(const QModelIndex& index)
{
    // The picker opens once the pop-up has handled the press, so that the box and its pop-up may go while it runs. The
    // list may be rebuilt meanwhile, so the layer is kept by the name that its row shows.
    const QString layer = index.data().toString();
    CLuDialogForList::later(*m_owner, [owner = m_owner, layer](CLuDialogForList& run) {
        // Looks the row up anew at each use. For a name no longer listed, findText() gives -1 and
        // the index is invalid.
        const auto rowOf = [owner, &layer] { return owner->model()->index(owner->findText(layer), 0); };
        // Holds the drawing while the picker runs, for the case where the box goes first.
        const CLuDatabasePtr database = owner->GetLuDatabase();
        OdCmColor color = owner->getColor(rowOf());
        if (!runLayerColorPicker(color, GetLuSystemServices()->GetMainWindow(), run))
            return;
        // After the picker has run, `owner` may be used only if this is true.
        if (run.listAlive()) {
            owner->changeColor(rowOf(), color);
            return;
        }
        // Without the box the layer is still there to be given the colour, while its drawing is the one worked in.
        const CLuDocument* document = ACTIVE_DOCUMENT();
        if (database && document && document->GetDatabase() == database.get())
            recolorLayers(*database, layer, color);
    });
}

bool CLuLayerItemView::DisplayColorPicker(OdCmColor& color, QWidget* parent)
{
    // Runs the picker and hands back the colour without changing a layer; that is left to the
    // caller.
    CLuDialogForList run(*m_owner);
    return runLayerColorPicker(color, parent ? parent : this, run);
}

void CLuLayerItemView::blockComboSignals()
{
    // The flag makes eventFilter() swallow the release that follows, while the blocked signals
    // keep the box quiet.
    m_pressed = true;
    m_owner->blockSignals(true);
    // The view is the timer's receiver, so if it is destroyed within the second the call is
    // dropped.
    QTimer::singleShot(kSignalPause, this, &CLuLayerItemView::restoreComboSignals);
}

void CLuLayerItemView::restoreComboSignals()
{
    m_owner->blockSignals(false);
    m_pressed = false;
}
