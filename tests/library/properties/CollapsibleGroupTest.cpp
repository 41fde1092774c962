/*
 * Checks that folding a group of the properties palette is kept in the preferences and read back
 * when the list is built again. A key joins the class filter, the heading and a suffix, as in
 * "Line Geometry_collapse", and holds 1 for folded and 0 for open. The first tests drive a single
 * group box and look at its arrow, its rows and the pixels of its bar; the later ones select
 * objects in a palette and rebuild its list. Boxes and palettes share the preferences, so an
 * earlier click decides how a later list opens.
 */
#include "PaletteTest.h"

#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "properties/LuPropertiesWindow.h"
#include "properties/editors/LuCollapsibleGroupBox.h"
#include "properties/editors/LuCollapsibleGroupHeaderWidget.h"
#include "support/sdk/ShownWindow.h"
#include "support/workbench/WorkbenchTest.h"
#include "widgets/combos/LuQtComboBox.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

constexpr const char* kSection = "Collapsible_Group";

CLuPreferences& preferences()
{
    return *GetLuSystemServices()->GetPreferences();
}

/// The state kept under a key: 1 folded, 0 open, -1 for nothing kept.
int kept(const QString& key)
{
    return preferences().ReadInt(kSection, key, -1);
}

/// A group as the list builder makes one: rows below the heading, and the class filter it was built under.
class CollapsibleGroup : public WorkbenchTest {
protected:
    CLuCollapsibleGroupBox box;
    QWidget* rows = new QWidget(&box);

    CollapsibleGroup()
    {
        box.setContentWidget(rows);
        // The filter name set here becomes the first word of the keys that a click on this box
        // writes.
        box.propertiesSettings()->setEntityGroupName("Line");
        box.resize(200, 80);
        box.show();
    }

    QToolButton* arrow() const { return box.header()->toolButton(); }
};

TEST_F(CollapsibleGroup, TheFirstUseBeginsTheSectionWithTheEmptySelectionsGroupsOpen)
{
    // The test needs preferences without the section. Looking up a key begins it, and a key with
    // nothing kept reads as open.
    EXPECT_FALSE(preferences().HasGroup(kSection));
    EXPECT_FALSE(box.initializeSettings("Line General"));
    for (const char* key : {"No Selection General_collapse", "No Selection PrintStyle_collapse",
                            "No Selection View_collapse", "No Selection Misc_collapse"})
        EXPECT_EQ(kept(key), 0) << key;
    EXPECT_EQ(kept("Line General_collapse"), -1) << "only the four are begun";

    // A key that was never written, once the section is there, opens the group.
    EXPECT_FALSE(box.initializeSettings("Circle Geometry"));
    box.setInitializeSettings("No Selection View", true);
    EXPECT_TRUE(box.initializeSettings("no selection VIEW")) << "the empty selection's groups in any case";
}

TEST_F(CollapsibleGroup, TheArrowAndADoubleClickFoldAndOpenTheRowsAndKeepTheirState)
{
    box.initializeSettings("seed");
    // The leading space matches the gap after the filter's name in the key. The double ampersand
    // shows as one in the label, yet the key keeps both.
    box.setText(" Lines && Arrows");
    box.setCollapse(false);
    box.setStyleSheet("QGroupBox { border: 1px solid red; }");
    EXPECT_EQ(box.header()->findChild<QLabel*>("groupName")->text().toStdString(), " Lines & Arrows");
    EXPECT_TRUE(box.text().isEmpty()) << "the heading is not the box's title";
    EXPECT_EQ(arrow()->arrowType(), Qt::UpArrow);

    arrow()->click();
    EXPECT_TRUE(box.isCollapsed());
    EXPECT_FALSE(rows->isVisible());
    EXPECT_EQ(arrow()->arrowType(), Qt::DownArrow);
    EXPECT_EQ(kept("Line Lines && Arrows_collapse"), 1) << "the filter, the heading as typed, and the suffix";
    EXPECT_TRUE(box.initializeSettings("Line Lines && Arrows"));

    QTest::mouseDClick(box.header(), Qt::LeftButton);
    EXPECT_FALSE(box.isCollapsed());
    EXPECT_TRUE(rows->isVisible());
    EXPECT_EQ(arrow()->arrowType(), Qt::UpArrow);
    EXPECT_TRUE(box.styleSheet().isEmpty());
    EXPECT_EQ(kept("Line Lines && Arrows_collapse"), 0);
}

/// Whether a row of the header is drawn all black: the line that ends an open group's bar in a dark theme.
bool endsInBlackLine(CLuCollapsibleGroupHeaderWidget& header)
{
    const QImage picture = header.grab().toImage();
    for (int y = 0; y < picture.height(); ++y) {
        int black = 0;
        for (int x = 0; x < picture.width(); ++x)
            black += picture.pixelColor(x, y) == Qt::black;
        // More than half of the row has to be black, so 101 pixels in a row of 200. Thin strokes
        // such as letters or the arrow do not pass for the line.
        if (black > picture.width() / 2)
            return true;
    }
    return false;
}

TEST_F(CollapsibleGroup, OnlyAnOpenGroupInADarkThemeEndsItsBarInABlackLine)
{
    // The theme belongs to the shared services and is put back at the end. The checks are EXPECTs,
    // which do not leave the test early, so a failed one still lets that happen.
    const bool dark = GetLuSystemServices()->IsDarkTheme();
    for (const bool darkTheme : {true, false}) {
        GetLuSystemServices()->SetDarkTheme(darkTheme);
        CLuCollapsibleGroupBox themed;
        themed.setContentWidget(new QWidget(&themed));
        themed.resize(200, 60);
        themed.show();
        themed.setCollapse(false);
        EXPECT_EQ(endsInBlackLine(*themed.header()), darkTheme) << "dark " << darkTheme;
        themed.setCollapse(true);
        EXPECT_FALSE(endsInBlackLine(*themed.header())) << "dark " << darkTheme;
    }
    GetLuSystemServices()->SetDarkTheme(dark);
}

TEST_F(CollapsibleGroup, TheBarIsFilledWithTheThemesColour)
{
    const bool dark = GetLuSystemServices()->IsDarkTheme();
    for (const auto& [darkTheme, colour] :
         {std::pair{true, QColor(30, 32, 35)}, std::pair{false, QColor(223, 229, 255)}}) {
        GetLuSystemServices()->SetDarkTheme(darkTheme);
        CLuCollapsibleGroupBox themed;
        themed.setContentWidget(new QWidget(&themed));
        themed.resize(200, 60);
        themed.show();
        themed.setCollapse(true);
        CLuCollapsibleGroupHeaderWidget& header = *themed.header();
        // Drawn without a background of its own: the bar fills itself.
        QImage picture(header.size(), QImage::Format_ARGB32);
        // On a transparent picture, drawn without the window background, a bar that did not paint
        // itself would leave the centre transparent. No heading is set, so no letters cover that
        // pixel.
        picture.fill(Qt::transparent);
        header.render(&picture, {}, {}, QWidget::DrawChildren);
        EXPECT_EQ(picture.pixelColor(header.width() / 2, header.height() / 2), colour) << "dark " << darkTheme;
    }
    GetLuSystemServices()->SetDarkTheme(dark);
}

class PaletteGroups : public PaletteTest {
protected:
    // Entries carry the number of objects, as in "Line (2)". The update rebuilds the list, so a
    // box fetched earlier has to be looked up again.
    void filterBy(const QString& entry)
    {
        CLuQtComboBox* filter = palette.GetClassFilter();
        const int at = filter->findText(entry);
        ASSERT_GE(at, 0) << entry.toStdString();
        filter->setCurrentIndex(at);
        palette.ForcedUpdate();
    }

    CLuCollapsibleGroupBox* group(const QString& category) const { return group(palette, category); }

    // Headings begin with a space, so the category alone would not match. The palette is an
    // argument so that a second one can be searched too; the result is null when it has no such
    // group.
    static CLuCollapsibleGroupBox* group(const CLuPropertiesWindow& shown, const QString& category)
    {
        for (CLuCollapsibleGroupBox* box : shown.GetGroups())
            if (box->header()->text() == " " + category)
                return box;
        return nullptr;
    }

    // A missing group is recorded as a failure before false is returned, so a test that expects an
    // open group cannot pass because the group is absent.
    bool collapsed(const QString& category) const
    {
        const CLuCollapsibleGroupBox* box = group(category);
        EXPECT_TRUE(box) << category.toStdString();
        return box && box->isCollapsed();
    }

    void toggle(const QString& category)
    {
        CLuCollapsibleGroupBox* box = group(category);
        ASSERT_TRUE(box) << category.toStdString();
        box->header()->toolButton()->click();
    }

    OdDbObjectId line() { return drawing.addLine({0, 0}, {2, 0}); }
    OdDbObjectId circle() { return drawing.add(makeCircle({0, 0}, 1)); }
};

TEST_F(PaletteGroups, AFoldedGroupStaysFoldedForTheNextObjectsOfItsClassOnly)
{
    const OdDbObjectId first = line();
    select({first});
    toggle("Geometry");
    EXPECT_EQ(kept("Line Geometry_collapse"), 1);

    select({circle()});
    EXPECT_FALSE(collapsed("Geometry")) << "a circle's own key";
    QTest::mouseDClick(group("General")->header(), Qt::LeftButton);
    EXPECT_EQ(kept("Circle General_collapse"), 1);

    // This is a different line, so its folded Geometry comes from the class's key and not from the
    // object. The circle's folded General does not reach it.
    select({line()});
    EXPECT_TRUE(collapsed("Geometry"));
    EXPECT_FALSE(collapsed("General"));

    // This palette is made after the folds, so its boxes can learn of them only from what was
    // kept.
    CLuPropertiesWindow another;
    another.show();
    select({circle()});
    another.ForcedUpdate();
    const CLuCollapsibleGroupBox* general = group(another, "General");
    ASSERT_TRUE(general);
    EXPECT_TRUE(general->isCollapsed()) << "a circle's General, in a palette made again";
}

TEST_F(PaletteGroups, UnderAllTheSameObjectsAgainTakeTheGeneralGroupsStateAndOtherNumbersTheirOwn)
{
    const OdDbObjectIdArray two = {line(), circle()};
    select(two);
    ASSERT_EQ(palette.GetClassFilter()->currentText().toStdString(), "All (2)");
    EXPECT_FALSE(collapsed("General"));
    toggle("General");
    EXPECT_EQ(kept("All General_collapse"), 1);

    // A refresh of the same objects, as after a write: the fold made since the last list holds, for every group.
    palette.ForcedUpdate();
    EXPECT_TRUE(collapsed("General"));
    // Only General was clicked, yet PrintStyle follows it, because the same objects are listed
    // again.
    EXPECT_TRUE(collapsed("PrintStyle"));
    toggle("General");
    EXPECT_EQ(kept("All General_collapse"), 0) << "under its filter's key still";
    palette.ForcedUpdate();
    EXPECT_FALSE(collapsed("General"));
    EXPECT_FALSE(collapsed("PrintStyle"));

    // Another number of objects reads what each group kept.
    preferences().Write(kSection, "All PrintStyle_collapse", OdResBuf::newRb(OdResBuf::kRtInt32, 1));
    // With three objects instead of two, each group reads its own key: General its 0, PrintStyle
    // the 1 just written.
    select({two[0], two[1], line()});
    EXPECT_FALSE(collapsed("General"));
    EXPECT_TRUE(collapsed("PrintStyle"));

    // A class of its own: General under "All" opens again.
    toggle("General");
    EXPECT_EQ(kept("All General_collapse"), 1);
    // Two of the three objects are lines. Leaving "All" takes its General key from 1 back to 0,
    // and the next click folds the lines' General, which was open under its own key.
    filterBy("Line (2)");
    EXPECT_EQ(kept("All General_collapse"), 0);
    toggle("General");
    EXPECT_EQ(kept("Line General_collapse"), 1);
}

TEST_F(PaletteGroups, TheEditorThatHadTheKeyboardHasItAgainAfterTheListIsBuiltAnew)
{
    select({line()});
    palette.activateWindow();
    // Qt reports a focus widget only while one of the application's windows is active, so the test
    // waits for that first.
    ASSERT_TRUE(waitUntilActive(palette));
    QWidget* scale = palette.GetControl("Linetype scale");
    ASSERT_TRUE(scale);
    scale->setFocus();
    // The list is built anew here, so the old pointer is not used afterwards; the control is
    // fetched by name again for the comparison.
    palette.ForcedUpdate();
    QWidget* now = QApplication::focusWidget();
    ASSERT_TRUE(now);
    EXPECT_EQ(now, palette.GetControl("Linetype scale"));

    // The class filter is no editor: it keeps the keyboard, and no editor takes it.
    palette.GetClassFilter()->setFocus();
    palette.ForcedUpdate();
    EXPECT_EQ(QApplication::focusWidget(), palette.GetClassFilter());
}

} // namespace
