/*
 * Tests a panel with a tab of recent and a tab of saved settings, each laid out as a grid of
 * buttons. The tests put settings into the store through the favourite manager, call updateFavList
 * or updateRecentList, and read the names back from the grid that the call built. The two updates
 * are separate, and filling one tab leaves the other without a layout. The tooltip and truncation
 * tests need no stored settings and call the panel's text functions directly.
 */
#include "dimensionpalette/LuFavoriteButton.h"
#include "dimensionpalette/LuQtWidgetFavoriteList.h"
#include "dimensions/palette/LuDimDataController.h"
#include "dimensions/palette/LuDimFavoriteManager.h"
#include "dimensions/palette/LuDimItem.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "support/kernel/DocumentTest.h"

#include <QGridLayout>
#include <QTabWidget>

namespace {

using namespace testing;

class FavoriteListPanel : public DocumentTest {
protected:
    FavoriteListPanel()
    {
        const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point({0, 0, 0});
        dimension->setXLine2Point({10, 0, 0});
        dimension->setDimLinePoint({5, 5, 0});
        controller.setDimensionIds({drawing.add(dimension)});
    }

    static void favourite(const QString& name)
    {
        CLuDimItem item;
        item.setItemName(name);
        CLuDimFavoriteManager::getInstance()->addItem(item);
    }

    static void recent(const QString& name, const QString& suffix)
    {
        CLuDimItem item;
        item.setItemName(name);
        item.addTextAfter(suffix);
        CLuDimFavoriteManager::getInstance()->addRecentItem(item);
    }

    /// The names of the buttons of a grid, row by row.
    static QStringList namesInGrid(const QGridLayout* grid)
    {
        QStringList names;
        for (int row = 0; row < grid->rowCount(); ++row) {
            // Cells are visited left to right within a row, so the list has the reading order of
            // the panel.
            for (int column = 0; column < grid->columnCount(); ++column) {
                QLayoutItem* item = grid->itemAtPosition(row, column);
                // A cell may be empty, as the last one is when an odd number of buttons fills two
                // columns.
                if (!item)
                    continue;
                // The cast gives null for any other widget and the next line dereferences it, so
                // the grid must hold nothing but these buttons.
                const auto* button = qobject_cast<const CLuFavoriteButton*>(item->widget());
                names.append(button->dimItem()->getItemName());
            }
        }
        return names;
    }

    // Declared before the panel, which takes its address on construction; it is therefore also
    // destroyed after the panel.
    CLuDimDataController controller;
    LuQtWidgetFavoriteList panel{nullptr, &controller};
};

TEST_F(FavoriteListPanel, PadsItsTabLabelsToOneLength)
{
    const auto* tabs = panel.findChild<QTabWidget*>("tabWidget");
    ASSERT_TRUE(tabs);
    // "Recent" has 6 characters and gets 58 spaces, "Saved" has 5 and gets 59.
    EXPECT_EQ(tabs->tabText(0), QString("Recent").leftJustified(64));
    EXPECT_EQ(tabs->tabText(1), QString("Saved").leftJustified(64));
    EXPECT_EQ(panel.currentTab(), 0) << "it opens on the recent settings";
    panel.onTabWidgetClicked(1);
    EXPECT_EQ(panel.currentTab(), 1);
}

TEST_F(FavoriteListPanel, LaysTenFavouritesOutInFiveRowsOfTwoInTheDrawingsOrder)
{
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names.append(QString("F%1").arg(i));
    for (const QString& name : names)
        favourite(name);
    panel.updateFavList();
    ASSERT_TRUE(panel.favLayout());
    // Ten buttons in two columns fill five rows exactly: F0 and F1 in the first row, F8 and F9 in
    // the last.
    EXPECT_EQ(panel.favLayout()->rowCount(), 5);
    EXPECT_EQ(panel.favLayout()->columnCount(), 2);
    // The layout must be installed on the saved page, not merely built, or the buttons would not
    // be arranged there.
    EXPECT_EQ(panel.savedPage()->layout(), panel.favLayout());
    // The store lists the favourites backwards, and the panel places its list from the end.
    EXPECT_EQ(namesInGrid(panel.favLayout()), names);
    // The division is of integers: 435 / 2 is 217, less 6 is 211. The height is taken from the
    // button itself, so this line fixes the width alone.
    EXPECT_EQ(panel.favButtons().front()->size(), QSize(435 / 2 - 6, panel.favButtons().front()->height()));

    // A refill starts afresh.
    panel.updateFavList();
    // Buttons of the earlier fill have to go first; adding to them would give 20.
    EXPECT_EQ(panel.favButtons().size(), 10u);
}

TEST_F(FavoriteListPanel, ShowsTheNewestRecentSettingFirst)
{
    // The names tell numbers from texts: sorted backwards as texts they would come as 9, 2, 10 and
    // not as the 10, 9, 2 expected below.
    recent("2", "a");
    recent("9", "b");
    recent("10", "c");
    panel.updateRecentList();
    ASSERT_TRUE(panel.recentLayout());
    EXPECT_THAT(namesInGrid(panel.recentLayout()), ElementsAre("10", "9", "2"));
    EXPECT_FALSE(panel.favLayout()) << "the other tab is left alone";
}

TEST_F(FavoriteListPanel, LeavesATabEmptyWithoutItsDictionaryOrAController)
{
    // Nothing has been stored at this point, so both updates run against a drawing without
    // settings.
    panel.updateFavList();
    panel.updateRecentList();
    EXPECT_FALSE(panel.favLayout());
    EXPECT_FALSE(panel.recentLayout());
    EXPECT_FALSE(panel.savedPage()->layout());

    // With a favourite in the store, an empty tab can now be due only to the missing controller.
    favourite("F1");
    panel.setDimDataController(nullptr);
    panel.updateFavList();
    EXPECT_TRUE(panel.favButtons().empty());
}

TEST_F(FavoriteListPanel, TooltipListsTheValuesThatTheSettingsToleranceDisplayHas)
{
    CLuDimItem item;
    item.setItemName("F1");
    item.setToleranceDisplay(CLuDimItem::kSymmetrical);
    item.setUnitPrecision(2);
    item.setTolerancePrecision(3);
    item.setToleranceLimitUpper(0.25);
    item.setParenthesis(true);
    item.setOffsetText(1);
    const QString favourite = panel.getToolTipText(&item, true);
    // Comparing the whole beginning fixes the order of the lines as well as their content. A
    // precision is shown as a sample number: 2 as 0.00 and 3 as 0.000.
    EXPECT_TRUE(favourite.startsWith("<b>Favorite Name</b>: F1<br><b>Tolerance Display</b>: Symmetrical<br>"
                                     "<b>Unit Precision</b>: 0.00<br><b>Tolerance Precision</b>: 0.000<br>"))
        << favourite.toStdString();
    EXPECT_TRUE(favourite.contains("<b>Tolerance Upper Limit</b>: 0.25<br>"));
    EXPECT_TRUE(
        favourite.endsWith("<b>Parentheses</b>: True<br><b>Offset Dimension Text</b>: True<br>"
                           "<b>Center Dimension Text</b>: False<br><b>Text Justification</b>: Middle Center<br>"))
        << favourite.toStdString();
    // The item still has its name; the flag alone leaves the line out.
    EXPECT_FALSE(panel.getToolTipText(&item, false).contains("Favorite Name"));

    struct Row {
        int display;
        bool precision;
        bool bothLimits;
    };
    // The item keeps its tolerance precision and upper limit from above, so a line missing here is
    // dropped because of the display and not for want of a value.
    for (const Row& row : {Row{CLuDimItem::kLimits, false, false}, Row{CLuDimItem::kBasic, false, true},
                           Row{CLuDimItem::kDeviation, true, true}}) {
        item.setToleranceDisplay(row.display);
        const QString text = panel.getToolTipText(&item, false);
        EXPECT_EQ(text.contains("Tolerance Precision"), row.precision) << row.display;
        EXPECT_EQ(text.contains("Tolerance Limit Lower"), row.bothLimits) << row.display;
        EXPECT_FALSE(text.contains("Tolerance Upper Limit")) << row.display;
    }
}

TEST_F(FavoriteListPanel, TooltipEscapesTheDrawingsTextsAndEndsWithTheOverride)
{
    CLuDimItem item;
    // The tooltip is rich text, so markup in a name from the drawing would be rendered, or would
    // disturb the lines after it, unless it is escaped.
    item.setItemName("<i>F1</i>");
    item.addTextBefore("a<b");
    item.setOverideText("1 < 2 & 3");
    const QString text = panel.getToolTipText(&item, true);
    EXPECT_TRUE(text.startsWith("<b>Favorite Name</b>: &lt;i&gt;F1&lt;/i&gt;<br>"));
    EXPECT_TRUE(text.contains("<b>Text Before</b>: a&lt;b<br>"));
    // The override is the last line and has no break after it, unlike the lines before.
    EXPECT_TRUE(text.endsWith("<b>Text Override</b>: 1 &lt; 2 &amp; 3")) << text.toStdString();
}

TEST_F(FavoriteListPanel, TruncatesAWideTextToAShareOfTheTabs)
{
    // A text that fits comes back unchanged, without dots.
    EXPECT_EQ(panel.truncateText("ab", true), "ab");
    const QString wide(200, QLatin1Char('m'));
    const QString shortened = panel.truncateText(wide, false);
    EXPECT_TRUE(shortened.endsWith("..."));
    EXPECT_LT(shortened.size(), wide.size());
    // The zero-width space comes first here, and nothing of the text is kept, not even the letters
    // that would fit; the dots stand alone.
    EXPECT_EQ(panel.truncateText(QString(QChar(0x200B)) + wide, false), "...") << "a first character of no width";
    EXPECT_EQ(panel.makeBold("x"), "<b>x</b>");
}

} // namespace
