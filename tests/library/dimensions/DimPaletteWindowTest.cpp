/*
 * Drives the dimension palette the way a user does, by typing into its fields, clicking its
 * buttons and triggering its menu slots, then checks both the widgets and the dimensions stored in
 * a test drawing. A test creates dimensions, may prepare them through a separate
 * CLuDimDataController, shows the palette for their ids, operates it and reads the entities back.
 * The palette is one shared window that the fixture takes down after each test. Replies to modal
 * dialogs and file prompts must be queued before the call that opens them, because that call
 * blocks until it is answered. A derived fixture adds the favourites store and a temporary folder
 * for exported files.
 */
#include "dimensionpalette/LuFavoriteButton.h"
#include "dimensionpalette/LuQtWidgetDimPallet.h"
#include "dimensionpalette/LuQtWidgetFavoriteList.h"
#include "dimensionpalette/LuSmartEdits.h"
#include "dimensions/palette/LuDimFavoriteManager.h"
#include "dimensions/palette/LuDimItem.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuStyleSheets.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/RefusingDisk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>

namespace {

using namespace testing;
using Ids = OdArray<OdDbObjectId>;

// Fixture that binds to the single palette window and offers lookups by object name. The base
// class is constructed first, so the drawing and document exist by the time the palette member is
// initialised from them.
class DimPaletteWindow : public DocumentTest {
protected:
    // Runs before the base class destructor, so the palette goes while the document still exists.
    // The next test then gets a newly made window instead of one that carries over fields, flags
    // and menus.
    ~DimPaletteWindow() override { LuQtWidgetDimPallet::UnInitlize(); }

    /// A horizontal dimension of length 10 whose line is at `y`.
    OdDbObjectId linear(double y = 0, OdDbObjectId layer = {})
    {
        // The measured points lie at height y and the dimension line passes 5 above them:
        // linear(-20) measures from (0,-20) to (10,-20) with its line at -15. Tests with several
        // dimensions pass different heights to keep them apart.
        const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point({0, y, 0});
        dimension->setXLine2Point({10, y, 0});
        dimension->setDimLinePoint({5, y + 5, 0});
        // A null id, the default, skips this and leaves the new dimension on whatever layer it
        // gets by itself.
        if (layer)
            dimension->setLayer(layer);
        return drawing.add(dimension);
    }

    // Opens the entity again on each call, so an expectation sees what has reached the database by
    // then. As a temporary, the pointer is released at the end of the statement and does not stay
    // open while the palette writes.
    OdDbDimensionPtr read(const OdDbObjectId& id) const { return id.openAs<OdDbDimension>(); }

    /// The palette shown for the dimensions.
    LuQtWidgetDimPallet& shownFor(Ids ids)
    {
        // The ids have to be set before the show, which reads them to fill the fields. Taking the
        // array by value lets tests pass a braced list while the palette still receives a named
        // array.
        palette.setDimensionIds(ids);
        // A failed show is recorded but does not end the test, since the helper returns a value
        // and so cannot use ASSERT.
        EXPECT_TRUE(palette.showPalette());
        return palette;
    }

    template <class Widget>
    Widget* child(const char* name) const
    {
        // Searches the whole widget tree by object name and type. A name that exists with another
        // widget type is not found either, so the template argument has to fit the widget.
        auto* found = palette.findChild<Widget*>(QString::fromLatin1(name));
        // Prints the name that was looked for, as the line of this shared helper would not tell
        // which lookup failed.
        EXPECT_TRUE(found) << name;
        return found;
    }
    QToolButton* button(const char* name) const { return child<QToolButton>(name); }
    // The fields are QTextEdit widgets, so their text is read with toPlainText and their lines are
    // blocks of a document.
    QTextEdit* field(const char* name) const { return child<QTextEdit>(name); }
    QComboBox* combo(const char* name) const { return child<QComboBox>(name); }
    // Asks isHidden instead of isVisible, so the answer is about the widget's own state. A child
    // that has not been hidden itself counts as shown even while a parent is not on the screen.
    bool shown(const char* name) const { return !child<QWidget>(name)->isHidden(); }

    /// Types into a field as a person does, each character a change of its own.
    void typeInto(const char* name, const QString& text)
    {
        // Typing "mm" over "cm" passes through the texts "", "m" and "mm", and the palette reacts
        // to each of them. Values such as "<> cm" therefore start out as a plain "<". An empty
        // text just clears the field.
        QTextEdit* edit = field(name);
        edit->setFocus();
        edit->selectAll();
        // textCursor returns a copy of the cursor, but edits made through the copy change the
        // document itself, so no setTextCursor is needed.
        edit->textCursor().removeSelectedText();
        for (const QChar c : text)
            edit->textCursor().insertText(c);
    }

    // The index is the position in the menu and counts the hidden "Varies" entry at the end. It
    // must be in range, as QList::at does not tolerate any other.
    static QAction* entry(const QMenu* menu, int index) { return menu->actions().at(index); }
    // Returns the data of the first checked entry. The entries carry data from 0 upwards, so -1
    // cannot be mistaken for one of them and means that nothing is checked.
    static int checkedData(const QMenu* menu)
    {
        for (const QAction* action : menu->actions()) {
            if (action->isChecked())
                return action->data().toInt();
        }
        return -1;
    }

    int recentCount() const
    {
        // The list may be null, which counts as no records. The items in it belong to the caller,
        // so they are deleted here once the size has been taken.
        const auto recent = CLuDimFavoriteManager::getInstance()->getRecentItems();
        const int count = recent ? int(recent->size()) : 0;
        if (recent)
            qDeleteAll(*recent);
        return count;
    }

    /// Counts the deferred re-layout events that the palette handles until none is left.
    int relayoutPasses()
    {
        // The filter returns false, so the palette still receives the events it counts and can
        // react to them by posting more.
        struct Counter : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                // Adds 1 for the palette's own event type and 0 for any other, as the comparison
                // converts to an int.
                count += event->type() == QEvent::Type(LuQtWidgetDimPallet::kAdjustSizeEvent);
                return false;
            }
        } counter;
        palette.installEventFilter(&counter);
        // Several rounds are run because handling one re-layout can post another, which might
        // otherwise wait until after the count is read.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // The counter is a local object, so it is taken off the palette before it goes out of
        // scope.
        palette.removeEventFilter(&counter);
        return counter.count;
    }

    // Bound once per test. A test that calls UnInitlize itself must not use this reference
    // afterwards and has to work with the pointer that getPalette returns next.
    LuQtWidgetDimPallet& palette = *LuQtWidgetDimPallet::getPalette(document);
    // Holds the prepared replies to modal dialogs and records the message texts that were shown,
    // which tests read through messages().
    DialogAnswers answers;
};

TEST_F(DimPaletteWindow, IsOneWindowWhateverDocumentAsksForIt)
{
    // The window already exists at this point, so even a null document yields the same instance.
    EXPECT_EQ(LuQtWidgetDimPallet::getPalette(nullptr), &palette);
    EXPECT_EQ(LuQtWidgetDimPallet::getPalette(document), &palette);
    EXPECT_TRUE(palette.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(palette.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(palette.windowTitle(), "Dimension Palette") << "as the window manager lists it";
    // The trailing space belongs to the expected text, both on the button and in its tooltip.
    EXPECT_EQ(button("tbToleranceDisplay")->text(), "Tolerance Display ");
    EXPECT_EQ(button("tbToleranceDisplay")->toolTip(), "Tolerance Display ");
    EXPECT_TRUE(child<QWidget>("arrangeWidget")->isHidden());
}

TEST_F(DimPaletteWindow, ButtonsShowTheIconsOfTheTheme)
{
    const bool dark = GetLuSystemServices()->IsDarkTheme();
    // Picks the buttons by the prefix of their object names. A new button whose name starts with
    // "tb" changes the expected count below and needs an icon to pass the loop.
    const QList<QToolButton*> tools = palette.findChildren<QToolButton*>(QRegularExpression("^tb"));
    EXPECT_EQ(tools.size(), 15);
    for (const QToolButton* tool : tools)
        EXPECT_FALSE(tool->icon().pixmap(16, 16).isNull()) << tool->objectName().toStdString();
    // Converted to QImage because QImage compares pixel by pixel, which QPixmap does not offer.
    const QImage before = button("tbHelp")->icon().pixmap(16, 16).toImage();

    GetLuSystemServices()->SetDarkTheme(!dark);
    // The icons are compared after another show, the point at which the palette is expected to
    // have followed the changed theme.
    shownFor({linear()});
    EXPECT_NE(button("tbHelp")->icon().pixmap(16, 16).toImage(), before);
    // The theme belongs to a service that outlives the test, so it is put back. The EXPECT checks
    // above do not leave the function, so a mismatch does not skip this.
    GetLuSystemServices()->SetDarkTheme(dark);
}

TEST_F(DimPaletteWindow, TakesTheApplicationsSheetForItsNameAndItsThemesAfterAChange)
{
    CLuApplicationStyleSheets& sheets = CLuApplicationStyleSheets::Instance();
    // Copied before UnInitlize, since the fixture's reference must not be used once the window is
    // gone.
    const QString name = palette.objectName();
    LuQtWidgetDimPallet::UnInitlize();
    // Registered before the window is made again, so the new palette takes this sheet while it is
    // being created.
    sheets.Set(name, "QTextEdit { border: 1px solid gray; }");
    LuQtWidgetDimPallet* made = LuQtWidgetDimPallet::getPalette(document);
    EXPECT_EQ(made->styleSheet(), "QTextEdit { border: 1px solid gray; }");

    const bool dark = GetLuSystemServices()->IsDarkTheme();
    // Replaces the registered sheet while the theme stays the same. The next show must keep the
    // old gray border, and only the show after the theme change may bring the white one.
    sheets.Set(name, "QTextEdit { border: 1px solid white; }");
    OdArray<OdDbObjectId> ids{linear()};
    made->setDimensionIds(ids);
    made->showPalette();
    EXPECT_EQ(made->styleSheet(), "QTextEdit { border: 1px solid gray; }") << "the theme is the same";
    GetLuSystemServices()->SetDarkTheme(!dark);
    made->showPalette();
    EXPECT_EQ(made->styleSheet(), "QTextEdit { border: 1px solid white; }");
    GetLuSystemServices()->SetDarkTheme(dark);
    // The sheets live in a singleton, so the entry is emptied again to keep it away from palettes
    // made by later tests.
    sheets.Set(name, {});
}

TEST_F(DimPaletteWindow, OptionMenusEndWithAHiddenVariesEntry)
{
    struct Row {
        QMenu* menu;
        int entries;
        int variesData;
    };
    // The entry count includes "Varies", whose data is the count minus one: the display menu has
    // choices 0 to 4 and "Varies" at 5, the others have 0 to 8 and "Varies" at 9.
    const Row rows[] = {
        {palette.toleranceDisplayMenu(), 6, 5},
        {palette.unitPrecisionMenu(), 10, 9},
        {palette.tolerancePrecisionMenu(), 10, 9},
        {palette.textJustificationMenu(), 10, 9},
    };
    for (const Row& row : rows) {
        const QList<QAction*> actions = row.menu->actions();
        // Must hold before the loop below indexes the list, which is why it ends the test instead
        // of just recording a failure.
        ASSERT_EQ(actions.size(), row.entries);
        for (int i = 0; i + 1 < row.entries; ++i)
            EXPECT_EQ(actions[i]->data().toInt(), i);
        EXPECT_EQ(actions.back()->data().toInt(), row.variesData);
        EXPECT_FALSE(actions.back()->isVisible());
        EXPECT_FALSE(actions.back()->isEnabled());
        EXPECT_EQ(actions.back()->text(), "\"Varies\"");
    }
    // In the precision menu the entry's position is the number of decimals, so entry 3 reads
    // "0.000".
    EXPECT_EQ(entry(palette.tolerancePrecisionMenu(), 3)->text(), "0.000");
    EXPECT_EQ(entry(palette.textJustificationMenu(), 5)->text(), "Middle Right");
}

TEST_F(DimPaletteWindow, MessageBoxTakesButtonsAndIconFromTheFlags)
{
    struct Row {
        unsigned flags;
        QMessageBox::StandardButton pressed;
        int answer;
        QMessageBox::Icon icon;
    };
    // The last hex digit goes with the buttons and the one before it with the icon: 0x10 gives
    // Critical, 0x20 Question, 0x30 Warning and 0x40 Information. 0x1004 has 0 in that place and
    // so shows no icon. No and Discard both answer 7.
    const Row rows[] = {
        {0x1004, QMessageBox::No, 7, QMessageBox::NoIcon},    {0x1004, QMessageBox::Yes, 6, QMessageBox::NoIcon},
        {0x30, QMessageBox::Ok, 1, QMessageBox::Warning},     {0x13, QMessageBox::Cancel, 2, QMessageBox::Critical},
        {0x22, QMessageBox::Retry, 4, QMessageBox::Question}, {0x49, QMessageBox::Discard, 7, QMessageBox::Information},
    };
    for (const Row& row : rows) {
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The title and icon are copied out while the box is open, as it may no longer exist once
        // MessageBox returns. Clicking the button is what ends the modal call.
        answers.operate<QMessageBox>([&](QMessageBox& box) {
            title = box.windowTitle();
            icon = box.icon();
            box.button(row.pressed)->click();
        });
        EXPECT_EQ(palette.MessageBox(nullptr, "Text", {}, row.flags), row.answer) << row.flags;
        // The caller passed an empty title, and "Alert" is expected in its place.
        EXPECT_EQ(title, "Alert");
        EXPECT_EQ(icon, row.icon) << row.flags;
    }
}

TEST_F(DimPaletteWindow, LimitsAskForOneFurtherLayoutPassAndNoneForNone)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    // Uses up the passes that showing the palette has posted, so the counts below include just the
    // ones the test asks for.
    relayoutPasses();

    palette.postAdjustSize(LuQtWidgetDimPallet::kAboveText);
    EXPECT_EQ(relayoutPasses(), 1);

    palette.controller().setToleranceDisplay(CLuDimDataController::kLimits);
    palette.postAdjustSize(LuQtWidgetDimPallet::kAboveText);
    // One request leads to two passes here: with limits displayed, handling the first posts a
    // second. The same request gave a single pass before the display was changed.
    EXPECT_EQ(relayoutPasses(), 2);
}

TEST_F(DimPaletteWindow, ShowsVariesForTextsThatDifferAndChangesNothingByShowingThem)
{
    const OdDbObjectId a = linear(0);
    const OdDbObjectId b = linear(-20);
    // A controller separate from the palette's own writes the starting values straight to the
    // dimensions. It is pointed at one dimension after the other, so each gets a different prefix.
    CLuDimDataController setup;
    setup.setDimensionIds({a});
    setup.addTextBefore("A");
    setup.setDimensionIds({b});
    setup.addTextBefore("B");
    const OdString before = read(a)->dimpost();

    shownFor({a, b});
    EXPECT_EQ(field("lePreText")->toPlainText(), "\"Varies\"");
    // Filling a field with "Varies" changes its text just as typing does, so this guards against
    // that word being written into the dimensions.
    EXPECT_EQ(read(a)->dimpost(), before);

    typeInto("lePostText", "mm");
    // Typing a shared suffix must leave the differing prefixes alone: the first dimension still
    // starts with "A" and the second with "B", though the prefix field reads "Varies" for both.
    EXPECT_TRUE(QString(read(a)->dimpost()).startsWith("A")) << QString(read(a)->dimpost()).toStdString();
    EXPECT_TRUE(QString(read(b)->dimpost()).startsWith("B")) << QString(read(b)->dimpost()).toStdString();
    EXPECT_TRUE(QString(read(b)->dimpost()).endsWith("mm")) << QString(read(b)->dimpost()).toStdString();
    EXPECT_TRUE(palette.getWorking());
}

TEST_F(DimPaletteWindow, ShowsEachTextPartThatTheDimensionsShareAndVariesWhereTheyDiffer)
{
    struct Row {
        const char* field;
        void (CLuDimDataController::*write)(const CLuString&, bool);
    };
    // Pairs each field with the controller method that writes the same text part, so one loop body
    // serves the four of them.
    const Row rows[] = {
        {"lePreText", &CLuDimDataController::addTextBefore},
        {"lePostText", &CLuDimDataController::addTextAfter},
        {"leAboveText", &CLuDimDataController::addTextAbove},
        {"leBelowText", &CLuDimDataController::addTextBelow},
    };
    for (const Row& row : rows) {
        // New dimensions for each row keep the text parts written by earlier rows out of this
        // comparison.
        const OdDbObjectId a = linear(0);
        const OdDbObjectId b = linear(-20);
        CLuDimDataController setup;
        setup.setDimensionIds({a, b});
        (setup.*row.write)("Typ", false);
        shownFor({a, b});
        EXPECT_EQ(field(row.field)->toPlainText(), "Typ") << row.field;
        palette.hidePalette(false);

        // Narrowing the controller to the second dimension makes the two differ, "Typ" against
        // "Ref", for the next show.
        setup.setDimensionIds({b});
        (setup.*row.write)("Ref", false);
        shownFor({a, b});
        EXPECT_EQ(field(row.field)->toPlainText(), "\"Varies\"") << row.field;
        palette.hidePalette(false);
    }
}

TEST_F(DimPaletteWindow, MenusOfDimensionsThatDifferCheckTheirVariesEntry)
{
    struct Row {
        const char* what;
        QMenu* (LuQtWidgetDimPallet::*menu)() const;
        std::function<void(CLuDimDataController&, int)> write;
        // Applies to the rows that leave it out. The tolerance display menu is shorter and gives 5
        // instead.
        int variesData = 9;
    };
    const Row rows[] = {
        {"unit precision", &LuQtWidgetDimPallet::unitPrecisionMenu,
         [](CLuDimDataController& c, int value) { c.setUnitPrecision(value); }},
        {"tolerance precision", &LuQtWidgetDimPallet::tolerancePrecisionMenu,
         [](CLuDimDataController& c, int value) { c.setTolerancePrecision(value); }},
        {"text justification", &LuQtWidgetDimPallet::textJustificationMenu,
         [](CLuDimDataController& c, int value) { c.setTextJustification(value + 1); }},
        {"tolerance display", &LuQtWidgetDimPallet::toleranceDisplayMenu,
         [](CLuDimDataController& c, int value) { c.setToleranceDisplay(value); }, 5},
    };
    for (const Row& row : rows) {
        const OdDbObjectId a = linear(0);
        const OdDbObjectId b = linear(-20);
        CLuDimDataController setup;
        setup.setDimensionIds({a, b});
        // Has to come before the row's own write, which sets the tolerance display itself in the
        // last row and would otherwise have its value replaced.
        setup.setToleranceDisplay(CLuDimDataController::kDeviation);
        // Both dimensions get the same value, so its entry is checked and "Varies" stays hidden.
        // The justification row writes value + 1, because the controller counts from 1 and the
        // menu data from 0: entry 2 is stored as 3.
        row.write(setup, 2);
        shownFor({a, b});
        EXPECT_EQ(checkedData((palette.*row.menu)()), 2) << row.what;
        EXPECT_FALSE((palette.*row.menu)()->actions().back()->isVisible()) << row.what;
        palette.hidePalette(false);

        setup.setDimensionIds({b});
        row.write(setup, 4);
        shownFor({a, b});
        // "Varies" is the last entry of each of these menus, so back() finds it whatever the
        // length of the menu.
        const QAction* varies = (palette.*row.menu)()->actions().back();
        EXPECT_TRUE(varies->isVisible()) << row.what;
        EXPECT_TRUE(varies->isChecked()) << row.what;
        EXPECT_EQ(checkedData((palette.*row.menu)()), row.variesData) << row.what;
        palette.hidePalette(false);
    }
}

TEST_F(DimPaletteWindow, OffersTheUnitPrecisionsInTheUnitsOfTheDimensions)
{
    const OdDbObjectId id = linear();
    // Set before the show, since the entry texts are expected to follow the units of the
    // dimensions being shown. With this value the precisions read as powers of ten, "0.00E+01" for
    // two decimals.
    id.openAs<OdDbDimension>(OdDb::kForWrite)->setDimlunit(1);
    shownFor({id});
    EXPECT_EQ(entry(palette.unitPrecisionMenu(), 0)->text(), "0E+01");
    EXPECT_EQ(entry(palette.unitPrecisionMenu(), 2)->text(), "0.00E+01");
    EXPECT_EQ(button("tbUnitPrecision")->menu(), palette.unitPrecisionMenu());
}

TEST_F(DimPaletteWindow, ShowsTheLimitCombosThatTheToleranceDisplayHas)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    struct Row {
        int display;
        bool upper;
        bool lower;
    };
    // The upper limit belongs to displays 1 to 3 and the lower one to 2 and 3. Running through
    // them in order also checks that widgets shown for display 3 disappear again for display 4.
    const Row rows[] = {{0, false, false}, {1, true, false}, {2, true, true}, {3, true, true}, {4, false, false}};
    for (const Row& row : rows) {
        palette.slot_toleranceDisplayMenu(entry(palette.toleranceDisplayMenu(), row.display));
        EXPECT_EQ(shown("widget"), row.upper) << row.display;
        EXPECT_EQ(shown("cbToleranceUpperLimit"), row.upper) << row.display;
        EXPECT_EQ(shown("cbToleranceLowerLimit"), row.lower) << row.display;
        EXPECT_EQ(checkedData(palette.toleranceDisplayMenu()), row.display);
        // The tolerance precision button is usable for exactly the displays that show at least one
        // limit combo.
        EXPECT_EQ(button("tbTolerancePrecision")->isEnabled(), row.display >= 1 && row.display <= 3);
    }
}

TEST_F(DimPaletteWindow, DisplaysThatDifferShowTheLimitsOfTheHighestDisabled)
{
    const OdDbObjectId a = linear(0);
    const OdDbObjectId b = linear(-20);
    CLuDimDataController setup;
    setup.setDimensionIds({b});
    setup.setToleranceDisplay(CLuDimDataController::kSymmetrical);
    shownFor({a, b});
    // One dimension is symmetrical and the other has no tolerance, so "Varies" appears. The upper
    // combo is shown for the symmetrical one but disabled, as its value does not hold for both,
    // and the lower combo stays hidden.
    EXPECT_TRUE(entry(palette.toleranceDisplayMenu(), 5)->isVisible());
    EXPECT_EQ(checkedData(palette.toleranceDisplayMenu()), 5);
    EXPECT_TRUE(shown("cbToleranceUpperLimit"));
    EXPECT_FALSE(combo("cbToleranceUpperLimit")->isEnabled());
    EXPECT_FALSE(shown("cbToleranceLowerLimit"));
}

TEST_F(DimPaletteWindow, WritesTheTextsAroundTheMeasurementAndUndoesThemAsOne)
{
    const OdDbObjectId id = linear();
    // Opened before the first edit, so that the edits made through the palette fall into this one
    // record.
    database()->startUndoRecord("DIMENSION PALETTE");
    shownFor({id});
    typeInto("leAboveText", "Typ");
    typeInto("lePreText", "Max");
    typeInto("lePostText", "mm");
    typeInto("leBelowText", "REF");
    button("tbParenthesis")->click();
    // In this format <> stands for the measured value, \P ends the line above it and \X starts the
    // part below. The palette puts in the spaces next to <> itself.
    EXPECT_EQ(read(id)->dimpost(), "(Typ\\PMax <> mm\\XREF)");
    // The parentheses stand before the first line and after the last one.
    EXPECT_TRUE(shown("laAboveLeftParenthesis"));
    EXPECT_TRUE(shown("laBelowRightParenthesis"));
    EXPECT_FALSE(shown("laPreLeftParenthesis"));
    EXPECT_FALSE(shown("laPostRightParenthesis"));

    // The list must not be empty before first() is called on it.
    ASSERT_FALSE(database()->undoHistory().undoNames().empty());
    EXPECT_EQ(database()->undoHistory().undoNames().first(), "DIMENSION PALETTE");
    // A single undo has to take back eleven typed characters and the parenthesis click, leaving
    // the empty text the dimension started with.
    database()->undo();
    EXPECT_EQ(read(id)->dimpost(), "");
}

TEST_F(DimPaletteWindow, ParenthesesStandBeforeTheFirstLineAndAfterTheLast)
{
    struct Row {
        const char* above;
        const char* below;
        const char* opening;
        const char* closing;
    };
    const Row rows[] = {
        {"", "", "laPreLeftParenthesis", "laPostRightParenthesis"},
        {"Typ", "", "laAboveLeftParenthesis", "laPostRightParenthesis"},
        {"Typ", "REF", "laAboveLeftParenthesis", "laBelowRightParenthesis"},
        {"", "REF", "laPreLeftParenthesis", "laBelowRightParenthesis"},
    };
    const char* const labels[] = {"laAboveLeftParenthesis", "laPreLeftParenthesis", "laPostRightParenthesis",
                                  "laBelowRightParenthesis"};
    double y = 0;
    // Parentheses turned on before the texts are typed move with them as they are typed.
    for (const auto& [row, textsFirst] :
         {std::pair(rows[0], true), std::pair(rows[1], true), std::pair(rows[2], true), std::pair(rows[3], true),
          std::pair(rows[1], false), std::pair(rows[2], false), std::pair(rows[3], false)}) {
        // The height drops by 20 per round, from -20 down to -140, which gives each of the seven
        // rounds a dimension of its own.
        const OdDbObjectId id = linear(y -= 20);
        shownFor({id});
        // Clicks first in the last three rounds, so the labels have to move as text appears: with
        // "Typ" typed above, the opening parenthesis goes from the measurement line to the line
        // above. The row without texts is left out there, as the order makes no difference to it.
        if (!textsFirst)
            button("tbParenthesis")->click();
        typeInto("leAboveText", row.above);
        typeInto("leBelowText", row.below);
        if (textsFirst)
            button("tbParenthesis")->click();
        for (const char* label : labels) {
            const bool expected = QString(label) == row.opening || QString(label) == row.closing;
            EXPECT_EQ(shown(label), expected) << label << " above '" << row.above << "' below '" << row.below << "'"
                                              << (textsFirst ? "" : " typed after");
        }
        // A second click turns the parentheses off, after which none of the four labels may
        // remain, wherever they stood.
        button("tbParenthesis")->click();
        for (const char* label : labels)
            EXPECT_FALSE(shown(label)) << label << " without parentheses";
        palette.hidePalette(false);
    }
}

TEST_F(DimPaletteWindow, ARadiusKeepsOneSignWhenTheTextAfterItChanges)
{
    OdDbRadialDimensionPtr radius = OdDbRadialDimension::createObject();
    // The centre stays at the origin, so the chord point gives a radius of 10. With no decimals
    // the measurement reads "10".
    radius->setChordPoint({0, 10, 0});
    radius->setDimdec(0);
    const OdDbObjectId id = drawing.add(radius);
    // Closes the new entity, so that the palette can open it for writing afterwards.
    radius.release();
    shownFor({id});
    // The sign appears in the prefix field although the test never set a prefix.
    EXPECT_EQ(field("lePreText")->toPlainText(), "R");
    typeInto("lePostText", "mm");
    // The shown sign is written together with the new suffix. The drawn text below must then read
    // "R10 mm", not show a second R in front of the number.
    EXPECT_EQ(read(id)->dimpost(), "R<> mm");

    QStringList shown;
    // The block holds the entities that draw the dimension, so its MText is what a viewer of the
    // drawing sees. Lines and arrows fail the cast and are skipped.
    const OdDbBlockTableRecordPtr picture = read(id)->dimBlock();
    ASSERT_TRUE(picture);
    for (OdDbObjectIteratorPtr each = picture->newIterator(); !each->done(); each->step()) {
        if (const OdDbMTextPtr text = OdDbMText::cast(each->entity()))
            shown << QString(text->contents());
    }
    EXPECT_EQ(shown, QStringList{"R10 mm"});
}

TEST_F(DimPaletteWindow, AFixedValueDisablesTheOtherTextsAndTheMeasurementBringsThemBack)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    // Lists the four fields around the value. leDimensionValue is left out, as it must stay
    // editable for the measurement to be brought back.
    const char* const sixFields[] = {"leAboveText", "leBelowText", "lePreText", "lePostText"};
    typeInto("leDimensionValue", "12");
    // A value without <> replaces the measurement, which leaves nothing for the surrounding texts
    // and limits to attach to, so they are disabled.
    EXPECT_EQ(read(id)->dimensionText(), "12");
    for (const char* name : sixFields)
        EXPECT_FALSE(field(name)->isEnabled()) << name;
    EXPECT_FALSE(combo("cbToleranceUpperLimit")->isEnabled());

    // The text contains <>, so the measurement is still shown and the other fields become usable,
    // while the text itself is stored as typed.
    typeInto("leDimensionValue", "<> cm");
    EXPECT_EQ(read(id)->dimensionText(), "<> cm");
    EXPECT_TRUE(field("lePreText")->isEnabled());

    typeInto("leDimensionValue", "<>");
    // A lone <> means the plain measurement and is stored as an empty text, not as the two
    // characters.
    EXPECT_EQ(read(id)->dimensionText(), "");
    for (const char* name : sixFields)
        EXPECT_TRUE(field(name)->isEnabled()) << name;

    // Shown again, a fixed value keeps the fields disabled.
    typeInto("leDimensionValue", "12");
    palette.hidePalette(false);
    shownFor({id});
    EXPECT_FALSE(field("lePreText")->isEnabled());
}

TEST_F(DimPaletteWindow, FixedValuesThatDifferKeepTheirOwnAndTheOtherTextsDisabledWhenVariesIsEnteredAgain)
{
    const OdDbObjectId a = linear(0);
    const OdDbObjectId b = linear(-20);
    // Each temporary pointer is released at the end of its statement, so the dimensions are closed
    // again before the palette opens them.
    a.openAs<OdDbDimension>(OdDb::kForWrite)->setDimensionText("12");
    b.openAs<OdDbDimension>(OdDb::kForWrite)->setDimensionText("13");
    shownFor({a, b});
    QTextEdit* value = field("leDimensionValue");
    const QString varies = value->toPlainText();
    EXPECT_EQ(varies, "\"Varies\"");
    // setPlainText swaps the text in one go instead of character by character. Putting "Varies"
    // back must return each dimension to its own value, 12 and 13, rather than leave 14 or store
    // the word itself.
    value->setPlainText("14");
    value->setPlainText(varies);
    EXPECT_EQ(read(a)->dimensionText(), "12");
    EXPECT_EQ(read(b)->dimensionText(), "13");
    // The values differ but both are fixed, so the other texts stay disabled just as they do for
    // one shared fixed value.
    EXPECT_FALSE(field("lePreText")->isEnabled());
    EXPECT_FALSE(combo("cbToleranceLowerLimit")->isEnabled());
}

TEST_F(DimPaletteWindow, CentringPutsMovedTextBackAndLevelsIt)
{
    const OdDbObjectId id = linear();
    {
        // The inner scope closes the dimension before the palette is shown and writes to it.
        const OdDbDimensionPtr dimension = id.openAs<OdDbDimension>(OdDb::kForWrite);
        dimension->setTextPosition({2, 9, 0});
        dimension->setTextRotation(0.5);
    }
    shownFor({id});
    // Checked first because click() does nothing on a disabled button, and the expectations below
    // would then fail without showing why.
    ASSERT_TRUE(button("tbCenterDimension")->isEnabled());
    button("tbCenterDimension")->click();
    EXPECT_TRUE(read(id)->isUsingDefaultTextPosition());
    EXPECT_DOUBLE_EQ(read(id)->textRotation(), 0.0);
    EXPECT_TRUE(palette.getWorking());
}

TEST_F(DimPaletteWindow, JustificationAlignsEveryLineOfTheFields)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    typeInto("leAboveText", "one");
    // Entry 5 is Middle Right. The controller counts from 1 and so reports 6, while the checked
    // menu data stays 5.
    palette.slot_textJustificationMenu(entry(palette.textJustificationMenu(), 5));
    EXPECT_EQ(palette.controller().getTextJustification(), 6);
    EXPECT_EQ(checkedData(palette.textJustificationMenu()), 5);
    for (const char* name : {"leAboveText", "lePreText", "leDimensionValue", "lePostText", "leBelowText"}) {
        const QTextDocument* text = field(name)->document();
        // Walks the lines until block.next() returns an invalid block, which marks the end of the
        // document.
        for (QTextBlock block = text->begin(); block.isValid(); block = block.next())
            EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << name;
    }
    // Entry 4 is stored as 5 and is centred, which shows that the alignment follows each new
    // choice.
    palette.slot_textJustificationMenu(entry(palette.textJustificationMenu(), 4));
    EXPECT_EQ(palette.controller().getTextJustification(), 5);
    EXPECT_EQ(field("lePreText")->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

TEST_F(DimPaletteWindow, AJustificationChosenForDimensionsThatDifferEndsTheirVaries)
{
    const OdDbObjectId a = linear(0);
    const OdDbObjectId b = linear(20);
    CLuDimDataController setup;
    setup.setDimensionIds({b});
    // Only the second dimension is changed, so the two differ and the menu opens on "Varies".
    setup.setTextJustification(OdDbMText::kBottomLeft);
    shownFor({a, b});
    const QAction* varies = palette.textJustificationMenu()->actions().back();
    ASSERT_TRUE(varies->isVisible());
    ASSERT_TRUE(varies->isChecked());

    palette.slot_textJustificationMenu(entry(palette.textJustificationMenu(), 5));
    // The controller is expected to answer false here, once both dimensions hold the same
    // justification.
    EXPECT_FALSE(palette.controller().isTextJustificationSame()) << "both are Middle Right now";
    // The entry has to go at once, without the palette being hidden and shown again.
    EXPECT_FALSE(varies->isVisible());
    EXPECT_EQ(checkedData(palette.textJustificationMenu()), 5);
}

TEST_F(DimPaletteWindow, ATypedLimitIsWrittenOnceAndListedOnce)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    // Selects a display that has both an upper and a lower limit, as the rows below write to each
    // combo.
    palette.slot_toleranceDisplayMenu(entry(palette.toleranceDisplayMenu(), CLuDimDataController::kDeviation));
    struct Row {
        const char* name;
        double (OdDbDimension::*limit)() const;
    };
    const Row rows[] = {{"cbToleranceUpperLimit", &OdDbDimension::dimtp},
                        {"cbToleranceLowerLimit", &OdDbDimension::dimtm}};
    for (const Row& row : rows) {
        QComboBox* limit = combo(row.name);
        const int before = limit->count();
        // The same limit is entered twice. The first round adds it to the list and the second must
        // find it there, so the count grows by one, not by two.
        for (int round = 0; round < 2; ++round) {
            limit->setEditText("0.1");
            // setEditText does not finish the edit, so the signal that Return or leaving the field
            // would send is emitted by hand.
            emit limit->lineEdit()->editingFinished();
        }
        EXPECT_DOUBLE_EQ((read(id).get()->*row.limit)(), 0.1) << row.name;
        EXPECT_EQ(limit->count(), before + 1) << row.name;
    }
    QComboBox* upper = combo("cbToleranceUpperLimit");

    // A text that is no distance leaves the limit alone.
    upper->setEditText("wide");
    emit upper->lineEdit()->editingFinished();
    EXPECT_DOUBLE_EQ(read(id)->dimtp(), 0.1);
    // Return, which makes the combo list what was typed, lists no text that is no distance.
    const int listed = upper->count();
    upper->lineEdit()->setFocus();
    upper->lineEdit()->selectAll();
    // Real key presses are used because the combo box itself inserts the typed text on Return,
    // which emitting the signal alone would not trigger.
    QTest::keyClicks(upper->lineEdit(), "wide");
    QTest::keyClick(upper->lineEdit(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(read(id)->dimtp(), 0.1);
    EXPECT_EQ(upper->findText("wide"), -1);
    EXPECT_EQ(upper->count(), listed);

    // A new precision shows every listed limit with it, and its entry is the one checked.
    palette.slot_tolerancePrecisionMenu(entry(palette.tolerancePrecisionMenu(), 1));
    // Entry 1 stands for one decimal, in which the listed 0.1 still reads "0.1".
    EXPECT_EQ(read(id)->dimtdec(), 1);
    EXPECT_EQ(checkedData(palette.tolerancePrecisionMenu()), 1);
    EXPECT_EQ(upper->findText("0.1"), upper->findText("0.1", Qt::MatchExactly));
    EXPECT_GE(upper->findText("0.1"), 0);
}

TEST_F(DimPaletteWindow, AClickInAnyOfItsFieldsIsWorkWithIt)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    for (const char* name : {"leAboveText", "lePreText", "leDimensionValue", "lePostText", "leBelowText"}) {
        // getWorking returns a reference, so the flag can be cleared here and each field has to
        // set it again by itself.
        palette.getWorking() = false;
        // Sent to the viewport, because that is the child of a QTextEdit that receives its mouse
        // events.
        QTest::mouseClick(field(name)->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_TRUE(palette.getWorking()) << name;
    }
}

TEST_F(DimPaletteWindow, AutoArrangeIsTheOneEditThatEndsTheWork)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    // Typing reached by the keyboard alone is work too.
    for (const char* name : {"leAboveText", "lePreText", "leDimensionValue", "lePostText", "leBelowText"}) {
        palette.getWorking() = false;
        typeInto(name, "7");
        EXPECT_TRUE(palette.getWorking()) << name;
    }
    palette.getWorking() = false;
    // Centring sets the flag first, so the false expected after the auto arrange can only come
    // from that call clearing it.
    palette.slot_centreDimension();
    EXPECT_TRUE(palette.getWorking());
    palette.slot_autoArrange();
    EXPECT_FALSE(palette.getWorking());
}

TEST_F(DimPaletteWindow, ShowsNothingWithoutAValidDimension)
{
    Ids none;
    // An empty selection makes showPalette return false and leaves the window hidden.
    palette.setDimensionIds(none);
    EXPECT_FALSE(palette.showPalette());
    EXPECT_FALSE(palette.isVisible());

    const OdDbObjectId id = linear();
    // The id of an erased dimension still exists, so the palette has to find out that it no longer
    // leads to a usable entity. It is expected to drop such ids from its own list as well.
    id.openAs<OdDbDimension>(OdDb::kForWrite)->erase();
    Ids erased{id};
    palette.setDimensionIds(erased);
    EXPECT_FALSE(palette.showPalette());
    EXPECT_TRUE(palette.getDimensionIds().empty());
}

TEST_F(DimPaletteWindow, HidingAfterAChangeRemembersTheSettingsOnce)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    palette.hidePalette(false);
    // Showing and hiding without an edit leaves no record, although the fields were filled in
    // between.
    EXPECT_EQ(recentCount(), 0);

    shownFor({id});
    typeInto("lePostText", "mm");
    palette.hidePalette(false);
    EXPECT_FALSE(palette.isVisible());
    EXPECT_EQ(recentCount(), 1);

    // The same change again finds its record there.
    typeInto("lePostText", "");
    // Starts from an emptied suffix, so typing "mm" is a real change again. The settings then
    // equal those already recorded, and the count stays at 1.
    shownFor({id});
    typeInto("lePostText", "mm");
    palette.hidePalette(false);
    EXPECT_EQ(recentCount(), 1);
}

TEST_F(DimPaletteWindow, ShowingForgetsTheFieldsUndoHistory)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    typeInto("lePostText", "mm");
    EXPECT_TRUE(field("lePostText")->document()->isUndoAvailable());
    palette.hidePalette(false);
    shownFor({id});
    // Otherwise an undo inside the field could bring back text typed while an earlier selection
    // was shown.
    EXPECT_FALSE(field("lePostText")->document()->isUndoAvailable());
}

TEST_F(DimPaletteWindow, TakesLockedDimensionsOutOfTheSelectionWithAWarning)
{
    const OdDbObjectId layer = drawing.addLayer("Locked");
    const OdDbObjectId locked = linear(0, layer);
    const OdDbObjectId free = linear(-20);
    // The layer is locked after the dimension has been placed on it, so the creation itself does
    // not meet the lock.
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    document->GetSelectionSet()->Select({locked, free});
    // Queued before the show, which opens the warning and would wait for an answer.
    answers.press(QMessageBox::Ok);
    shownFor({locked, free});
    ASSERT_EQ(answers.messages().size(), 1);
    EXPECT_EQ(answers.messages().front(), "1 locked entities not updated and removed from the selection set.");
    EXPECT_TRUE(palette.isVisible());
    EXPECT_TRUE(palette.getWorking());
    // The locked dimension leaves the document's own selection too, not just the palette's list.
    // The unlocked one is enough for the palette to appear.
    EXPECT_THAT(document->GetSelectionSet()->GetIds(), ElementsAre(free));
}

TEST_F(DimPaletteWindow, FadesAcrossABandHalfAsWideAsItsOutlineAndHidesBeyond)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    palette.move(400, 300);
    const QRectF box = palette.getBoundryShape().boundingRect();
    const int left = int(palette.x() + box.x());
    const int middle = int(palette.y() + box.y() + box.height() / 2);
    // Half the outline's width. For a box 285 wide the band is 142, so a cursor 71 outside the
    // edge gives an opacity of 1 - 71/142 = 0.5. The tolerance below absorbs the rounding to whole
    // pixels.
    const int band = int(box.width()) / 2;
    const auto moveTo = [&](int x) {
        const QPoint global(x, middle);
        // The event is sent straight to the palette with a made-up position, so the real cursor
        // does not have to move.
        QMouseEvent move(QEvent::MouseMove, palette.mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&palette, &move);
    };

    // Just inside the left edge, where the palette is fully opaque.
    moveTo(left + 5);
    EXPECT_DOUBLE_EQ(palette.windowOpacity(), 1.0);
    EXPECT_TRUE(palette.isNearCursor());
    moveTo(left - band / 2);
    EXPECT_NEAR(palette.windowOpacity(), 0.5, 0.02);
    EXPECT_TRUE(palette.getWorking());
    // The band is as wide on the right.
    moveTo(left + int(box.width()) + band / 2);
    EXPECT_NEAR(palette.windowOpacity(), 0.5, 0.02);

    // An open menu keeps it opaque wherever the cursor goes.
    palette.toleranceDisplayMenu()->popup(QPoint(0, 0));
    moveTo(left - band - 50);
    EXPECT_TRUE(palette.isVisible());
    EXPECT_DOUBLE_EQ(palette.windowOpacity(), 1.0);
    palette.toleranceDisplayMenu()->hide();

    // With the menu closed, about the same position beyond the band hides the palette. The opacity
    // goes back to 1 with it, so the next show does not start out faded.
    moveTo(left - band - 51);
    EXPECT_FALSE(palette.isVisible());
    EXPECT_DOUBLE_EQ(palette.windowOpacity(), 1.0);
    EXPECT_FALSE(palette.getWorking());
}

TEST_F(DimPaletteWindow, ChoosingAUnitPrecisionOrTheOffsetWritesEverySelectedDimension)
{
    const OdDbObjectId a = linear(0);
    const OdDbObjectId b = linear(20);
    shownFor({a, b});
    palette.getWorking() = false;
    // Entry 2 writes two decimals to both dimensions, as the palette edits the whole selection and
    // not just its first member.
    palette.slot_unitPrecisionMenu(entry(palette.unitPrecisionMenu(), 2));
    EXPECT_EQ(read(a)->dimdec(), 2);
    EXPECT_EQ(read(b)->dimdec(), 2);
    EXPECT_EQ(checkedData(palette.unitPrecisionMenu()), 2);

    palette.getWorking() = false;
    ASSERT_TRUE(button("tbOffsetText")->isEnabled());
    button("tbOffsetText")->click();
    EXPECT_TRUE(palette.getWorking());
    // The button switches the stored value between 1 when on and 0 when off. Showing the palette
    // again checks that the button takes its state from the dimension.
    EXPECT_EQ(read(a)->dimtmove(), 1);
    EXPECT_EQ(read(b)->dimtmove(), 1);
    palette.hidePalette(false);
    shownFor({a});
    EXPECT_TRUE(button("tbOffsetText")->isChecked());
    button("tbOffsetText")->click();
    EXPECT_EQ(read(a)->dimtmove(), 0);
    palette.hidePalette(false);
    shownFor({a});
    EXPECT_FALSE(button("tbOffsetText")->isChecked());
}

TEST_F(DimPaletteWindow, SeveralDimensionsWithLimitsOfferTheirTolerancePrecision)
{
    const OdDbObjectId a = linear(0);
    const OdDbObjectId b = linear(20);
    shownFor({a, b});
    EXPECT_FALSE(button("tbTolerancePrecision")->isEnabled()) << "no tolerance";
    palette.hidePalette(false);

    CLuDimDataController setup;
    setup.setDimensionIds({a, b});
    // Written by another controller while the palette is hidden, so the next show has to read the
    // new display from the dimensions to enable the button.
    setup.setToleranceDisplay(CLuDimDataController::kSymmetrical);
    shownFor({a, b});
    EXPECT_TRUE(button("tbTolerancePrecision")->isEnabled());
}

TEST_F(DimPaletteWindow, APrecisionBeyondItsMenuChecksNoEntry)
{
    const OdDbObjectId id = linear();
    read(id)->upgradeOpen();
    // The menu offers 0 to 8 decimals and uses 9 for "Varies". 12 matches none of them, so no
    // entry may be checked and checkedData returns -1.
    id.openAs<OdDbDimension>(OdDb::kForWrite)->setDimtdec(12);
    shownFor({id});
    EXPECT_EQ(checkedData(palette.tolerancePrecisionMenu()), -1);
}

TEST_F(DimPaletteWindow, EscapeHidesItAndRemembersWhatChanged)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    typeInto("lePostText", "mm");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the palette itself rather than to a field. Hiding this way must record the changed
    // settings just as hidePalette does.
    QApplication::sendEvent(&palette, &escape);
    EXPECT_FALSE(palette.isVisible());
    EXPECT_EQ(recentCount(), 1);
}

TEST_F(DimPaletteWindow, HidesWhenAnotherWindowTakesTheFocusWithTheCursorFarAway)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    QLineEdit elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    elsewhere.setFocus();
    // Makes sure the focus has really moved before the palette is told. The event is then sent by
    // hand, so the check does not depend on the platform delivering one.
    ASSERT_EQ(QApplication::focusWidget(), &elsewhere);
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&palette, &away);
    EXPECT_FALSE(palette.isVisible());
}

TEST_F(DimPaletteWindow, IsCutToItsOutlineWithAGripTab)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    palette.resize(300, 200);
    // For a window of 300 by 200 the outline runs from x = 5 to 290 and from y = 0 to 195. The
    // mask cuts away the margins and also the strip beside the tab, above the body.
    const QRegion mask = palette.mask();
    EXPECT_TRUE(mask.contains(QPoint(30, 5))) << "the tab";
    EXPECT_FALSE(mask.contains(QPoint(150, 5))) << "beside the tab, above the body";
    EXPECT_TRUE(mask.contains(QPoint(150, 100)));
    EXPECT_FALSE(mask.contains(QPoint(295, 100))) << "the right edge lies inside the window";
    // The outline's box, over which the palette stays opaque: its right and bottom edges lie inside the window.
    const QRectF box = palette.getBoundryShape().boundingRect();
    EXPECT_NEAR(box.left(), 5, 0.5);
    EXPECT_NEAR(box.top(), 0, 0.5);
    EXPECT_NEAR(box.right(), 290, 0.5);
    EXPECT_NEAR(box.bottom(), 195, 0.5);

    palette.resize(400, 250);
    // This point lies outside the earlier 300 wide window, so it passes only if resizing builds a
    // new mask.
    EXPECT_TRUE(palette.mask().contains(QPoint(350, 200)));
}

TEST_F(DimPaletteWindow, DrawsItsOutlineAndTheGripDotsInBlack)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    palette.resize(300, 200);
    // grab renders the widget into a pixmap, so the pixels do not depend on what covers the window
    // on the screen.
    const QImage image = palette.grab().toImage();
    const auto gray = [&](const QPoint& p) { return qGray(image.pixel(p)); };
    // The outline is a thin antialiased line, so it darkens its pixels by half at least.
    for (const QPoint& onOutline : {QPoint(150, 15), QPoint(5, 100), QPoint(150, 195), QPoint(290, 100)})
        EXPECT_LT(gray(onOutline), 160) << onOutline.x() << "," << onOutline.y();
    // The grip dots are solid and so must be much darker than the outline. (23,7) in the list
    // below lies between them and has to stay light.
    for (const QPoint& dot : {QPoint(21, 5), QPoint(21, 4), QPoint(33, 9), QPoint(45, 8)})
        EXPECT_LT(gray(dot), 60) << dot.x() << "," << dot.y();
    for (const QPoint& background : {QPoint(150, 100), QPoint(23, 7), QPoint(150, 30)})
        EXPECT_GT(gray(background), 200) << background.x() << "," << background.y();
}

TEST_F(DimPaletteWindow, DragsByAPressOnItsBackground)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    palette.move(200, 200);
    // A point within the tab, where no field or button takes the press.
    const QPoint grip = palette.mapToGlobal(QPoint(30, 8));
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(30, 8), grip, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&palette, &press);
    EXPECT_TRUE(palette.isDragging());
    const QPoint to = grip + QPoint(40, 25);
    QMouseEvent move(QEvent::MouseMove, palette.mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&palette, &move);
    // The window follows the cursor by the same offset: from (200,200) by (40,25) to (240,225).
    EXPECT_EQ(palette.frameGeometry().topLeft(), QPoint(240, 225));
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(30, 8), to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&palette, &release);
    EXPECT_FALSE(palette.isDragging());
}

// Favourites

class DimPaletteFavorites : public DimPaletteWindow {
protected:
    // Puts an item straight into the store without going through the palette. With a file name the
    // favourite is tied to an exported file, and without one it stands alone.
    void favourite(const QString& name, const QString& file = {})
    {
        CLuDimItem item;
        item.setItemName(name);
        item.setFileName(file);
        CLuDimFavoriteManager::getInstance()->addItem(item);
    }

    QStringList favouriteNames() const
    {
        QStringList names;
        // The returned items belong to the caller, so they are deleted once their names are
        // copied.
        const auto stored = CLuDimFavoriteManager::getInstance()->getFavorites();
        for (const CLuDimItem* item : *stored)
            names.append(item->getItemName());
        qDeleteAll(*stored);
        // Sorted so that comparisons do not depend on the order in which the store returns them.
        names.sort();
        return names;
    }

    /// Answers the name dialog with a name.
    void name(const QString& chosen)
    {
        // The name is captured by value, because the handler runs later, when the dialog opens,
        // and the caller's string may be gone by then.
        answers.operate<QDialog>([chosen](QDialog& dialog) {
            dialog.findChild<QComboBox*>()->setEditText(chosen);
            dialog.findChild<QAbstractButton*>("pbOk")->click();
        });
    }

    // Removed with its contents when the test ends, so exported files do not reach other tests.
    QTemporaryDir folder;
};

TEST_F(DimPaletteFavorites, SavingTheFirstFavouriteOffersItsDeletion)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    palette.updateDeleteControl();
    // Confirms that the store starts out empty, without which the enabled button at the end would
    // prove nothing.
    ASSERT_FALSE(button("tbDeleteFavorite")->isEnabled());
    name("Mine");
    palette.slot_addFavorite();
    EXPECT_EQ(favouriteNames(), QStringList{"Mine"});
    EXPECT_TRUE(button("tbDeleteFavorite")->isEnabled());
}

TEST_F(DimPaletteFavorites, DeletingTheLastFavouriteTakesItAndItsDeletionAway)
{
    favourite("F1");
    favourite("F2");
    const OdDbObjectId id = linear();
    shownFor({id});
    const auto remove = [&](const QString& chosen) {
        answers.operate<QDialog>([chosen](QDialog& dialog) {
            // Picks an entry that the list already has, where saving types a new name with
            // setEditText.
            dialog.findChild<QComboBox*>()->setCurrentText(chosen);
            dialog.findChild<QAbstractButton*>("pbOk")->click();
        });
        palette.slot_deleteFavorite();
    };
    remove("F2");
    EXPECT_EQ(favouriteNames(), QStringList{"F1"});
    // One favourite is left, so deleting stays possible. Only removing that one as well disables
    // the button.
    EXPECT_TRUE(button("tbDeleteFavorite")->isEnabled());
    remove("F1");
    EXPECT_TRUE(favouriteNames().isEmpty());
    EXPECT_FALSE(button("tbDeleteFavorite")->isEnabled());
}

TEST_F(DimPaletteFavorites, TenFavouritesAllowOnlyAnExistingName)
{
    for (int i = 0; i < 10; ++i)
        favourite(QString("F%1").arg(i));
    const OdDbObjectId id = linear();
    shownFor({id});
    // The replies are queued in the order in which the dialogs appear: the warning about the
    // limit, the name dialog, then the question about overwriting.
    answers.press(QMessageBox::Ok);
    // Starts as true, so the false expected below also shows that the handler has run.
    bool editable = true;
    answers.operate<QDialog>([&](QDialog& dialog) {
        editable = dialog.findChild<QComboBox*>()->isEditable();
        dialog.findChild<QComboBox*>()->setCurrentText("F3");
        dialog.findChild<QAbstractButton*>("pbOk")->click();
    });
    answers.press(QMessageBox::Yes);
    palette.slot_addFavorite();
    ASSERT_GE(answers.messages().size(), 1);
    EXPECT_EQ(answers.messages().front(), "Cannot add more than 10 favorites.");
    EXPECT_FALSE(editable);
    EXPECT_EQ(favouriteNames().size(), 10);
}

TEST_F(DimPaletteFavorites, ImportingIntoTenFavouritesReplacesTheOneNamedOrNothing)
{
    for (int i = 0; i < 10; ++i)
        favourite(QString("F%1").arg(i));
    const OdDbObjectId id = linear();
    shownFor({id});
    const QString path = folder.filePath("new.dimfvt");
    CLuDimItem item;
    item.setItemName("New");
    item.addTextAfter("cm");
    // Writes the item to a file without adding it to the store, so the ten favourites stay as they
    // are.
    ASSERT_TRUE(CLuDimFavoriteManager::getInstance()->exportFavorite(path, &item));

    // Cancelling the name dialog imports nothing.
    GetLuSystemServices()->SendAnswer(CLuString(path));
    answers.press(QMessageBox::Ok);
    answers.operate<QDialog>([](QDialog& dialog) { dialog.reject(); });
    palette.slot_importFavorite();
    ASSERT_EQ(answers.messages().size(), 1);
    EXPECT_EQ(answers.messages().front(), "Cannot add more than 10 favorites.");
    EXPECT_EQ(favouriteNames().size(), 10);
    // getFavorite hands over an item that the caller owns. F3 must still have its empty suffix
    // after the cancelled import.
    std::unique_ptr<CLuDimItem> stored(CLuDimFavoriteManager::getInstance()->getFavorite("F3"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getTextAfter(), "");

    // Naming an existing favourite replaces it, once the overwrite is confirmed.
    GetLuSystemServices()->SendAnswer(CLuString(path));
    answers.press(QMessageBox::Ok);
    answers.operate<QDialog>([](QDialog& dialog) {
        dialog.findChild<QComboBox*>()->setCurrentText("F3");
        dialog.findChild<QAbstractButton*>("pbOk")->click();
    });
    answers.press(QMessageBox::Yes);
    palette.slot_importFavorite();
    EXPECT_EQ(favouriteNames().size(), 10);
    // The imported settings go in under the chosen name F3. The name inside the file, "New", is
    // not used.
    EXPECT_FALSE(favouriteNames().contains("New"));
    stored.reset(CLuDimFavoriteManager::getInstance()->getFavorite("F3"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getTextAfter(), "cm");
}

TEST_F(DimPaletteFavorites, AnExportThatTheDiskRefusesSaysSoAndLeavesTheFileThatWasThere)
{
    const QString path = folder.filePath("f1.dimfvt");
    CLuDimItem first;
    first.setItemName("F1");
    first.addTextAfter("cm");
    ASSERT_TRUE(CLuDimFavoriteManager::getInstance()->exportFavorite(path, &first));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old bytes are kept, so the comparison covers the whole file and not just its existence.
    const QByteArray before = file.readAll();
    file.close();

    CLuDimItem second;
    second.setItemName("F2");
    answers.press(QMessageBox::Ok);
    {
        // Writing fails for as long as this object lives. The scope ends it before the file is
        // read back.
        const RefusingDisk full;
        EXPECT_FALSE(CLuDimFavoriteManager::getInstance()->exportFavorite(path, &second));
    }
    ASSERT_EQ(answers.messages().size(), 1);
    EXPECT_EQ(answers.messages().front(), "Save failed, the favorite file cannot be written.");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // Hidden files are listed too, so a leftover whose name starts with a dot would be noticed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList("f1.dimfvt"))
        << "no temporary file is left";
}

TEST_F(DimPaletteFavorites, OverwritingAFavouriteOfAnotherCaseKeepsItsFileAndRewritesOnlyAFavouriteFile)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    const QString exported = folder.filePath("f1.dimfvt");
    CLuDimItem item;
    item.setItemName("F1");
    ASSERT_TRUE(CLuDimFavoriteManager::getInstance()->exportFavorite(exported, &item));
    favourite("F1", exported);
    // Gives the palette a setting that the exported file does not have yet, so a rewritten file
    // can be recognised by its suffix "mm".
    typeInto("lePostText", "mm");

    // Differs from the stored "F1" only in case and therefore counts as the same favourite. It
    // asks for the overwrite and replaces it instead of adding a second one.
    name("f1");
    answers.press(QMessageBox::Yes);
    palette.slot_addFavorite();
    EXPECT_THAT(favouriteNames(), ElementsAre("f1")) << "one favourite, under the name typed";
    EXPECT_EQ(palette.favoriteList()->savedPage()->findChildren<CLuFavoriteButton*>().size(), 1)
        << "the Saved tab shows it at once";
    const std::unique_ptr<CLuDimItem> fromFile(CLuDimFavoriteManager::getInstance()->importItemFromFile(exported));
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->getTextAfter(), "mm");

    // A link that leads to some other file is dropped, and the file stays as it was.
    const QString other = folder.filePath("notes.txt");
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me\n");
    }
    favourite("F2", other);
    name("F2");
    answers.press(QMessageBox::Yes);
    palette.slot_addFavorite();
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Saving goes ahead in the store, but the text file must keep its content. The favourite loses
    // its link, so later saves do not lead there again.
    EXPECT_EQ(file.readAll(), "keep me\n");
    const std::unique_ptr<CLuDimItem> kept(CLuDimFavoriteManager::getInstance()->getFavorite("F2"));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->getFileName().isEmpty());
}

TEST_F(DimPaletteFavorites, ImportAsksBeforeReplacingAFavouriteOfAnotherCase)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    const QString path = folder.filePath("f1.dimfvt");
    CLuDimItem item;
    item.setItemName("f1");
    item.addTextAfter("cm");
    ASSERT_TRUE(CLuDimFavoriteManager::getInstance()->exportFavorite(path, &item));
    favourite("F1");

    GetLuSystemServices()->SendAnswer(CLuString(path));
    // Refusing leaves the stored F1 with its empty suffix, although the imported name differs only
    // in case.
    answers.press(QMessageBox::No);
    palette.slot_importFavorite();
    ASSERT_EQ(answers.messages().size(), 1);
    EXPECT_EQ(answers.messages().front(),
              "Favorite already exists in the drawing.\nDo you want to overwrite the favorite?");
    std::unique_ptr<CLuDimItem> stored(CLuDimFavoriteManager::getInstance()->getFavorite("F1"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getTextAfter(), "");

    // Each import prompts for a file again, so the path is queued a second time.
    GetLuSystemServices()->SendAnswer(CLuString(path));
    answers.press(QMessageBox::Yes);
    palette.slot_importFavorite();
    // The stored spelling "F1" survives the import, unlike saving from the palette, where the name
    // just typed wins. The suffix and the file link do come from the imported file.
    EXPECT_THAT(favouriteNames(), ElementsAre("F1"));
    stored.reset(CLuDimFavoriteManager::getInstance()->getFavorite("F1"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getTextAfter(), "cm");
    EXPECT_EQ(stored->getFileName(), path);
    // The buttons have their states back, and the palette no longer keeps the application to itself.
    EXPECT_FALSE(palette.isModal());
    EXPECT_TRUE(button("tbSaveFavorite")->isEnabled());
    EXPECT_TRUE(button("tbToleranceDisplay")->isEnabled());
    EXPECT_FALSE(field("lePostText")->isReadOnly());
}

TEST_F(DimPaletteFavorites, ExportNamesTheSettingAfterItsFileAndWritesNothingWithoutAName)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    // Nothing stands before the extension, so no name can be derived and no file may appear.
    const QString unnamed = folder.filePath(".dimfvt");
    GetLuSystemServices()->SendAnswer(CLuString(unnamed));
    palette.slot_exportFavorite();
    EXPECT_FALSE(QFile::exists(unnamed));

    const QString path = folder.filePath("Round.dimfvt");
    GetLuSystemServices()->SendAnswer(CLuString(path));
    palette.slot_exportFavorite();
    const std::unique_ptr<CLuDimItem> read(CLuDimFavoriteManager::getInstance()->importItemFromFile(path));
    ASSERT_TRUE(read);
    // The name is the file name without its extension: "Round.dimfvt" gives "Round". The palette's
    // current data takes the same name.
    EXPECT_EQ(read->getItemName(), "Round");
    ASSERT_TRUE(palette.currentData());
    EXPECT_EQ(palette.currentData()->getItemName(), "Round");
}

TEST_F(DimPaletteFavorites, StoringTheStateFreezesTheControlsAndRestoringGivesTheirStatesBack)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    // Disabled beforehand, so restoring must bring back each control's own state. Simply enabling
    // them all would fail the check on this button below.
    button("tbOffsetText")->setEnabled(false);
    palette.storeState();
    for (const char* name : {"tbAddFavorite", "tbSaveFavorite", "tbParenthesis", "tbAutoArrange", "tbFavoriteList"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_TRUE(field("leAboveText")->isReadOnly());
    // The combo's line edit is made read-only as well, as its text could otherwise still be typed
    // into.
    EXPECT_TRUE(combo("cbToleranceUpperLimit")->lineEdit()->isReadOnly());
    palette.restoreState();
    EXPECT_TRUE(button("tbAddFavorite")->isEnabled());
    EXPECT_FALSE(button("tbOffsetText")->isEnabled());
    EXPECT_FALSE(field("leAboveText")->isReadOnly());
}

TEST_F(DimPaletteFavorites, ApplyingARecordWritesItsSettingsToTheSelection)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    CLuDimItem record;
    record.addTextAfter("mm");
    record.setParenthesis(true);
    // The record counts justifications from 1 like the controller does, so 2 shows up as the
    // checked menu data 1.
    record.setTextJustification(2);
    record.setTolerancePrecision(3);
    record.setOffsetText(2);
    palette.getWorking() = false;
    palette.updateGUI(&record);
    // The parentheses enclose the whole text including the suffix, and the space before "mm" is
    // added when it is written.
    EXPECT_EQ(read(id)->dimpost(), "(<> mm)");
    EXPECT_EQ(read(id)->dimtdec(), 3);
    EXPECT_EQ(read(id)->dimtmove(), 2);
    EXPECT_TRUE(button("tbParenthesis")->isChecked());
    EXPECT_EQ(field("lePostText")->toPlainText(), "mm");
    EXPECT_EQ(checkedData(palette.textJustificationMenu()), 1);
    EXPECT_TRUE(palette.getWorking());
    // A null record must be accepted. The test asks no more than that the call returns.
    palette.updateGUI(nullptr);
}

TEST_F(DimPaletteFavorites, ApplyingARecordWritesItsFixedValueAndAToleranceDisplayThatDiffers)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    CLuDimItem record;
    // The record carries a fixed value together with a tolerance display. Both have to arrive,
    // even though a fixed value disables the surrounding fields.
    record.setOverideText("12");
    record.setToleranceDisplay(CLuDimDataController::kDeviation);
    palette.updateGUI(&record);
    EXPECT_EQ(read(id)->dimensionText(), "12");
    EXPECT_EQ(field("leDimensionValue")->toPlainText(), "12");
    EXPECT_FALSE(field("lePreText")->isEnabled());
    EXPECT_EQ(palette.controller().getToleranceDisplay(), CLuDimDataController::kDeviation);
    EXPECT_EQ(checkedData(palette.toleranceDisplayMenu()), CLuDimDataController::kDeviation);
    EXPECT_TRUE(shown("cbToleranceLowerLimit"));
}

TEST_F(DimPaletteFavorites, RecheckingExportedFavouritesLooksAtEveryOne)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    const CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    const QString same = folder.filePath("same.dimfvt");
    const QString changed = folder.filePath("changed.dimfvt");
    CLuDimItem a;
    a.setItemName("A");
    // This file matches its favourite, so no question may be asked about it and the check has to
    // go on to the next one.
    ASSERT_TRUE(store->exportFavorite(same, &a));
    favourite("A", same);
    CLuDimItem b;
    // The name in the file differs on purpose. Accepting the change takes over the suffix but
    // keeps the favourite's own name, B.
    b.setItemName("other name");
    b.addTextAfter("cm");
    ASSERT_TRUE(store->exportFavorite(changed, &b));
    favourite("B", changed);

    // A single answer is enough, because only the favourite whose file differs leads to a
    // question.
    answers.press(QMessageBox::Yes);
    palette.updateExportedFavorites();
    ASSERT_EQ(answers.messages().size(), 1);
    EXPECT_EQ(answers.messages().front(), "The <B> favorite in this drawing has been modified. Would you like to use "
                                          "the modified favorite.");
    EXPECT_THAT(favouriteNames(), ElementsAre("A", "B"));
    const std::unique_ptr<CLuDimItem> stored(store->getFavorite("B"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getTextAfter(), "cm");
}

TEST_F(DimPaletteFavorites, KeepingAFavouriteThatItsFileChangedUntiesItFromTheFile)
{
    const OdDbObjectId id = linear();
    shownFor({id});
    const CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    const QString changed = folder.filePath("changed.dimfvt");
    CLuDimItem b;
    b.setItemName("B");
    b.addTextAfter("cm");
    ASSERT_TRUE(store->exportFavorite(changed, &b));
    favourite("B", changed);

    // Declining keeps the stored settings and drops the link to the file. The file itself still
    // exists, so without that the same question would come up at the next check.
    answers.press(QMessageBox::No);
    palette.updateExportedFavorites();
    ASSERT_EQ(answers.messages().size(), 1);
    const std::unique_ptr<CLuDimItem> stored(store->getFavorite("B"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getTextAfter(), "");
    EXPECT_TRUE(stored->getFileName().isEmpty());
    EXPECT_FALSE(palette.getWorking());

    // No longer tied to the file, it is not asked about again.
    palette.updateExportedFavorites();
    // No answer was queued for this second check, and the count of messages must stay at the one
    // already shown.
    EXPECT_EQ(answers.messages().size(), 1);
}

} // namespace
