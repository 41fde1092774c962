/*
 * Lists the drawing's layers in a combo box, with pictures of their states and colours if
 * useIcon() asks for them, and hands a chosen layer to OnSetLayer(). Update() finds the layer to
 * show, collects and sorts the layers, fills the rows and selects one. It blocks the signals
 * meanwhile, because a changed row counts as a choice. Notifications of layer changes mark the
 * rows invalid, and the next paint rebuilds them. Rows carry layer ids, so a shortened text still
 * leads to its layer.
 */
#include "controls/layers/LuQtLayerComboBoxBase.h"

#include "controls/LuItemIds.h"
#include "controls/LuModelessOperation.h"
#include "controls/layers/LuLayerPreferences.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuUIManager.h"
#include "kernel/ui/LuUIStyle.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/layerfilters/OdLyLayerFilterManager.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbLayerTable.h"
#include "sdk/database/tables/OdDbSymbolTableIterator.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/runtime/OdRxClass.h"
#include "sdk/runtime/commands/OdEdCommand.h"

#include <QCollator>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <map>

// One flag for all layer boxes: Update() asks the filter manager for the current filter only while
// it is true.
bool CLuQtLayerComboBoxBase::m_bNeedToExploreFilters = true;

namespace {

constexpr const char* kInvertedKey = "FILTERINVERTED";
constexpr int kCellSize = 16;

struct CellImages {
    const char* set;
    const char* clear;
};

constexpr CellImages kOnOff{"layer_off_big.svg", "layer_on_big.svg"};
// Qt resource paths are case-sensitive, so the capital L has to match the name in the resource
// file.
constexpr CellImages kFreeze{"layer_frozen_big.svg", "Layer_unfrozen_big.svg"};
constexpr CellImages kViewportFreeze{"layer_frozen_viewport_big.svg", "layer_unfrozen_viewport_big.svg"};
constexpr CellImages kLock{"layer_locked_big.svg", "layer_unlocked_big.svg"};

bool darkStyle()
{
    return CLuUIStyle::Current() >= CLuUIStyle::kDark;
}

QIcon cellImage(const CellImages& images, bool set)
{
    const char* theme = darkStyle() ? "dark" : "light";
    return QIcon(QStringLiteral(":/images/layer_manager/svg_icons/%1/FenlowIcons/%2")
                     .arg(theme, set ? images.set : images.clear));
}

double pixelRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Ratios below 2 count as 1, so 1.5 gives 1.0, while 2.5 stays 2.5. getIcon() sizes its cells
    // by this.
    return screen && screen->devicePixelRatio() >= 2.0 ? screen->devicePixelRatio() : 1.0;
}

/// The collator of the user's language, without regard to case. Not every platform's collator orders numbers by
/// value (the C locale's does not), so runs of digits are compared here.
const QCollator& textCollator()
{
    // Built once, at the first comparison, with the default locale of that moment; a default
    // locale set later does not reach it.
    static const QCollator collator = [] {
        QCollator made{QLocale()};
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator;
}

/// The next run of digits or of other characters.
QStringView nextRun(QStringView text, qsizetype& at)
{
    // The position must lie inside the text, as a character is read before any bounds check. For
    // Wall12b, calls from 0 give Wall, 12 and b, and leave the position at 4, 6 and 7.
    const qsizetype start = at;
    const bool digits = text[at].isDigit();
    while (at < text.size() && text[at].isDigit() == digits)
        ++at;
    return text.mid(start, at - start);
}

// Compares digit runs of any length without converting them, so nothing can overflow. Leading
// zeros go first, then the longer run is the larger, and equal lengths compare digit by digit: 007
// against 12 becomes 7 against 12, and the shorter 7 is less. The last digit is kept, so 000
// becomes 0.
int compareNumbers(QStringView first, QStringView second)
{
    const auto significant = [](QStringView digits) {
        qsizetype zeros = 0;
        while (zeros + 1 < digits.size() && digits[zeros] == '0')
            ++zeros;
        return digits.mid(zeros);
    };
    first = significant(first);
    second = significant(second);
    if (first.size() != second.size())
        return first.size() < second.size() ? -1 : 1;
    return first.compare(second);
}

OdCmColor layerColor(const OdDbLayerTableRecord& layer, const CLuDatabase& database)
{
    // With TILEMODE on, the model tab is active and the layer's own colour counts; in a layout the
    // active viewport may have its own colour for the layer.
    return database.get(OdVar::TILEMODE) ? layer.color() : layer.color(database.activeViewportId());
}

} // namespace

// Compares run by run, and only the sign of the result counts. Wall2 and Wall10 share the run
// Wall, then 2 is less than 10, so Wall2 comes first, where plain text order would put it last.
// A07 and A7 compare as equal.
int naturalCompare(const QString& first, const QString& second)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < first.size() && j < second.size()) {
        const QStringView a = nextRun(first, i);
        const QStringView b = nextRun(second, j);
        const bool numbers = a[0].isDigit() && b[0].isDigit();
        if (const int order = numbers ? compareNumbers(a, b) : textCollator().compare(a, b))
            return order;
    }
    // One text has run out, and the one with characters left sorts after: for Wall and Wall2 this
    // is 0 - 1, which is -1.
    return (i < first.size()) - (j < second.size());
}

CLuQtLayerComboBoxBase::CLuQtLayerComboBoxBase(QWidget* parent, CLuDatabase* database, bool currentSetting,
                                               bool showVaries, bool usage)
    : CLuQtComboBox(parent), CLuUIControl(database, currentSetting), m_showVaries(showVaries), m_usage(usage)
{
    FollowChangesOnly();
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuQtLayerComboBoxBase::on_item_activated);
    setInsertPolicy(QComboBox::InsertAlphabetically);
    QWidget::setToolTip(tr("Layers Manager"));
}

CLuQtLayerComboBoxBase::~CLuQtLayerComboBoxBase()
{
    // Without the blocker, clear() would report a changed row, and on_item_activated() would run
    // and refill a box that is being destroyed.
    const QSignalBlocker blocker(this);
    clear();
}

// The signals are not blocked here, so moving to a different row passes through
// on_item_activated() just as a user's choice does. A layer that has no row changes nothing.
void CLuQtLayerComboBoxBase::setCurrentValue(OdDbObjectId layer)
{
    if (count() == 0)
        Update();
    for (int row = 0; row < count(); ++row) {
        if (idOfItemData(itemData(row)) == layer) {
            setCurrentIndex(row);
            return;
        }
    }
}

// A selection takes precedence over GetActiveLayerId(), and that over CLAYER. For entities on
// layers A, A and B the result is A, and varies turns true at the third. The function never sets
// varies to false, so the caller must do that first.
void CLuQtLayerComboBoxBase::getActiveLayerId(OdDbObjectId& layer, bool& varies)
{
    CLuDatabase* database = GetLuDatabase();
    layer = GetActiveLayerId();
    if (layer.isNull() && database)
        layer = database->get(OdVar::CLAYER);
    const OdDbObjectIdArray& ids = GetIdArray();
    for (int at = 0; at < ids.size(); ++at) {
        const OdDbEntityPtr entity = ids[at].openAs<OdDbEntity>();
        if (!entity)
            continue;
        if (at == 0) {
            layer = entity->layerId();
            if (!layer.openAs<OdDbLayerTableRecord>() && database)
                layer = database->getLayerTableId().openAs<OdDbSymbolTable>()->getAt(entity->layer());
        } else if (entity->layerId() != layer) {
            varies = true;
            return;
        }
    }
}

bool CLuQtLayerComboBoxBase::compareItems(const LAYERITEM& first, const LAYERITEM& second)
{
    return naturalCompare(first.text, second.text) < 0;
}

QString CLuQtLayerComboBoxBase::getOptimalString(const QString& text) const
{
    return fontMetrics().elidedText(text, Qt::ElideMiddle, width());
}

OdDbLayerTableRecordPtr CLuQtLayerComboBoxBase::getLayerTableRecord()
{
    // sender() is null outside a slot called by a signal, and the cast is null if the sender is no
    // combo box; both give a null record.
    const auto* box = qobject_cast<const QComboBox*>(sender());
    return box ? idOfItemData(box->currentData()).openAs<OdDbLayerTableRecord>() : nullptr;
}

// Follows the layer table to its extension dictionary, the Xrecord under the key and the first
// value in it. If a link is missing, the answer is false, so a drawing without the record counts
// as not inverted.
bool CLuQtLayerComboBoxBase::getFilterInverted()
{
    const CLuDatabase* database = GetLuDatabase();
    const OdDbObjectPtr table = database ? database->getLayerTableId().openObject() : nullptr;
    const OdDbDictionaryPtr extensions = table ? OdDbDictionary::cast(table->openExtensionDictionary()) : nullptr;
    const OdDbXrecordPtr inverted =
        extensions ? OdDbXrecord::cast(extensions->getAt(kInvertedKey, OdDb::kForRead)) : nullptr;
    const OdResBufPtr first = inverted ? inverted->rbChain() : nullptr;
    return first && first->getBool();
}

std::vector<CLuQtLayerComboBoxBase::LAYERITEM> CLuQtLayerComboBoxBase::collectItems(CLuDatabase& database,
                                                                                    OdDbObjectId shown)
{
    const bool icons = useIcon();
    const bool layout = !database.IsModelLayoutActive();
    // The viewport is opened only for icons in a layout. Whether that succeeds decides
    // m_viewportColumn, which fillItems() reads, so this method has to run first.
    OdSmartPtr<OdDbViewport> viewport = icons && layout ? database.activeViewportId().openAs<OdDbViewport>() : nullptr;
    m_viewportColumn = bool(viewport);
    // With a ribbon the box stands in a panel that names it, so its tool tip stays.
    const CLuUIManager* manager = GetLuSystemServices()->GetUIManager();
    const bool namesShownLayer = !manager || !manager->IsRibbonShown();
    std::vector<LAYERITEM> items;
    const OdDbSymbolTablePtr table = database.getLayerTableId().openAs<OdDbSymbolTable>();
    for (const OdDbObjectId id : table->recordIds()) {
        const OdDbLayerTableRecordPtr layer = id.openAs<OdDbLayerTableRecord>();
        if (!layer || layer->isHidden())
            continue;
        LAYERITEM item{.id = id};
        const auto flag = [&item](bool on, LayerFlag bit) { item.flags |= on ? bit : 0; };
        flag(layer->isDependent(), kDependent);
        flag(layer->isFrozen(), kFrozen);
        if (icons) {
            item.text = layer->getName();
            flag(layer->isOff(), kOff);
            flag(layer->isLocked(), kLocked);
            flag(viewport && viewport->isLayerFrozenInViewport(id), kFrozenInViewport);
            item.color = layerColor(*layer, database).color();
        } else {
            // The text is cut to the present width of the box, which is why resizeEvent() rebuilds
            // the rows.
            item.text = getOptimalString(layer->getName());
        }
        if (id == shown && namesShownLayer)
            setToolTip(layer->getName());
        items.push_back(std::move(item));
    }
    // Names that compare as equal, such as A07 and A7, keep their order from the layer table.
    std::ranges::stable_sort(items, compareItems);
    return items;
}

void CLuQtLayerComboBoxBase::fillItems(const std::vector<LAYERITEM>& items)
{
    // Layers with the same flags and colour share one icon, so many similar layers cost few
    // drawings. The viewport column is not part of the key, because it is the same for all rows of
    // one filling.
    std::map<std::pair<unsigned char, unsigned int>, QIcon> icons;
    const bool drawIcons = useIcon();
    for (const LAYERITEM& item : items) {
        QIcon icon;
        if (drawIcons) {
            auto [at, added] = icons.try_emplace({item.flags, item.color});
            if (added)
                at->second = getIcon(item.flags, m_viewportColumn, item.color);
            icon = at->second;
        }
        const int row = count();
        insertItem(row, icon, item.text, itemDataOf(item.id));
        setItemData(row, item.text, Qt::ToolTipRole);
        // Grey is only a hint: the row can still be chosen, and OnSetLayer() decides what happens.
        // Layers that are merely off or locked keep the normal colour.
        if (item.flags & (kDependent | kFrozen | kFrozenInViewport))
            setItemData(row, QColor(Qt::gray), Qt::ForegroundRole);
    }
}

void CLuQtLayerComboBoxBase::chooseCurrent(OdDbObjectId shown, bool varies)
{
    if (varies && m_showVaries) {
        // This row is added after the layers are sorted, so it stands last, and it carries no
        // layer id.
        addItem(GetVARIESString());
        setToolTip(GetVARIESString());
        setCurrentIndex(count() - 1);
        return;
    }
    const OdDbLayerTableRecordPtr layer = shown.openAs<OdDbLayerTableRecord>();
    if (!layer)
        return;
    if (layer->isHidden()) {
        // A hidden layer has no row. Qt selects row 0 by itself when an empty combo box gets its
        // first item, so without this the box would show a layer that is not current.
        setCurrentIndex(-1);
        return;
    }
    for (int row = 0; row < count(); ++row) {
        if (idOfItemData(itemData(row)) == shown) {
            setCurrentIndex(row);
            return;
        }
    }
}

void CLuQtLayerComboBoxBase::Update()
{
    {
        const QSignalBlocker blocker(this);
        clear();
    }
    CLuDatabase* database = GetLuDatabase();
    if (!database || !database->getLayerTableId().openObject())
        return;
    const QSignalBlocker blocker(this);
    OdDbObjectId shown;
    bool varies = false;
    // The layer to show must be known before the rows are collected, as collectItems() also puts
    // its name in the tool tip.
    getActiveLayerId(shown, varies);
    if (m_bNeedToExploreFilters) {
        OdLyLayerFilterPtr root, current;
        odlyGetLayerFilterManager(database)->getFilters(root, current);
        if (m_usage && CLuLayerPreferences::AppliesFilter() && current &&
            current->isA()->name() == QLatin1String("OdLyInUseFilter"))
            database->getLayerTableId().openAs<OdDbLayerTable>()->generateUsageData();
    }
    fillItems(collectItems(*database, shown));
    chooseCurrent(shown, varies);
    m_invalid = false;
}

// The transaction is declared after the announced operation and commits inside its scope, so the
// change is complete before the operation ends. Signals are blocked around OnSetLayer(), so a row
// changed meanwhile does not lead back here. The final Update() shows the layer really in force,
// also when the choice was refused or the row had no layer.
void CLuQtLayerComboBoxBase::on_item_activated(int index)
{
    CLuDatabase* database = GetLuDatabase();
    {
        const CLuModelessOperation announced("LAYER_VALUE");
        ValueModified();
        std::optional<OdDbTransaction> transaction;
        if (database)
            transaction.emplace(database);
        {
            const QSignalBlocker blocker(this);
            if (const OdDbObjectId layer = idOfItemData(itemData(index)))
                OnSetLayer(layer);
        }
        if (transaction)
            transaction->commit();
    }
    Update();
}

void CLuQtLayerComboBoxBase::DatabaseDetached(CLuDocument* document, CLuDatabase* database)
{
    // Whether the document is the active one is asked before the base class handles the
    // detachment. The rows of a box that shows another document stay.
    const bool shown = document && document == ACTIVE_DOCUMENT();
    CLuUIControl::DatabaseDetached(document, database);
    if (!shown)
        return;
    const QSignalBlocker blocker(this);
    clear();
}

void CLuQtLayerComboBoxBase::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
    if (name == QLatin1String("CLAYER"))
        Invalidate();
}

void CLuQtLayerComboBoxBase::objectModified(const OdDbDatabase* database, const OdDbObject* object)
{
    CLuUIControl::objectModified(database, object);
    // Xrecords count because getFilterInverted() reads one. The test does not ask which Xrecord
    // changed, so an unrelated one also costs a rebuild at the next paint.
    if (IsValid() && (object->isKindOf(OdDbLayerTable::desc()) || object->isKindOf(OdDbLayerTableRecord::desc()) ||
                      object->isKindOf(OdDbXrecord::desc())))
        Invalidate();
}

void CLuQtLayerComboBoxBase::commandEnded(OdEdCommand* command, OdEdCommandContext*)
{
    if (IsValid() && command && command->globalName().compare(QLatin1String("_DELETELAYER"), Qt::CaseInsensitive) == 0)
        Invalidate();
}

void CLuQtLayerComboBoxBase::paintEvent(QPaintEvent* event)
{
    if (!IsValid())
        Update();
    CLuQtComboBox::paintEvent(event);
}

void CLuQtLayerComboBoxBase::resizeEvent(QResizeEvent*)
{
    Update();
}

void CLuQtLayerComboBoxBase::showEvent(QShowEvent* event)
{
    // Marks the rows as stale, so the first paint after showing the box rebuilds them.
    Invalidate();
    QComboBox::showEvent(event);
}

// Draws the cells side by side: on or off, frozen, frozen in the viewport if that column is
// wanted, locked, colour. At ratio 1 five cells make 80 by 16 pixels, with images of 16. At ratio
// 2 the canvas is 160 by 32 and the images are (16 - 2) * 2 = 28, drawn from 2 pixels down, which
// leaves 2 below as well.
QIcon CLuQtLayerComboBoxBase::getIcon(unsigned char flags, bool viewportColumn, unsigned int color)
{
    const double ratio = pixelRatio();
    const int image = ratio >= 2.0 ? int((kCellSize - ratio) * ratio) : kCellSize;
    const double cell = kCellSize * ratio;
    const int cells = viewportColumn ? 5 : 4;
    QPixmap canvas(int(cells * kCellSize * ratio), int(cell));
    canvas.fill(Qt::transparent);
    const int top = int(2 * (ratio - 1));
    QPainter painter(&canvas);
    const auto draw = [&](const QIcon& icon, int column, int side) {
        painter.drawPixmap(int(column * cell), top, icon.pixmap(side, side, QIcon::Normal, QIcon::Off));
    };
    draw(cellImage(kOnOff, flags & kOff), 0, image);
    draw(cellImage(kFreeze, flags & kFrozen), 1, image);
    if (viewportColumn)
        draw(cellImage(kViewportFreeze, flags & kFrozenInViewport), 2, image);
    // Without the viewport column, lock and colour move one cell to the left, so no gap remains.
    const int lockColumn = viewportColumn ? 3 : 2;
    const int lockSide = darkStyle() ? int(15 * ratio) : image;
    draw(cellImage(kLock, flags & kLocked), lockColumn, lockSide);
    draw(GetColorIcon(color, ratio), lockColumn + 1, image);
    // The painter has to let go of the pixmap before the icon takes it.
    painter.end();
    return QIcon(canvas);
}

QIcon CLuQtLayerComboBoxBase::GetColorIcon(const unsigned int& color, double ratio) const
{
    // The side is 16 at ratio 1 and 32 - 2 = 30 at ratio 2.
    const int side = int(kCellSize * ratio - 2 * (ratio - 1));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    OdCmColor packed;
    packed.setColor(color);
    const auto method = packed.colorMethod();
    const bool special = method == OdCmEntityColor::kNone || method == OdCmEntityColor::kForeground ||
                         method == OdCmEntityColor::kByBlock || method == OdCmEntityColor::kByLayer;
    const int index = packed.colorIndex();
    // Colours that stand for no fixed shade, such as by layer or by block, keep the white fill, as
    // does the index for white.
    const bool specialIndex = method == OdCmEntityColor::kByACI &&
                              (index == OdCmEntityColor::kIndexNone || index == OdCmEntityColor::kIndexWhite ||
                               index == OdCmEntityColor::kIndexByBlock || index == OdCmEntityColor::kIndexByLayer);
    QColor fill = Qt::white;
    if (!special && !specialIndex) {
        // An indexed colour gets its components from the colour object, since its packed value
        // holds an index. Otherwise the low three bytes are red, green and blue: FF8000 gives 255,
        // 128 and 0.
        if (method == OdCmEntityColor::kByACI)
            fill = QColor(packed.red(), packed.green(), packed.blue());
        else
            fill = QColor(int(color >> 16 & 0xFF), int(color >> 8 & 0xFF), int(color & 0xFF));
    }
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(fill);
    // The circle keeps 2 pixels free on each side: for a side of 16 it runs from 2 to 13.
    painter.drawEllipse(QRect(QPoint(2, 2), QPoint(side - 3, side - 3)));
    painter.end();
    return QIcon(pixmap);
}

// Puts the picture in the middle of a transparent canvas of exactly the given size. QIcon may
// return a smaller pixmap than asked for, and does not enlarge it: a picture of 16 pixels in a
// size of 24 starts at (24 - 16) / 2 = 4.
QIcon fixIcons(QIcon icon, QSize size)
{
    const QPixmap picture = icon.pixmap(size, QIcon::Normal, QIcon::Off);
    QPixmap canvas(size);
    // A new QPixmap has undefined content, so the border around a smaller picture must be cleared
    // first.
    canvas.fill(QColor(0, 0, 0, 0));
    QPainter painter(&canvas);
    painter.drawPixmap((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2, picture);
    painter.end();
    return QIcon(canvas);
}
