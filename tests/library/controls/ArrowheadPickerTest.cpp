/*
 * Exercises the arrowhead picker through the pixels of its icons, the texts of its rows and the
 * block ids of the test drawing. Rows are turned into blocks and blocks into rows against one
 * database, with each step starting from the row that the step before left current. The theme test
 * switches a setting of the system services that outlives the picker, so it ends by writing the
 * former value back.
 */
#include "StyleControlTest.h"
#include "controls/dimensions/LuQtArrowheadComboBox.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDmUtil.h"

#include <QImage>

TEST_F(StyleControlTest, TheArrowheadPickerListsTheBuiltInArrowheadsWithTheirPictures)
{
    CLuQtArrowheadComboBox picker;
    picker.reload();
    ASSERT_EQ(picker.count(), 21);
    EXPECT_EQ(picker.itemText(0), "Architectural tick");
    EXPECT_EQ(picker.itemText(19), "Custom arrow");
    EXPECT_EQ(picker.itemText(20), "None");
    for (int row = 0; row < picker.count(); ++row) {
        const QImage picture = picker.itemIcon(row).pixmap(16, 16).toImage();
        bool inked = false;
        for (int x = 0; x < picture.width() && !inked; ++x) {
            for (int y = 0; y < picture.height() && !inked; ++y)
                inked = picture.pixelColor(x, y).alpha() > 0;
        }
        // Row 19, "Custom arrow", is expected to be fully transparent. For the other rows one
        // pixel with some alpha is enough, and both loops stop there.
        EXPECT_EQ(inked, row != 19) << picker.itemText(row).toStdString();
    }
}

TEST_F(StyleControlTest, TheArrowheadPickerTurnsEntriesIntoBlocksAndBack)
{
    CLuQtArrowheadComboBox picker;
    picker.setDB(database());
    picker.setCurrentIndex(picker.findText("Box"));
    // "Box" was chosen first so that the null id has a row to move away from; "Closed filled"
    // gives the null id back.
    picker.setCurrentValue({});
    EXPECT_EQ(picker.currentText(), "Closed filled");
    EXPECT_EQ(picker.getArrowId(), OdDbObjectId());

    picker.setCurrentIndex(picker.findText("Right angle"));
    const OdDbObjectId rightAngle = picker.getArrowId();
    EXPECT_EQ(OdDmUtil::arrowName(rightAngle), "Open90");
    const OdDbObjectId small = OdDmUtil::getArrowId("SMALL", database());
    picker.setCurrentValue(small);
    EXPECT_EQ(picker.currentText(), "Dot small blank");

    // A drawing from elsewhere may name the block of an arrowhead in capitals.
    picker.setCurrentValue(drawing.addBlock("OPEN30"));
    EXPECT_EQ(picker.currentText(), "Open 30");

    // A block that no row stands for leaves "Open 30" current, until a row of its name is added.
    picker.setCurrentValue(drawing.addBlock("Flag"));
    EXPECT_EQ(picker.currentText(), "Open 30");
    picker.addItem("Flag");
    picker.setCurrentIndex(picker.count() - 1);
    EXPECT_EQ(picker.getArrowId(), database()->findRecord(OdDb::Table::Block, "Flag"));
}

// Every interface style has the dark drawings of arrowheads, so the colour theme alone chooses them.
TEST_F(StyleControlTest, AnArrowheadsPictureFollowsTheColourThemeWhateverTheInterfaceStyle)
{
    const auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    const auto drawn = [&](const char* theme) {
        return picture(QIcon(QStringLiteral(":/images/svg_icons/%1/arrowheads/arrowhead_comboBox_a1.svg").arg(theme)));
    };
    // Were the two drawings equal, or both missing, the comparisons below could not tell the
    // themes apart.
    ASSERT_NE(drawn("dark"), drawn("light"));
    const bool wasDark = GetLuSystemServices()->IsDarkTheme();
    for (const bool dark : {false, true}) {
        GetLuSystemServices()->SetDarkTheme(dark);
        for (const CLuUIStyle::UIStyle style : {CLuUIStyle::kClassic, CLuUIStyle::kLight, CLuUIStyle::kDark}) {
            SCOPED_TRACE(testing::Message() << "dark " << dark << ", style " << int(style));
            EXPECT_EQ(picture(CLuQtArrowheadComboBox::loadIcon(style, "arrowhead_comboBox_a1")),
                      drawn(dark ? "dark" : "light"));
        }
    }
    GetLuSystemServices()->SetDarkTheme(wasDark);
}
