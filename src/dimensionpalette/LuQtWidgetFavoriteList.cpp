/*
 * Fills a panel of two tabs with buttons that preview stored dimension settings, and builds their
 * tooltips. An update empties a tab and then reads the favourite manager's list, takes ownership
 * of its items and hands them to a fill step common to both tabs. That step reaches the members of
 * the chosen tab through a small struct of references. Emptying must come before filling, because
 * a page takes only one layout and the buttons point at the items.
 */
#include "dimensionpalette/LuQtWidgetFavoriteList.h"

#include "dimensionpalette/LuFavoriteButton.h"
#include "dimensions/palette/LuDimDataController.h"
#include "dimensions/palette/LuDimItem.h"
#include "kernel/documents/LuDatabase.h"

#include "ui_LuQtWidgetFavoriteList.h"

#include <QGridLayout>

namespace {

/// A tab's label is padded with blanks to this length, which centres it in its fixed-width tab.
constexpr int kTabLabelLength = 64;
// The button width in fill is halved separately, so a change here needs one there.
constexpr int kColumns = 2;

// Six significant digits: 0.125 stays 0.125, while 1234567 becomes 1.23457e+06.
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

LuQtWidgetFavoriteList::LuQtWidgetFavoriteList(QWidget* parent, const CLuDimDataController* controller)
    : QWidget(parent), m_pDimDataController(controller), ui(std::make_unique<Ui_CLuQtWidgetFavouriteList>())
{
    ui->setupUi(this);
    // The minimum size set in the form, not the current size, is what the buttons and the
    // shortened texts are measured by.
    m_nTabWidth = ui->tabWidget->minimumWidth();
    m_nTabHeight = ui->tabWidget->minimumHeight();
    ui->tabWidget->setCurrentIndex(0);
    for (int tab = 0; tab < ui->tabWidget->count(); ++tab) {
        // Trimmed before padding, so blanks already in the form do not count: a label of 6
        // characters gets 58 blanks.
        QString label = ui->tabWidget->tabText(tab).trimmed();
        if (label.size() < kTabLabelLength)
            label += QString(kTabLabelLength - label.size(), QLatin1Char(' '));
        ui->tabWidget->setTabText(tab, label);
    }
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, [this](int index) { onTabWidgetClicked(index); });
}

// Members are destroyed in reverse order of declaration, which would free the items before the
// buttons that point at them. Cleaning here keeps the right order, and ui, which both calls need,
// still exists.
LuQtWidgetFavoriteList::~LuQtWidgetFavoriteList()
{
    cleanRecentList();
    cleanFavList();
}

QWidget* LuQtWidgetFavoriteList::recentPage() const
{
    return ui->Recent;
}

QWidget* LuQtWidgetFavoriteList::savedPage() const
{
    return ui->Saved;
}

int LuQtWidgetFavoriteList::currentTab() const
{
    return ui->tabWidget->currentIndex();
}

// Also runs on the tab widget's own change signal. The index is current by then, so setting it
// again emits nothing and the call does not loop.
void LuQtWidgetFavoriteList::onTabWidgetClicked(const int& index)
{
    ui->tabWidget->setCurrentIndex(index);
}

// The struct holds references, so what clean and fill do to it changes the members themselves,
// even through a const Tab.
LuQtWidgetFavoriteList::Tab LuQtWidgetFavoriteList::recentTab()
{
    return {m_recentButtons, m_pRecentLayout, m_recentItems, ui->Recent, false};
}

LuQtWidgetFavoriteList::Tab LuQtWidgetFavoriteList::savedTab()
{
    return {m_favButtons, m_pFavLayout, m_favItems, ui->Saved, true};
}

void LuQtWidgetFavoriteList::updateRecentList()
{
    cleanRecentList();
    addRecentItemsButtons();
}

void LuQtWidgetFavoriteList::updateFavList()
{
    cleanFavList();
    addFavouritesButtons();
}

void LuQtWidgetFavoriteList::cleanRecentList()
{
    clean(recentTab());
}

void LuQtWidgetFavoriteList::cleanFavList()
{
    clean(savedTab());
}

void LuQtWidgetFavoriteList::clean(const Tab& tab)
{
    // The buttons point at their settings, so they go first.
    tab.buttons.clear();
    // The page has to lose its layout here, since QWidget::setLayout refuses a second one in fill.
    tab.layout.reset();
    tab.items.clear();
}

// Without a stored list or a controller the tab is left as it is, which after updateRecentList
// means empty.
void LuQtWidgetFavoriteList::addRecentItemsButtons()
{
    const CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    if (!store->isRecentListDictCreated() || !m_pDimDataController)
        return;
    std::vector<std::unique_ptr<CLuDimItem>> items;
    if (const auto recent = store->getRecentItems()) {
        // The raw pointers become owned here; the panel frees them when the tab is emptied.
        for (CLuDimItem* item : *recent)
            items.emplace_back(item);
    }
    fill(recentTab(), std::move(items));
}

// Works as addRecentItemsButtons does, on the favourites list.
void LuQtWidgetFavoriteList::addFavouritesButtons()
{
    const CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    if (!store->isFavoriteDictCreated() || !m_pDimDataController)
        return;
    std::vector<std::unique_ptr<CLuDimItem>> items;
    if (const auto favorites = store->getFavorites()) {
        for (CLuDimItem* item : *favorites)
            items.emplace_back(item);
    }
    fill(savedTab(), std::move(items));
}

// Expects a tab that clean has emptied. An empty list still gives the page a grid, only without
// buttons.
void LuQtWidgetFavoriteList::fill(const Tab& tab, std::vector<std::unique_ptr<CLuDimItem>> items)
{
    tab.items = std::move(items);
    tab.layout = std::make_unique<QGridLayout>();
    QGridLayout& grid = *tab.layout;
    grid.setAlignment(Qt::AlignTop);
    const QMargins margins = grid.contentsMargins();
    grid.setContentsMargins(3, margins.top(), 3, margins.bottom());
    grid.setHorizontalSpacing(2);
    grid.setVerticalSpacing(2);

    // With a tab 300 wide and 100 high and letters 7 wide, a button is 144 by 91. Two of them, the
    // gap of 2 and the side margins of 3 take 296 of the 300.
    const QSize size(m_nTabWidth / 2 - 6, m_nTabHeight + 3 * fontMetrics().averageCharWidth() - 30);
    int placed = 0;
    // Goes backwards, so the item stored last comes first. Of five items the fifth lands in row 0,
    // column 0, and the first in row 2, column 0.
    for (auto item = tab.items.rbegin(); item != tab.items.rend(); ++item, ++placed) {
        auto button = std::make_unique<CLuFavoriteButton>();
        button->setFixedSize(size);
        button->setToolTip(getToolTipText(item->get(), tab.favorite));
        button->setDimItem(item->get(), m_pDimDataController, tab.favorite);
        grid.addWidget(button.get(), placed / kColumns, placed % kColumns);
        // The vector owns the button, although setLayout below also makes the page its parent.
        // Deleting a button takes it out of the page, so it is not freed twice.
        tab.buttons.push_back(std::move(button));
    }
    tab.page->setLayout(&grid);
}

QString LuQtWidgetFavoriteList::makeBold(const QString& text) const
{
    return QStringLiteral("<b>%1</b>").arg(text);
}

// Returns an empty text without an item or a controller. The tolerance lines depend on the display
// kind; the others appear even when their value is empty, except for the override.
QString LuQtWidgetFavoriteList::getToolTipText(const CLuDimItem* item, bool isFavorite) const
{
    if (!item || !m_pDimDataController)
        return {};
    const CLuDimDataController& c = *m_pDimDataController;
    QString text;
    const auto line = [&](const QString& label, const QString& value) {
        text += makeBold(label) + QStringLiteral(": %1<br>").arg(value.toHtmlEscaped());
    };
    const auto yesNo = [](bool on) { return on ? tr("True") : tr("False"); };
    const int display = item->getToleranceDisplay();

    if (isFavorite)
        line(tr("Favorite Name"), item->getItemName());
    line(tr("Tolerance Display"), c.getToleranceDisplayString(display));
    line(tr("Unit Precision"), c.getPrecisionString(item->getUnitPrecision()));
    // The precision is listed for symmetrical and deviation only, whereas the limits further down
    // are listed for basic as well.
    if (display == CLuDimItem::kSymmetrical || display == CLuDimItem::kDeviation)
        line(tr("Tolerance Precision"), c.getPrecisionString(item->getTolerancePrecision()));
    line(tr("Text Above"), item->getTextAbove());
    line(tr("Text Below"), item->getTextBelow());
    line(tr("Text Before"), item->getTextBefore());
    line(tr("Text After"), item->getTextAfter());
    // A symmetrical tolerance has one value for both sides, so only the upper limit is listed.
    if (display == CLuDimItem::kSymmetrical) {
        line(tr("Tolerance Upper Limit"), number(item->getToleranceLimitUpper()));
    } else if (display == CLuDimItem::kDeviation || display == CLuDimItem::kBasic) {
        line(tr("Tolerance Limit Upper"), number(item->getToleranceLimitUpper()));
        line(tr("Tolerance Limit Lower"), number(item->getToleranceLimitLower()));
    }
    line(tr("Parentheses"), yesNo(item->getParenthesis()));
    line(tr("Offset Dimension Text"), yesNo(item->getOffsetText() == 1));
    line(tr("Center Dimension Text"), yesNo(item->getCenterDimension()));
    line(tr("Text Justification"), c.getTextJustificationString(item->getTextJustification()));
    // This is the last line, so it ends without a break.
    if (!item->getOverideText().isEmpty())
        text += makeBold(tr("Text Override")) + QStringLiteral(": %1").arg(item->getOverideText().toHtmlEscaped());
    return text;
}

QString LuQtWidgetFavoriteList::truncateText(const QString& text, bool wide) const
{
    // A tab width of 300 allows 100 pixels when wide and 25 otherwise.
    const int limit = m_nTabWidth / (wide ? 3 : 12);
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(text) <= limit)
        return text;
    const QString ellipsis = QStringLiteral("...");
    // A first character without width would give no count at all; nothing of the text is kept then.
    const int first = text.isEmpty() ? 0 : metrics.horizontalAdvance(text.front());
    // The count is estimated from the first character alone: with a limit of 100 and a first
    // character 8 wide, 12 characters are kept and the dots come on top.
    const int count = first > 0 ? limit / first : 0;
    return count <= 0 ? ellipsis : text.left(count) + ellipsis;
}
