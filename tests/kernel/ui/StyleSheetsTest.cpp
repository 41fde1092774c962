/*
 * Checks that style sheets registered by name in the application-wide CLuApplicationStyleSheets
 * reach a widget when CLuUtils::SetStyleSheet is called with that name, and that a name without a
 * sheet changes nothing.
 */
#include "kernel/ui/LuStyleSheets.h"

#include <gmock/gmock.h>

#include <QLabel>

namespace {

class StyleSheets : public testing::Test {
protected:
    // The registry is one instance shared by the whole process, so a sheet left under this name
    // would leak into later tests.
    ~StyleSheets() override { sheets.Set("Palette", {}); }

    CLuApplicationStyleSheets& sheets = CLuApplicationStyleSheets::Instance();
};

TEST_F(StyleSheets, GiveAWidgetTheApplicationsSheetForItsName)
{
    sheets.Set("Palette", "QWidget#Palette { border: 1px solid red; }");
    QWidget palette;
    palette.setObjectName("Palette");
    QLabel label(&palette);
    CLuUtils::SetStyleSheet(&palette, palette.objectName());
    EXPECT_EQ(palette.styleSheet(), "QWidget#Palette { border: 1px solid red; }");
    EXPECT_TRUE(label.styleSheet().isEmpty()) << "the children follow their parent's sheet";

    // The host's theme changed: the next call gives the new sheet.
    sheets.Set("Palette", "QWidget#Palette { border: 1px solid blue; }");
    CLuUtils::SetStyleSheet(&palette, palette.objectName());
    EXPECT_EQ(palette.styleSheet(), "QWidget#Palette { border: 1px solid blue; }");
}

TEST_F(StyleSheets, LeaveTheFormsOwnSheetWhereTheApplicationHasNone)
{
    QLabel label;
    label.setStyleSheet("font: 14pt");
    CLuUtils::SetStyleSheet(&label, "Unknown");
    EXPECT_EQ(label.styleSheet(), "font: 14pt");

    sheets.Set("Palette", "QLabel { color: red; }");
    // Setting and then clearing must equal never having set: the label keeps its own font sheet
    // instead of getting an empty one.
    sheets.Set("Palette", {});
    CLuUtils::SetStyleSheet(&label, "Palette");
    EXPECT_EQ(label.styleSheet(), "font: 14pt") << "an empty sheet forgets the name";
    EXPECT_TRUE(sheets.For("Palette").isEmpty());
    // Passes simply by returning: a null widget is accepted.
    CLuUtils::SetStyleSheet(nullptr, "Palette");
}

} // namespace
