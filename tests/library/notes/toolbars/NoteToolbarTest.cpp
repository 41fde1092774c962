/*
 * Tests the note tool bars on a real editing session: a tracker opens a note or single-line text,
 * a button, menu entry, key or slot acts on it, and the outcome is read from the editor's lines,
 * the controls, or the entity after accepted() has closed the tracker. That close writes the
 * contents but leaves editor and tool bar usable, so many tests go on with undo or further clicks.
 * Opening again replaces the tracker, and references to the earlier tool bar or editor end with
 * it. Some state outlives a session, such as the style sheets, the kept editor settings, the
 * offered heights, the last position and the theme. Tests that set such state for their own
 * purposes mostly put it back or read it relative to what they found.
 */
#include "NoteToolbarFixture.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "controls/colour/LuQtColorComboBox.h"
#include "kernel/core/LuResult.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "kernel/ui/LuModalResponder.h"
#include "kernel/ui/LuStyleSheets.h"
#include "kernel/views/LuView.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/toolbars/LuDlgMultiLineToolbar.h"
#include "notes/toolbars/LuDlgNoteToolbar.h"
#include "notes/toolbars/LuDlgNoteToolbarConfig.h"
#include "notes/toolbars/LuDlgSimpleNoteToolbar.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/kernel/WindowFrame.h"
#include "widgets/colour/LuQtColorPicker.h"
#include "widgets/combos/LuQtFontCombobox.h"
#include "widgets/units/LuQtUnitComboBox.h"
#include "widgets/units/LuQtUnitSpinBox.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <functional>
#include <numbers>

TEST(NoteToolbarPlacement, CentresOnTheMainWindowAndStands21PixelsAboveOrBelowWhatItKeepsClearOf)
{
    // A bar 400 wide and 51 high, over a text whose rows are 300 to 329.
    const QRect window(0, 0, 1000, 800);
    // Rows count inclusively here. Above the text, the bar's last row is 300 - 21 = 279, so its
    // top is 279 - 50 = 229. Below a text on rows 40 to 69, the top is 69 + 21 = 90. Centring
    // gives x = (1000 - 400) / 2 = 300, plus the left edge of the window.
    const QRect text(100, 300, 200, 30);
    // The rectangles to keep clear of stand in order of preference, the larger surroundings first
    // and the text itself last. A later one is tried when the bar fits neither above nor below the
    // one before it. If none works, the bar goes 15 pixels below the top of the window. The 829
    // row ends at 728, so the bar takes 749 to 799, the last row of the window; one pixel more no
    // longer fits.
    const struct {
        QRect mainFrame;
        std::vector<QRect> keepClear;
        QPoint expected;
    } rows[] = {
        {window, {text}, {300, 229}},
        // Too high to fit above the text: below it, not over it.
        {window, {QRect(100, 40, 200, 30)}, {300, 90}},
        // Out of the window, or taller than it: near the top.
        {window, {QRect(100, 900, 200, 30)}, {300, 15}},
        {window, {QRect(100, -100, 200, 1000)}, {300, 15}},
        // Below, down to the window's last row.
        {window, {QRect(100, -100, 200, 829)}, {300, 749}},
        {window, {QRect(100, -100, 200, 830)}, {300, 15}},
        // A window further right keeps the tool bar over itself, and one lower down keeps it inside.
        {{200, 0, 1000, 800}, {text}, {500, 229}},
        {{1920, 0, 1000, 800}, {text}, {2220, 229}},
        {{0, 100, 1000, 800}, {QRect(100, 130, 200, 30)}, {300, 180}},
        {{0, 100, 1000, 800}, {QRect(100, -100, 200, 1000)}, {300, 115}},
        // Clear of a whole table round a cell where it can be, above it or below it; else of the cell alone.
        {window, {QRect(50, 200, 900, 200), text}, {300, 129}},
        {window, {QRect(50, 40, 900, 600), text}, {300, 660}},
        {window, {QRect(50, 10, 900, 780), text}, {300, 229}},
        {window, {QRect(50, 10, 900, 780), QRect(100, 40, 200, 30)}, {300, 90}},
    };
    // The third argument is the height of the title bar, zero in this loop, so that the table
    // shows the plain distances.
    for (const auto& [frame, keepClear, expected] : rows)
        EXPECT_EQ(CLuDlgToolbar::placement(frame, QSize(400, 51), 0, keepClear), expected)
            << keepClear.front().y() << " in " << frame.y();
    // A title bar 20 high, above the bar or below the point it goes to, widens each gap to keep 21 in either case.
    EXPECT_EQ(CLuDlgToolbar::placement(window, QSize(400, 51), 20, std::array{text}), QPoint(300, 209));
    // With 20 for the title bar, 229 becomes 209 above the text, and 90 becomes 110 below it.
    EXPECT_EQ(CLuDlgToolbar::placement(window, QSize(400, 51), 20, std::array{QRect(100, 40, 200, 30)}),
              QPoint(300, 110));
}

TEST_F(NoteToolbar, IsPlacedCentredOnTheMainWindow21PixelsAboveTheText)
{
    const WindowFrame frame;
    QWidget* window = GetLuSystemServices()->GetMainWindow();
    // The window starts at x = 200 so that a bar centred on the screen or on the view instead of
    // the window would land elsewhere.
    window->setGeometry(200, 0, 1000, 800);
    view.resize(1000, 800);
    CLuDlgNoteToolbar& toolbar = open("Hi");
    // Without its ruler the text alone is kept clear of.
    editor().m_settings.ruler = false;
    // The width is given as 400 and the flag is false, which asks for a computed place. With true
    // the bar goes to the last position instead, as another test here shows.
    toolbar.adjustToolbar(400, false);

    // The top of the text is the smallest screen y among the first four points of the editor's
    // frame, because screen rows count downwards. The corners are world points, so they go through
    // the view's pixels to global coordinates first.
    int top = std::numeric_limits<int>::max();
    for (const OdGePoint3d& corner : std::span(editor().m_frame.rectangle()).first(4))
        top = std::min(top, view.mapToGlobal(document->GetActiveView()->WorldToScreenPixel(corner)).y());
    ASSERT_GT(top - 21 - toolbar.height(), 0) << "the text must leave room above it";
    // The title bar may go above the point the bar is moved to or below it: either way 21 pixels stay free.
    const int decoration = toolbar.frameGeometry().height() - toolbar.height();
    EXPECT_EQ(toolbar.pos(), QPoint(200 + (1000 - 400) / 2, top - 21 - decoration - (toolbar.height() - 1)));
    EXPECT_EQ(CLuDlgToolbar::lastPosition(), toolbar.pos());
    // The bar is a child of the main window, which goes first.
    tracker.reset();
}

TEST_F(NoteToolbar, OpensWithTheNoteTitleAndHelpAndStartsWithoutUndo)
{
    CLuDlgNoteToolbar& empty = open();
    EXPECT_EQ(empty.windowTitle(), "Note Formatting");
    EXPECT_EQ(empty.GetHelpId(), 3079);
    EXPECT_FALSE(empty.ui.btnUndo->isEnabled());
    EXPECT_FALSE(empty.ui.btnRedo->isEnabled());
    EXPECT_TRUE(empty.ui.rulerCheckBox->isEnabled());
    EXPECT_EQ(&empty, tracker->toolbar());

    // Existing contents change the title from formatting to editing. The reference taken above
    // belongs to the first tracker and is not used after this second opening, hence bar() below.
    EXPECT_EQ(open("Text").windowTitle(), "Edit Note");
    // The letter goes through the tracker's event filter, the way keys reach the editor from the
    // view, and leaves the first step that can be undone.
    type("s");
    EXPECT_TRUE(bar().ui.btnUndo->isEnabled());
    // Every picture of the tool bar is drawn.
    for (const QToolButton* button : bar().findChildren<QToolButton*>())
        EXPECT_FALSE(button->icon().pixmap(16).isNull()) << button->objectName().toStdString();
}

TEST_F(NoteToolbar, TakesTheApplicationsSheetForItsName)
{
    // The sheet has to be registered before the bar is opened, since the bar takes it while
    // opening. The text is copied and the shared entry cleared before the comparison, so later
    // tests open their bars without it.
    CLuApplicationStyleSheets::Instance().Set("NoteToolbar", "QComboBox { border: 1px solid gray; }");
    const QString sheet = open().styleSheet();
    CLuApplicationStyleSheets::Instance().Set("NoteToolbar", {});
    EXPECT_EQ(sheet, "QComboBox { border: 1px solid gray; }");
}

TEST_F(NoteToolbar, EachModeHasItsToolbarAndHelpTopic)
{
    start({}, 8);
    auto* configurable = qobject_cast<CLuDlgNoteToolbarConfig*>(tracker->formattingToolbar());
    ASSERT_NE(configurable, nullptr);
    EXPECT_EQ(configurable->GetHelpId(), 3079);
    // These modes edit a single-line text, so startText() supplies that kind of entity rather than
    // a note. Both lead to the simple tool bar with its own help topic.
    for (const int mode : {0, 7}) {
        startText("Hi", mode);
        auto* simple = qobject_cast<CLuDlgSimpleNoteToolbar*>(tracker->formattingToolbar());
        ASSERT_NE(simple, nullptr) << mode;
        EXPECT_EQ(simple->GetHelpId(), 3080);
    }
    // Given no topic, each tool bar has its own.
    tracker.reset();
    // Constructed without a tracker and without a topic, the bars fall back to the topics of their
    // classes. These differ from the ones that the tracker passes in above.
    EXPECT_EQ(CLuDlgNoteToolbarConfig(nullptr, entity, 0).GetHelpId(), 1254);
    EXPECT_EQ(CLuDlgSimpleNoteToolbar(nullptr, entity, 0).GetHelpId(), 1158);
}

TEST_F(NoteToolbar, TheLastPositionIsWhereTheLastToolbarWasWhenItClosed)
{
    open().move(123, 45);
    // Destroying the tracker closes the first bar, which is when its position is remembered. The
    // second bar is moved there by the true flag of adjustToolbar().
    tracker.reset();
    CLuDlgNoteToolbar& second = open();
    second.adjustToolbar(second.width(), true);
    EXPECT_EQ(second.pos(), QPoint(123, 45));
}

TEST_F(NoteToolbar, ClaimsItsOwnWidgetsPopupsAndTheEditorsDialogs)
{
    CLuDlgNoteToolbar& toolbar = open();
    // The claim does not rest on the widget tree alone. This widget has no link to the bar and is
    // claimed for its object name, and the object in the menu is claimed through the name of its
    // parent. An unrelated name, the view and null are turned down.
    QWidget elsewhere;
    elsewhere.setObjectName("widthSpinBox");
    QMenu menu;
    menu.setObjectName("NoteContextMenus");
    QObject inMenu(&menu);
    QWidget plain;
    plain.setObjectName("drawing");
    EXPECT_TRUE(toolbar.isParentOf(toolbar.ui.btnTextBold));
    EXPECT_TRUE(toolbar.isParentOf(&elsewhere));
    EXPECT_TRUE(toolbar.isParentOf(&inMenu));
    EXPECT_FALSE(toolbar.isParentOf(&plain));
    EXPECT_FALSE(toolbar.isParentOf(&view));
    EXPECT_FALSE(toolbar.isParentOf(nullptr));
}

TEST_F(NoteToolbar, EmphasisButtonsFormatTheSelectionAndOneUndoTakesItBack)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    editor().selectAll();
    toolbar.ui.btnTextBold->click();
    toolbar.ui.btnTextUnderline->click();
    EXPECT_TRUE(toolbar.ui.btnTextBold->isChecked());
    EXPECT_TRUE(toolbar.ui.btnTextUnderline->isChecked());
    // Reading the contents closes the tracker, yet the undo history stays. The two clicks below
    // take back underline first and then bold, one step for each button, and leave no formatting
    // code behind.
    const QString formatted = accepted();
    EXPECT_TRUE(formatted.contains("|b1")) << formatted.toStdString();
    EXPECT_TRUE(formatted.contains("\\L")) << formatted.toStdString();

    toolbar.ui.btnUndo->click();
    toolbar.ui.btnUndo->click();
    EXPECT_EQ(accepted(), "{Hi}");
}

TEST_F(NoteToolbar, EachEmphasisButtonWritesItsOwnCodeAndASecondClickTakesItOff)
{
    // The buttons are held as pointers to members because each round opens new bars; a pointer to
    // one particular button would be left dangling by the next open(). The codes are the ones that
    // the contents carry for each emphasis, bold and italic being flags within the font code.
    const struct {
        QToolButton* CLuNoteToolbarForm::*button;
        const char* on;
    } cases[] = {
        {&CLuNoteToolbarForm::btnTextBold, "|b1"},          {&CLuNoteToolbarForm::btnTextItalic, "|i1"},
        {&CLuNoteToolbarForm::btnTextUnderline, "\\L"},     {&CLuNoteToolbarForm::btnTextOverline, "\\O"},
        {&CLuNoteToolbarForm::btnTextStrikethrough, "\\K"},
    };
    for (const auto& [button, on] : cases) {
        CLuDlgNoteToolbar& toolbar = open("Hi");
        editor().selectAll();
        (toolbar.ui.*button)->click();
        EXPECT_TRUE((toolbar.ui.*button)->isChecked()) << on;
        const QString formatted = accepted();
        EXPECT_TRUE(formatted.contains(on)) << on << " " << formatted.toStdString();

        // A fresh note for the double click, which makes this half independent of the first. The
        // second click must leave the bare text, not a code that switches the emphasis off again.
        CLuDlgNoteToolbar& twice = open("Hi");
        editor().selectAll();
        (twice.ui.*button)->click();
        (twice.ui.*button)->click();
        EXPECT_FALSE((twice.ui.*button)->isChecked()) << on;
        EXPECT_EQ(accepted(), "{Hi}") << on;
    }
}

TEST_F(NoteToolbar, ShortcutsAndTheCaseButtonsGoThroughTheToolbar)
{
    open("abc");
    editor().selectAll();
    // Italic alone writes both flags of the font code, "|b0|i1", and bold added afterwards turns
    // it into "|b1|i1". The selection survives each accepted(), so the second key and the upper
    // case button work on the same three letters.
    tracker->executeShortcut(QKeySequence("Ctrl+I"));
    const QString italic = accepted();
    EXPECT_TRUE(italic.contains("|b0|i1")) << italic.toStdString();
    tracker->executeShortcut(QKeySequence("Ctrl+B"));
    const QString both = accepted();
    EXPECT_TRUE(both.contains("|b1|i1")) << both.toStdString();
    bar().ui.btnToUppercase->click();
    EXPECT_TRUE(accepted().contains("ABC"));
}

TEST_F(NoteToolbar, AHeightIsTakenOnlyWhenItIsPositive)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    editor().selectAll();
    // Zero, a negative number, a fraction with two strokes and a word are refused alike: one
    // message, and the note keeps its 2.5. A plain fraction such as "1/2" is a valid height of
    // 0.5.
    for (const char* refused : {"0", "-1", "1/2/4", "tall"}) {
        toolbar.ui.heightComboBox->setEditText(refused);
        EXPECT_EQ(warnings([&] { toolbar.heightChanged(); }), QStringList{"Specify positive and non-zero value."})
            << refused;
        EXPECT_DOUBLE_EQ(OdDbMText::cast(entity)->textHeight(), 2.5);
    }
    toolbar.ui.heightComboBox->setEditText("1/2");
    EXPECT_TRUE(warnings([&] { toolbar.heightChanged(); }).isEmpty());
    // With the whole text selected the note takes the height too, and the height is offered from now on.
    EXPECT_DOUBLE_EQ(OdDbMText::cast(entity)->textHeight(), 0.5);
    EXPECT_DOUBLE_EQ(editor().getDefaultOdGiTextStyle().textSize(), 0.5);
    EXPECT_TRUE(toolbar.heightComboHistory().contains(";0.5"));
    // The list of heights is shared by the tool bars and outlives this one. A count of exactly one
    // shows that the new height was added without being doubled, and the bar opened next must
    // offer it too.
    EXPECT_TRUE(std::ranges::count(CLuDlgNoteToolbar::fontHeightList(), 0.5) == 1);
    EXPECT_GE(open().ui.heightComboBox->findData(0.5), 0);
}

TEST_F(NoteToolbar, TheHeightBoxListsEachHeightOnceAndShowsThePreviousOneAfterARefusal)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    QComboBox& heights = *toolbar.ui.heightComboBox;
    const auto typed = [&](const char* text) {
        heights.setEditText(text);
        return warnings([&] { toolbar.heightChanged(); });
    };
    // A new height is appended, so with this many rows before, its index equals this count. That
    // is what the check of the current index relies on after the same height is typed a second
    // time.
    const int rows = heights.count();
    EXPECT_TRUE(typed("3.25").isEmpty());
    ASSERT_EQ(heights.count(), rows + 1);
    const QString shown = heights.currentText();
    EXPECT_FALSE(typed("0").isEmpty());
    EXPECT_EQ(heights.currentText(), shown);
    // Typed again, it is the row that it has already.
    heights.setCurrentIndex(0);
    EXPECT_TRUE(typed("3.25").isEmpty());
    EXPECT_EQ(heights.count(), rows + 1);
    EXPECT_EQ(heights.currentIndex(), rows);

    // A height listed twice loses one row, and one entry of the heights every tool bar offers.
    std::vector<double>& offered = CLuDlgNoteToolbar::fontHeightList();
    const auto listed = [&] { return std::ranges::count(offered, 7.25); };
    const auto rowsOf = [&] {
        int found = 0;
        for (int row = 0; row < heights.count(); ++row)
            found += heights.itemData(row).toDouble() == 7.25 ? 1 : 0;
        return found;
    };
    toolbar.ui.heightComboBox->addValue(7.25, true);
    toolbar.ui.heightComboBox->addValue(7.25, true);
    offered.insert(offered.end(), {7.25, 7.25});
    // One call takes away one surplus row and one surplus entry of the list. With 7.25 present
    // twice in both, the first call leaves one of each and the second leaves none.
    toolbar.removeHeight(7.25);
    EXPECT_EQ(rowsOf(), 1);
    EXPECT_EQ(listed(), 1);
    toolbar.removeHeight(7.25);
    EXPECT_EQ(rowsOf(), 0);
    EXPECT_EQ(listed(), 0);
}

TEST_F(NoteToolbar, TheHeightHistoryIsTheTextOfEveryRowEachAfterASemicolon)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    // Filled as the program fills it, with the box's slots cut off.
    toolbar.disconnectSignals();
    toolbar.ui.heightComboBox->clear();
    EXPECT_EQ(QString(toolbar.heightComboHistory()), "");
    toolbar.ui.heightComboBox->addValue(0.2, true);
    toolbar.ui.heightComboBox->addValue(0.5, true);
    EXPECT_EQ(QString(toolbar.heightComboHistory()), ";0.2000;0.5000");
}

TEST_F(NoteToolbar, AStyleWithoutAHeightGivesTheNoteItsOwnHeightOrElseTheDrawingsDefault)
{
    style("Free", 0.0);
    // The rows show which source wins. A note in the drawing keeps its 4.0 although TEXTSIZE is
    // 0.3. A note that is not yet in the drawing takes TEXTSIZE, and when that is 0 it takes 0.2
    // or 2.5, according to MEASUREMENT.
    const struct {
        bool inTheDrawing;
        double textSize;
        int measurement;
        double expected;
    } rows[] = {
        {true, 0.3, 0, 4.0},
        {false, 0.3, 0, 0.3},
        {false, 0.0, 0, 0.2},
        {false, 0.0, 1, 2.5},
    };
    for (const auto& [inTheDrawing, textSize, measurement, expected] : rows) {
        // Both variables must be set before the style is chosen, because the height is worked out
        // at that moment. They are written in every round, so no row depends on the one before it.
        database()->set(OdVar::TEXTSIZE, textSize);
        database()->set(OdVar::MEASUREMENT, measurement);
        const OdDbMTextPtr mtext = odNew<OdDbMText>();
        mtext->setTextHeight(4.0);
        mtext->setWidth(60);
        mtext->setTextStyle(style("Notes"));
        if (inTheDrawing)
            database()->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(mtext);
        entity = mtext;
        tracker.reset();
        tracker = std::make_unique<CLuNoteEditorTracker>(entity, 1, OdGePlane(), false, 0);
        // Wrapped in warnings() so that a message box, should one come up, is answered at once
        // instead of blocking the test.
        warnings([this] { bar().ui.textStylecomboBox->setCurrentText("Free"); });
        EXPECT_DOUBLE_EQ(mtext->textHeight(), expected) << inTheDrawing << " " << textSize << " " << measurement;
    }
}

TEST_F(NoteToolbar, ATrueTypeFontChosenKeepsBoldAndItalicAndAShapeFontTakesThemOff)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    editor().selectAll();
    toolbar.ui.btnTextBold->click();
    toolbar.ui.btnTextItalic->click();
    CLuQtFontCombobox& fonts = *toolbar.ui.fontComboBox;
    int trueType = -1;
    // Looks for a TrueType row other than the current one. Setting a combo box to the row it
    // already shows emits no change, and the font would then not be applied at all.
    for (int row = 0; row < fonts.count() && trueType < 0; ++row) {
        if (fonts.isTtf(row) && row != fonts.currentIndex())
            trueType = row;
    }
    ASSERT_GE(trueType, 0);
    fonts.setCurrentIndex(trueType);
    const OdTtfDescriptor& kept = toolbar.workingStyle().ttfDescriptor();
    EXPECT_EQ(QString(kept.typeface()), fonts.itemText(trueType));
    EXPECT_TRUE(kept.isBold());
    EXPECT_TRUE(kept.isItalic());

    // Appends a shape font as the last row, with the final argument marking it as not TrueType.
    // Such a font has no bold or italic face, so both flags must go, and the contents name it with
    // a capital "\\F" where a TrueType font has "\\f".
    fonts.appendMappedFont("txt", {}, false);
    fonts.setCurrentIndex(fonts.count() - 1);
    const OdTtfDescriptor& shape = toolbar.workingStyle().ttfDescriptor();
    EXPECT_TRUE(toolbar.workingStyle().isShxFont());
    EXPECT_FALSE(shape.isBold());
    EXPECT_FALSE(shape.isItalic());
    EXPECT_TRUE(accepted().contains("\\Ftxt|"));
}

TEST_F(NoteToolbar, TheHeightBoxShowsTheHeightAtTheCaretWhicheverRowItIs)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    QComboBox& heights = *toolbar.ui.heightComboBox;
    ASSERT_GE(heights.count(), 2);
    const int rows = heights.count();
    // The last row and the first are tried. Before each update the box is moved to the opposite
    // end, so the right row can only come from the style passed to updateControls().
    for (const int row : {rows - 1, 0}) {
        OdGiTextStyle style = toolbar.workingStyle();
        style.setTextSize(heights.itemData(row).toDouble());
        heights.setCurrentIndex(row == 0 ? rows - 1 : 0);
        toolbar.updateControls(style);
        EXPECT_EQ(heights.currentIndex(), row);
        EXPECT_EQ(heights.count(), rows) << "a height listed is not listed again";
    }
}

TEST_F(NoteToolbar, AHeightChosenInANoteReadWithAbsoluteHeightsIsWrittenRelativeToTheNote)
{
    // The note's own height is 2.5, so the absolute 5 is read as twice that. The height chosen at
    // the caret is 10, twice the 5 before it. The written text therefore has a factor of 2 for
    // "Big" and another factor of 2 for the "x" typed after it.
    CLuDlgNoteToolbar& toolbar = open("\\H5;Big");
    editor().setMarkerPosition(0, 3, true, false, false);
    toolbar.ui.heightComboBox->setEditText("10");
    toolbar.heightChanged();
    type("x");
    // Each height is a factor of the one before it, so the note's own height still scales the whole text.
    EXPECT_EQ(accepted(), "{\\H2x;Big\\H2x;x}");
}

TEST_F(NoteToolbar, ShowsTheFormatAtTheCaret)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    OdGiTextStyle slanted = editor().getCurrentOdGiTextStyle();
    // The style holds the angle in radians and as 300 degrees. The box shows the equivalent within
    // its signed range, 300 - 360 = -60, hence the comparison with a small tolerance.
    slanted.setObliquingAngle(300.0 / 180.0 * std::numbers::pi);
    slanted.setXScale(1.5);
    slanted.setStriked(true);
    slanted.setOverlined(true);
    toolbar.updateControls(slanted);
    EXPECT_NEAR(toolbar.ui.obliqueSpinBox->value(), -60.0, 1e-9);
    EXPECT_DOUBLE_EQ(toolbar.ui.widthSpinBox->value(), 1.5);
    EXPECT_TRUE(toolbar.ui.btnTextStrikethrough->isChecked());
    EXPECT_TRUE(toolbar.ui.btnTextOverline->isChecked());
    EXPECT_FALSE(toolbar.ui.btnTextUnderline->isChecked());
    // Showing a format changes no text.
    EXPECT_FALSE(editor().isModified());
}

TEST_F(NoteToolbar, ASelectionShowsTheFormatBesideTheCaretAndTheColourOfItsStart)
{
    CLuDlgNoteToolbar& toolbar = open("\\C1;ab\\P\\H2x;cd");
    // Selected backwards up to the start of the second line: the caret's glyph there decides, not the selection's
    // start.
    editor().SetSel(1, 0, 0, 1);
    editor().m_cursor.setLine(1);
    editor().m_cursor.setGlyph(0);
    toolbar.updateControls(editor().getCurrentOdGiTextStyle());
    EXPECT_DOUBLE_EQ(toolbar.workingStyle().textSize(), 5.0);
    // The colour box shows the colour where the selection starts, whatever the tracker offers.
    toolbar.updateControls(OdCmColor::fromIndex(3));
    EXPECT_EQ(toolbar.ui.colorComboBox->getColor(), OdCmColor::fromIndex(1));
}

TEST_F(NoteToolbar, TheCaseCopyAndCutButtonsServeASelectionOnly)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    const auto buttons = {toolbar.ui.btnToUppercase, toolbar.ui.btnToLowercase, toolbar.ui.btnCopy, toolbar.ui.btnCut};
    // Goes on, off and on again, so the buttons must also come back to life after having been
    // disabled. The state changes only when updateControls() runs, which is why it follows each
    // change of the selection.
    for (const bool selected : {true, false, true}) {
        SCOPED_TRACE(selected);
        if (selected)
            editor().selectAll();
        else
            editor().clearSelection();
        toolbar.updateControls(editor().getCurrentOdGiTextStyle());
        for (const QToolButton* button : buttons)
            EXPECT_EQ(button->isEnabled(), selected) << button->objectName().toStdString();
    }
}

TEST_F(NoteToolbar, EscapeReturnAndCloseStayInTheToolbar)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    toolbar.show();
    // keyConsumed() is true when the event was both handled and accepted. An ignored key would
    // travel on to the parent window, which must not happen for Escape and Return here. The close
    // event, by contrast, has to be ignored, and the bar stays visible.
    EXPECT_TRUE(keyConsumed(toolbar.ui.btnTextBold, Qt::Key_Escape));
    EXPECT_TRUE(keyConsumed(toolbar.ui.heightComboBox, Qt::Key_Return));
    QCloseEvent close;
    QCoreApplication::sendEvent(&toolbar, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(toolbar.isVisible());
}

TEST_F(NoteToolbar, TheAcceptButtonEndsTheEditOnce)
{
    CLuDlgNoteToolbar& toolbar = open();
    type("Ok");
    toolbar.ui.closeToolButton->click();
    bool handled = false;
    OdResBufPtr result;
    // The button merely marks the input as finished; the command loop learns of it by asking
    // isInputUpdated(). The first call reports it with a normal result, and the second must say
    // no, or the edit would be ended twice.
    ASSERT_TRUE(tracker->isInputUpdated(&handled, result));
    EXPECT_EQ(result->restype(), LuResult::kNormal);
    EXPECT_FALSE(tracker->isInputUpdated(&handled, result));
    EXPECT_EQ(OdDbMText::cast(entity)->contents(), "{Ok}");
    EXPECT_FALSE(toolbar.isVisible());
}

TEST_F(NoteToolbar, AHeightTypedAndLeftWithEscapeIsAppliedByTheAccept)
{
    CLuDlgNoteToolbar& toolbar = open();
    toolbar.show();
    QComboBox* height = toolbar.ui.heightComboBox;
    height->setFocus();
    // The old height is selected so that the typed "7" replaces it instead of being added to it.
    // Escape then leaves the box with 7 in it, while the note still has 2.5 until the accept
    // button takes over the pending value.
    height->lineEdit()->selectAll();
    QKeyEvent seven(QEvent::KeyPress, Qt::Key_7, {}, "7");
    QCoreApplication::sendEvent(height, &seven);
    ASSERT_EQ(height->currentText(), "7");
    EXPECT_TRUE(keyConsumed(height, Qt::Key_Escape));
    EXPECT_DOUBLE_EQ(OdDbMText::cast(entity)->textHeight(), 2.5);

    toolbar.ui.closeToolButton->click();
    EXPECT_DOUBLE_EQ(OdDbMText::cast(entity)->textHeight(), 7.0);
}

TEST_F(NoteToolbar, AHeightTakenWithReturnIsNotGivenAgainByTheAcceptToWhatIsSelectedThen)
{
    CLuDlgNoteToolbar& toolbar = open("Hi there");
    // Selects the first two glyphs, "Hi", and gives them 5 with Return. Nothing is pending after
    // that, so the accept must not apply the box once more to the wider selection made below.
    editor().SetSel(0, 0, 2, 0);
    toolbar.updateControls(editor().getCurrentOdGiTextStyle());
    QComboBox* height = toolbar.ui.heightComboBox;
    height->lineEdit()->selectAll();
    QKeyEvent five(QEvent::KeyPress, Qt::Key_5, {}, "5");
    QCoreApplication::sendEvent(height, &five);
    EXPECT_TRUE(keyConsumed(height, Qt::Key_Return));
    // A selection of both heights shows one of them in the box; accepting leaves each as it is.
    editor().SetSel(0, 0, 5, 0);
    toolbar.updateControls(editor().getCurrentOdGiTextStyle());
    EXPECT_TRUE(warnings([&] { toolbar.ui.closeToolButton->click(); }).isEmpty());
    // The factors chain: "Hi" is 2 x 2.5 = 5, and " there" is 0.5 x 5, which is the note's 2.5
    // again. Had the accept applied the shown height, the whole of the selected part would have
    // the same factor.
    EXPECT_EQ(QString(OdDbMText::cast(entity)->contents()), "{\\H2x;Hi\\H0.5x; there}");
}

TEST_F(NoteToolbar, ADoubleClickInAValueFieldSelectsItsWholeText)
{
    CLuDlgNoteToolbar& toolbar = open();
    toolbar.show();
    for (QLineEdit* field : {toolbar.ui.heightComboBox->lineEdit(), toolbar.ui.widthSpinBox->findChild<QLineEdit*>()}) {
        ASSERT_NE(field, nullptr);
        // Starting without a selection proves that the double click made it. The last check keeps
        // the comparison from passing on two empty texts.
        field->deselect();
        QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, {});
        EXPECT_TRUE(QCoreApplication::sendEvent(field, &press) && press.isAccepted());
        EXPECT_EQ(field->selectedText(), field->text());
        EXPECT_FALSE(field->text().isEmpty());
    }
}

TEST_F(NoteToolbar, ParagraphSpacingAndAlignmentChangeTheCaretsParagraph)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    // Adding the space gives 3.75, one and a half times the text height of 2.5. The same slot adds
    // and removes, depending on whether the paragraph has a space already, and the menu entry is
    // renamed to say what the next call will do.
    toolbar.clicked_AddRemoveSpaceBefore();
    EXPECT_DOUBLE_EQ(editor().lineAt(0)->spaceBefore(), 3.75);
    QMenu* spacing = toolbar.ui.btnLineSpacing->menu();
    // The two spacing entries are the last of the menu, the one for the space before being second
    // from the end. An entry appended to the menu would shift this index.
    EXPECT_EQ(spacing->actions()[spacing->actions().size() - 2]->text(), "Remove Space Before Paragraph");
    toolbar.clicked_AddRemoveSpaceBefore();
    EXPECT_DOUBLE_EQ(editor().lineAt(0)->spaceBefore(), 0.0);
    EXPECT_EQ(spacing->actions()[spacing->actions().size() - 2]->text(), "Add Space Before Paragraph");

    // The space after works the same way with the last entry.
    toolbar.clicked_AddRemoveSpaceAfter();
    EXPECT_DOUBLE_EQ(editor().lineAt(0)->spaceAfter(), 3.75);
    EXPECT_EQ(spacing->actions().last()->text(), "Remove Space After Paragraph");
    toolbar.clicked_AddRemoveSpaceAfter();
    EXPECT_DOUBLE_EQ(editor().lineAt(0)->spaceAfter(), 0.0);
    EXPECT_EQ(spacing->actions().last()->text(), "Add Space After Paragraph");

    toolbar.clicked_multipleLineSpace2_0();
    QStringList checked;
    for (const QAction* action : spacing->actions()) {
        if (action->isChecked())
            checked.append(action->text());
    }
    EXPECT_EQ(checked, QStringList{"2.0"});
    toolbar.clicked_alignRight();
    // Only the line spacing of 2 and the right alignment are written. The spaces before and after
    // were taken back to 0 and must leave no trace in the paragraph code.
    EXPECT_EQ(accepted(), "{\\pxsm2,qr;Hi}");
}

TEST_F(NoteToolbar, NumberedListGetsATabStopAndChoosingItAgainChangesNothing)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    editor().setMarkerPosition(0, 1, true, false, false);
    toolbar.clicked_numbered();
    ASSERT_EQ(editor().lineAt(0)->m_listType, CLuNoteLine::kNumbered);
    ASSERT_EQ(editor().lineAt(0)->tabPositions().size(), 1);
    // The stop stands at three text heights, 3 x 2.5 = 7.5. The new label is one glyph in front of
    // the text, so the caret goes from 1 to 2 and still precedes the "i".
    EXPECT_DOUBLE_EQ(editor().lineAt(0)->tabPositions()[0].position, 7.5);
    EXPECT_EQ(editor().lineAt(0)->tabPositions()[0].kind, CLuTabulation::kLeft);
    // Still in front of the "i".
    EXPECT_EQ(editor().m_cursor.glyph(), 2);
    const int glyphs = editor().lineAt(0)->glyphCount();

    // Choosing the kind that the paragraph already has must not add a second label or a second tab
    // stop, so the glyph count, the caret and the stops are compared with the values from before.
    toolbar.clicked_numbered();
    EXPECT_EQ(editor().lineAt(0)->glyphCount(), glyphs);
    EXPECT_EQ(editor().m_cursor.glyph(), 2);
    EXPECT_EQ(editor().lineAt(0)->tabPositions().size(), 1);
    EXPECT_TRUE(toolbar.numbered());
}

TEST_F(NoteToolbar, AListShiftsTheSelectionByItsPrefixAndOffShiftsItBack)
{
    struct Selection {
        int startGlyph, startLine, endGlyph, endLine;
        bool operator==(const Selection&) const = default;
    };
    const auto selection = [this] {
        Selection now{};
        editor().GetSel(now.startGlyph, now.startLine, now.endGlyph, now.endLine);
        return now;
    };
    // Each row gives the selection before, after numbering, and after the list is turned off. The
    // label counts as one glyph, so an end moves by 1 on a line that gets one: glyphs 1 to 3
    // become 2 to 4 and return to 1 to 3.
    const struct {
        const char* contents;
        Selection given, listed, off;
    } rows[] = {
        // Within one line both ends move past the new prefix, and come back.
        {"abc def", {1, 0, 3, 0}, {2, 0, 4, 0}, {1, 0, 3, 0}},
        {"abc def", {0, 0, 2, 0}, {1, 0, 3, 0}, {0, 0, 2, 0}},
        {"abc\\Pdef", {1, 0, 4, 0}, {2, 0, 5, 0}, {1, 0, 4, 0}},
        // Over two paragraphs both take a prefix, so both ends move, and come back.
        {"abc\\Pdef", {1, 0, 2, 1}, {2, 0, 3, 1}, {1, 0, 2, 1}},
    };
    for (const auto& row : rows) {
        CLuDlgNoteToolbar& toolbar = open(row.contents);
        const Selection given = row.given;
        editor().SetSel(given.startGlyph, given.startLine, given.endGlyph, given.endLine);
        toolbar.clicked_numbered();
        EXPECT_TRUE(selection() == row.listed) << row.contents << " from " << given.startGlyph;
        toolbar.updateOff();
        EXPECT_TRUE(selection() == row.off) << row.contents << " from " << given.startGlyph;
    }
    // A first paragraph that was a list already keeps its label where it was: only the end moves.
    CLuDlgNoteToolbar& mixed = open("\\pxi-3,l3,t3;1.\tabc\\P\\pi0,l0,t0;def");
    editor().setMarkerPosition(1, 1, true, false, false);
    editor().SetSel(2, 0, 2, 1);
    mixed.clicked_bulleted();
    ASSERT_EQ(editor().lineAt(1)->m_listType, CLuNoteLine::kBulleted);
    EXPECT_TRUE(selection() == (Selection{2, 0, 3, 1}));
}

TEST_F(NoteToolbar, TheListMenuChecksTheKindItLeavesTheParagraphIn)
{
    const struct {
        const char* entry;
        const char* checked;
    } rows[] = {
        {"Off", "Off"}, {"Numbered", "Numbered"}, {"Numbered", "Numbered"}, {"Uppercase", "Uppercase"}, {"Off", "Off"}};
    CLuDlgNoteToolbar& toolbar = open("abc");
    QMenu* menu = toolbar.ui.btnNumberedList->menu();
    ASSERT_NE(menu, nullptr);
    for (const auto& [entry, checked] : rows) {
        for (QAction* action : menu->actions()) {
            if (action->text() == entry)
                action->trigger();
        }
        QStringList marked;
        for (const QAction* action : menu->actions()) {
            if (action->isChecked())
                marked.append(action->text());
        }
        EXPECT_EQ(marked, QStringList{checked}) << entry;
    }
}

TEST_F(NoteToolbar, OffWithoutAListLeavesTheCaretAndTheNoteAlone)
{
    CLuDlgNoteToolbar& toolbar = open("abc def");
    editor().clearSelection();
    editor().setMarkerPosition(0, 2, true, false, false);
    // With no list to end, the command must return without touching the text. A recorded but empty
    // step would show up as a modification and as an undo that does nothing.
    toolbar.updateOff();
    EXPECT_EQ(editor().m_cursor.glyph(), 2);
    EXPECT_FALSE(editor().isModified());
    EXPECT_FALSE(editor().hasUndo());
}

TEST_F(NoteToolbar, AToolbarOpenedOnAListTakesItOff)
{
    // The list commands read the caret's paragraph, not what the menu last showed.
    open("\\pxi-3,l3,t3;1.\tHi");
    // The kind is recognised from the label when the contents are read. updateOff() is then called
    // on the new bar with no refresh of the menu in between, so it has to look at the paragraph
    // itself.
    ASSERT_EQ(editor().lineAt(0)->m_listType, CLuNoteLine::kNumbered);
    bar().updateOff();
    EXPECT_EQ(editor().lineAt(0)->m_listType, CLuNoteLine::kNoList);
    // The prefix goes; the paragraph's indents stay.
    EXPECT_EQ(accepted(), "{\\pxi-3,l3,t3;Hi}");
}

TEST_F(NoteToolbar, TheFirstLineOfTheCaretsParagraphDecidesItsListKind)
{
    // A plain paragraph, then a numbered one that wraps onto further lines of the editor.
    CLuDlgNoteToolbar& toolbar =
        open("Plain\\P\\pxi-3,l3,t3;1.\tA numbered paragraph long enough to wrap onto more lines");
    // More than two editor lines for two paragraphs means that the numbered one has wrapped. The
    // last line is then a continuation without a label, and its list kind has to be looked up on
    // the first line of its paragraph.
    ASSERT_GT(editor().lineCount(), 2);
    ASSERT_EQ(editor().lineAt(1)->m_listType, CLuNoteLine::kNumbered);
    const int last = editor().lineCount() - 1;
    editor().setMarkerPosition(last, 1, true, false, false);
    toolbar.refreshBulletMenu();
    EXPECT_TRUE(toolbar.numbered());
    // Index 5 is the "Numbered" entry and index 0 is "Off", counted over the whole menu.
    EXPECT_TRUE(toolbar.ui.btnNumberedList->menu()->actions()[5]->isChecked());

    editor().setMarkerPosition(0, 1, true, false, false);
    toolbar.refreshBulletMenu();
    EXPECT_TRUE(toolbar.bolletMenuOff());
    EXPECT_TRUE(toolbar.ui.btnNumberedList->menu()->actions()[0]->isChecked());
}

TEST_F(NoteToolbar, AnotherListKindLeavesTheListLinesAboveTheCaretAlone)
{
    CLuDlgNoteToolbar& toolbar = open("\\pxi-3,l3,t3;1.\tOne\\P2.\tTwo\\P3.\tThree");
    ASSERT_EQ(editor().lineCount(), 3);
    editor().setMarkerPosition(1, 2, true, false, false);
    toolbar.clicked_bulleted();
    EXPECT_EQ(editor().lineAt(0)->m_listType, CLuNoteLine::kNumbered);
    EXPECT_EQ(editor().lineAt(1)->m_listType, CLuNoteLine::kBulleted);
    EXPECT_EQ(editor().lineAt(2)->m_listType, CLuNoteLine::kBulleted);
}

// A paragraph made a bulleted list shows a bullet, also where it was a numbered or lettered list before; and so do
// the later lines of that kind that the change carries along, past the plain paragraphs between them.
TEST_F(NoteToolbar, AListTurnedToBulletsShowsBulletsOnEveryLineItCarriesAlong)
{
    // One call of arg() replaces both places of "%1", so the first and the last paragraph get the
    // same label and count as the same kind of list. The plain paragraph between them resets its
    // indents and carries no label.
    for (const char* label : {"1.", "a.", "A."}) {
        CLuDlgNoteToolbar& toolbar =
            open(QString("\\pxi-3,l3,t3;%1\tOne\\P\\pi0,l0,t0;Plain\\P\\pxi-3,l3,t3;%1\tTwo").arg(QString(label)));
        ASSERT_EQ(editor().lineCount(), 3);
        editor().setMarkerPosition(0, 2, true, false, false);
        toolbar.clicked_bulleted();
        for (const int line : {0, 2}) {
            EXPECT_EQ(editor().lineAt(line)->m_listType, CLuNoteLine::kBulleted) << label << " " << line;
            EXPECT_EQ(editor().lineAt(line)->glyphAt(0)->textString(), "\\U+2022\t") << label << " " << line;
        }
        const QString written = accepted();
        // Two bullets and none of the old labels in the written text show that the labels were
        // replaced, not just the kind noted on the lines.
        EXPECT_EQ(written.count("\\U+2022\t"), 2) << written.toStdString();
        EXPECT_FALSE(written.contains(QString(label) + "\t")) << written.toStdString();
    }
}

// The tool bar carries a change of list kind on to the paragraphs after the caret's; Undo and Redo carry it the same
// way, back and forth.
TEST_F(NoteToolbar, UndoAndRedoCarryAnotherListKindOnToTheParagraphsAfterTheCaret)
{
    // A list of another kind below is not carried along.
    CLuDlgNoteToolbar& toolbar = open("\\pxi-3,l3,t3;1.\tOne\\P2.\tTwo\\P3.\tThree\\Pa.\tFour");
    ASSERT_EQ(editor().lineCount(), 4);
    // Reads the list kind of each editor line. No paragraph here is long enough to wrap, as the
    // count of 4 above confirms, so an index is also the number of a paragraph.
    const auto kinds = [this] {
        std::vector<int> each;
        for (int line = 0; line < editor().lineCount(); ++line)
            each.push_back(editor().lineAt(line)->m_listType);
        return each;
    };
    // Held as int, so that the braces below deduce a vector of int, which is the type that kinds()
    // returns and the comparison needs.
    constexpr int kNumbered = CLuNoteLine::kNumbered;
    constexpr int kBulleted = CLuNoteLine::kBulleted;
    constexpr int kLettered = CLuNoteLine::kLowerLetters;
    ASSERT_EQ(kinds(), (std::vector{kNumbered, kNumbered, kNumbered, kLettered}));
    // From the second paragraph the change reaches the third, which is of the same kind, and stops
    // short of the lettered fourth. Undo has to restore both changed paragraphs in one click, and
    // redo has to change both again.
    editor().setMarkerPosition(1, 2, true, false, false);
    toolbar.clicked_bulleted();
    ASSERT_EQ(kinds(), (std::vector{kNumbered, kBulleted, kBulleted, kLettered}));

    toolbar.ui.btnUndo->click();
    EXPECT_EQ(kinds(), (std::vector{kNumbered, kNumbered, kNumbered, kLettered}));
    toolbar.ui.btnRedo->click();
    EXPECT_EQ(kinds(), (std::vector{kNumbered, kBulleted, kBulleted, kLettered}));
}

// A list typed further down counts from its own label. Carried to another kind and back by Undo, it keeps counting so,
// and does not run on from the list above it.
TEST_F(NoteToolbar, UndoGivesAListCarriedAwayItsOwnCountBack)
{
    CLuDlgNoteToolbar& toolbar = open("\\pxi-3,l3,t3;1.\tOne\\PTwo\\P");
    ASSERT_EQ(editor().lineCount(), 3);
    editor().setMarkerPosition(2, 0, true, false, false);
    type("1.");
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, {}, "\t");
    editor().keyPressEvent(&tab);
    type("Three");
    const auto shown = [this] {
        std::vector<std::string> prefixes;
        for (int line = 0; line < editor().lineCount(); ++line) {
            const CLuNoteLine& each = *editor().lineAt(line);
            // Gives the label as shown, or "-" for a line outside a list. The typed list must read
            // "1." both before the change and after the undo; "2." would mean that it was counted
            // on from the first list.
            prefixes.push_back(each.m_listType == CLuNoteLine::kNoList ? "-" : each.glyphAt(0)->m_text.toStdString());
        }
        return prefixes;
    };
    const std::vector<std::string> typed = shown();
    ASSERT_EQ(typed, (std::vector<std::string>{"1.\t", "-", "1.\t"}));

    editor().setMarkerPosition(0, 2, true, false, false);
    toolbar.clicked_bulleted();
    ASSERT_EQ(editor().lineAt(2)->m_listType, CLuNoteLine::kBulleted);
    toolbar.ui.btnUndo->click();
    EXPECT_EQ(shown(), typed);
}

TEST_F(NoteToolbar, ASelectionOfMixedAlignmentsChecksNoAlignment)
{
    CLuDlgNoteToolbar& toolbar = open("\\pqr;One\\P\\pql;Two\\P\\pql;Three");
    ASSERT_EQ(editor().lineCount(), 3);
    const auto checked = [&toolbar] {
        QStringList texts;
        for (const QAction* action : toolbar.ui.btnParaAlignment->menu()->actions())
            if (action->isChecked())
                texts.append(action->text());
        return texts;
    };
    // Covers the right-aligned first paragraph and the left-aligned second, so no entry fits both.
    // The selection after it spans the second and third, which are both left-aligned, and "Left"
    // is checked again.
    editor().SetSel(0, 0, 3, 1);
    toolbar.updateAlignmentButtons();
    EXPECT_TRUE(checked().isEmpty());
    editor().SetSel(0, 1, 5, 2);
    toolbar.updateAlignmentButtons();
    EXPECT_EQ(checked(), QStringList{"Left"});
}

TEST_F(NoteToolbar, AnAnnotativeStyleWithoutAHeightKeepsTheHeightOfANoteInTheDrawing)
{
    using Context = CLuObjectAnnotationContext;
    Context::SetAnnotative(style("Scaled", 2.5), true, true);
    Context::SetAnnotative(style("Free", 0.0), true, true);
    // At 1:50 an annotative style of 2.5 is 2.5 x 50 = 125 high in the drawing, which is the
    // height the note is given. The scale must be current before the styles are applied to it.
    database()->setCannoscale(Context::GetByName(database(), "1:50"));
    const OdDbMTextPtr mtext = odNew<OdDbMText>();
    mtext->setTextHeight(125.0);
    mtext->setWidth(600);
    mtext->setContents("Hi");
    mtext->setTextStyle(style("Scaled"));
    database()->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(mtext);
    entity = mtext;
    tracker = std::make_unique<CLuNoteEditorTracker>(entity, 1, OdGePlane(), false, 0);
    editor().selectAll();

    // The note's height is a height in the drawing already: it is not divided by the scale again.
    warnings([this] { bar().ui.textStylecomboBox->setCurrentText("Free"); });
    EXPECT_DOUBLE_EQ(mtext->textHeight(), 125.0);
    // A style's own height is.
    warnings([this] { bar().ui.textStylecomboBox->setCurrentText("Scaled"); });
    EXPECT_DOUBLE_EQ(mtext->textHeight(), 125.0);
}

TEST_F(NoteToolbar, TheStackButtonUnstacksOnlyASelectionOfOneStack)
{
    CLuDlgNoteToolbar& toolbar = open("x\\S1/2;ab");
    // The stacked fraction is one glyph, so the line holds "x", the stack, "a" and "b". The
    // selections below use these positions.
    ASSERT_EQ(editor().lineAt(0)->glyphCount(), 4);
    ASSERT_TRUE(editor().lineAt(0)->glyphAt(1)->glyphType() & CLuNoteGlyph::kStack);
    struct Case {
        int start;
        int end;
        bool checked;
        bool enabled;
    };
    // Exactly the stack gives a checked and enabled button, which then unstacks. The stack
    // together with the "x" gives neither. Plain letters leave the button enabled but unchecked.
    for (const Case& each : {Case{1, 2, true, true}, Case{0, 2, false, false}, Case{2, 4, false, true}}) {
        editor().SetSel(each.start, 0, each.end, 0);
        toolbar.updateControls(editor().getCurrentOdGiTextStyle());
        EXPECT_EQ(toolbar.ui.btnStack->isChecked(), each.checked) << each.start << "-" << each.end;
        EXPECT_EQ(toolbar.ui.btnStack->isEnabled(), each.enabled) << each.start << "-" << each.end;
    }
    editor().SetSel(1, 0, 2, 0);
    toolbar.updateControls(editor().getCurrentOdGiTextStyle());
    toolbar.ui.btnStack->click();
    EXPECT_FALSE(editor().lineAt(0)->glyphAt(1)->glyphType() & CLuNoteGlyph::kStack);
    EXPECT_FALSE(accepted().contains("\\S"));
}

TEST_F(NoteToolbar, InACellAFractionThatWrappingBrokeShowsTheStackButtonCheckedButOff)
{
    // In a cell, the selection runs over the first two editor lines. A typed "1/2" in the one
    // wrapped paragraph checks the button. No fraction, a fraction that is stacked already, or a
    // paragraph break in between leaves it unchecked. It is disabled in all four rows.
    const struct {
        const char* contents;
        bool checked;
    } rows[] = {
        {"aaaa bbbb cccc dddd eeee ffff gggg 1/2 hhhh iiii jjjj kkkk llll mmmm nnnn oooo", true},
        {"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo", false},
        {"aaaa bbbb cccc dddd eeee ffff gggg \\S1/2; hhhh iiii jjjj kkkk llll mmmm nnnn oooo", false},
        // Over two paragraphs the selection is no one typed line.
        {"aaaa 1/2\\Pbbbb", false},
    };
    for (const auto& row : rows) {
        CLuDlgNoteToolbar& toolbar = open(row.contents);
        ASSERT_GE(editor().lineCount(), 2) << row.contents;
        // The mode is switched on the open editor, since the fixture opens a plain note. It has to
        // be set before updateControls(), which reads it when it decides about the button.
        editor().m_mode = CLuNoteEditor::kTableCell;
        editor().SetSel(0, 0, editor().lineAt(1)->glyphCount(), 1);
        toolbar.updateControls(editor().getCurrentOdGiTextStyle());
        EXPECT_EQ(toolbar.ui.btnStack->isChecked(), row.checked) << row.contents;
        EXPECT_FALSE(toolbar.ui.btnStack->isEnabled()) << row.contents;
    }
    // A note's own lines never show it.
    CLuDlgNoteToolbar& toolbar = open(rows[0].contents);
    // The same text and selection as in the first row, this time with the mode left as a note's,
    // so the difference in the result comes from the mode alone.
    editor().SetSel(0, 0, editor().lineAt(1)->glyphCount(), 1);
    toolbar.updateControls(editor().getCurrentOdGiTextStyle());
    EXPECT_FALSE(toolbar.ui.btnStack->isChecked());
}

TEST_F(NoteToolbar, TheSymbolMenuInsertsItsCharacters)
{
    CLuDlgNoteToolbar& toolbar = open();
    QMenu* symbols = toolbar.ui.btnSpecialChars->menu();
    // The positions used below count the separators too: 13 entries and 3 separators. Inserting an
    // entry or a separator shifts the later ones, which is why the texts at some positions are
    // checked first.
    const QList<QAction*> actions = symbols->actions();
    EXPECT_EQ(std::ranges::count_if(actions, [](QAction* action) { return action->isSeparator(); }), 3);
    EXPECT_EQ(std::ranges::count_if(actions, [](QAction* action) { return !action->isSeparator(); }), 13);
    EXPECT_EQ(actions[0]->text(), "Degrees\t%%d");
    EXPECT_EQ(actions[4]->text(), "Almost equal\t\\U+2248");
    actions[0]->trigger();
    actions[8]->trigger();
    ASSERT_EQ(actions[13]->text(), "Non-breaking space");
    actions[13]->trigger();
    EXPECT_EQ(editor().lineAt(0)->glyphAt(2)->textString(), QString(QChar(0x00A0)));
    // The degree sign and the ohm sign are written as characters. The non-breaking space is a
    // character in the editor's glyph but is written as the code "\\~".
    EXPECT_EQ(accepted(), QString("{%1%2\\~}").arg(QChar(0x00B0), QChar(0x2126))) << "the space written as its code";
}

TEST_F(NoteToolbar, ASymbolThatAShapeFontLacksIsTypedInATrueTypeFont)
{
    // The last argument leaves the note in the drawing's standard style, whose shape font has no
    // ohm sign.
    CLuDlgNoteToolbar& toolbar = open("ab", 1, false);
    ASSERT_TRUE(toolbar.workingStyle().isShxFont());
    const OdGiTextStyle before = editor().getCurrentOdGiTextStyle();
    const QList<QAction*> actions = toolbar.ui.btnSpecialChars->menu()->actions();
    // The ohm sign goes in with a TrueType font for that one glyph. The current style must be the
    // old one afterwards, or the "x" typed next would be in the fallback font as well.
    actions[8]->trigger();
    EXPECT_EQ(editor().lineAt(0)->glyphAt(0)->textString(), QString(QChar(0x2126)));
    EXPECT_FALSE(editor().lineAt(0)->glyphAt(0)->giTextStyle().isShxFont());
    // What is typed next is in the note's own font again.
    EXPECT_EQ(editor().getCurrentOdGiTextStyle(), before);
    type("x");
    EXPECT_TRUE(editor().lineAt(0)->glyphAt(1)->giTextStyle().isShxFont());
    // A symbol that the shape font has stays in it.
    actions[0]->trigger();
    EXPECT_EQ(editor().lineAt(0)->glyphAt(2)->textString(), QString(QChar(0x00B0)));
    EXPECT_TRUE(editor().lineAt(0)->glyphAt(2)->giTextStyle().isShxFont());
    // Replacing a selection, the symbol still falls back.
    editor().selectAll();
    actions[8]->trigger();
    ASSERT_EQ(editor().lineAt(0)->glyphCount(), 1);
    EXPECT_FALSE(editor().lineAt(0)->glyphAt(0)->giTextStyle().isShxFont());
    // The fallback reaches the contents as a lower-case "\\f" code. The whole text had been
    // replaced by the symbol, so this is the font of its one glyph.
    EXPECT_TRUE(accepted().contains("\\fTIMES NEW ROMAN"));
}

TEST_F(NoteToolbar, AStyleForPartOfTheTextIsAskedAboutAndGivenToTheWholeNote)
{
    const OdDbObjectId other = style("Other", 3.0);
    // Cancel leaves both style and height. OK and Yes apply the style to the whole note, with its
    // own height of 3 in place of 2.5.
    const struct {
        int answer;
        bool applied;
    } answers[] = {{QMessageBox::Cancel, false}, {QMessageBox::Ok, true}, {LuMessageAnswer::kYes, true}};
    for (const auto& [answer, applied] : answers) {
        CLuDlgNoteToolbar& toolbar = open("Hi");
        QString asked;
        // The loop variable is copied into the lambda under its own name, since a structured
        // binding could not be captured directly before C++20. The responder has to exist before
        // the row is chosen, because the question comes up during that call and blocks until it is
        // answered.
        const CLuModalResponder responder([&, answer = answer](QDialog& dialog) {
            asked = qobject_cast<QMessageBox*>(&dialog)->text();
            dialog.done(answer);
        });
        toolbar.ui.textStylecomboBox->setCurrentIndex(toolbar.ui.textStylecomboBox->findText("Other"));
        EXPECT_EQ(asked, "TextStyle cannot be applied to selected text. Click OK to apply TextStyle to Note.");
        const OdDbMTextPtr note = OdDbMText::cast(entity);
        EXPECT_EQ(note->textStyle() == other, applied) << answer;
        EXPECT_DOUBLE_EQ(note->textHeight(), applied ? 3.0 : 2.5);
        // The box always shows the style that the note has.
        EXPECT_EQ(toolbar.ui.textStylecomboBox->currentText(), applied ? "Other" : "Notes");
    }
}

TEST_F(NoteToolbar, AnEmptyNoteTakesAStyleWithoutAQuestion)
{
    const OdDbObjectId other = style("Other", 0.0);
    CLuDlgNoteToolbar& toolbar = open();
    const QStringList asked = warnings(
        [&] { toolbar.ui.textStylecomboBox->setCurrentIndex(toolbar.ui.textStylecomboBox->findText("Other")); });
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(OdDbMText::cast(entity)->textStyle(), other);
    // The style brings no height of its own, so the note must get one from elsewhere. A height of
    // 0 would leave the text without a size.
    EXPECT_GT(OdDbMText::cast(entity)->textHeight(), 0.0);
}

TEST_F(NoteToolbar, ANewHeightOfTheWholeNoteSetsTheTabStopOfANewList)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    editor().selectAll();
    toolbar.ui.heightComboBox->setEditText("4");
    toolbar.heightChanged();
    editor().clearSelection();
    toolbar.clicked_numbered();
    ASSERT_EQ(editor().lineAt(0)->tabPositions().size(), 1);
    // Three times the new height, 3 x 4 = 12. A stop at 7.5 would mean that the list still used
    // the height with which the note was opened.
    EXPECT_DOUBLE_EQ(editor().lineAt(0)->tabPositions()[0].position, 12.0);
    EXPECT_DOUBLE_EQ(OdDbMText::cast(entity)->textHeight(), 4.0);
}

TEST_F(NoteToolbar, AShapeFontIsShownByTheFontThatStandsInForIt)
{
    CLuDlgNoteToolbar& toolbar = open("ab", 1, false);
    ASSERT_TRUE(toolbar.workingStyle().isShxFont());
    EXPECT_FALSE(toolbar.ui.fontComboBox->currentText().isEmpty());
    EXPECT_FALSE(toolbar.ui.btnTextBold->isEnabled());
    EXPECT_FALSE(toolbar.ui.btnTextItalic->isEnabled());
    // The disabled buttons say why, and the keys that stand for them change nothing.
    const std::string shown = toolbar.ui.fontComboBox->currentText().toStdString();
    EXPECT_THAT(toolbar.ui.btnTextBold->toolTip().toStdString(),
                testing::AllOf(testing::StartsWith("Bold: not available. "), testing::HasSubstr(shown),
                               testing::EndsWith("shape font, which has no bold face.")));
    EXPECT_THAT(toolbar.ui.btnTextItalic->toolTip().toStdString(),
                testing::AllOf(testing::StartsWith("Italic: not available. "),
                               testing::EndsWith("shape font, which has no italic face.")));
    editor().selectAll();
    // Each key shows its button's reason where the button is.
    tracker->executeShortcut(QKeySequence("Ctrl+B"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), toolbar.ui.btnTextBold->toolTip());
    tracker->executeShortcut(QKeySequence("Ctrl+I"));
    EXPECT_EQ(QToolTip::text(), toolbar.ui.btnTextItalic->toolTip());
    // The tip is shared by the whole application, so it is taken down before the test goes on.
    QToolTip::hideText();

    EXPECT_EQ(accepted(), "{ab}") << "the keys changed nothing";

    // A TrueType font takes both, and the tips are the buttons' names.
    CLuDlgNoteToolbar& trueType = open("ab");
    EXPECT_TRUE(trueType.ui.btnTextBold->isEnabled());
    EXPECT_EQ(trueType.ui.btnTextBold->toolTip(), "Bold");
    EXPECT_EQ(trueType.ui.btnTextItalic->toolTip(), "Italic");
}

TEST_F(NoteToolbar, TheJustificationMenuSetsTheAttachmentAsOneStepOfUndo)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    // Nine entries, one for each attachment. A new note starts with the first, top left, and index
    // 4 is the one in the middle. The entity receives the attachment when accepted() closes the
    // tracker; until then it is a value of the editor.
    const QList<QAction*> attachments = toolbar.ui.btnAlignment->menu()->actions();
    ASSERT_EQ(attachments.size(), 9);
    EXPECT_TRUE(attachments[0]->isChecked());
    attachments[4]->trigger();
    EXPECT_TRUE(attachments[4]->isChecked());
    EXPECT_FALSE(attachments[0]->isChecked());
    accepted();
    EXPECT_EQ(OdDbMText::cast(entity)->attachment(), OdDbMText::kMiddleCenter);

    toolbar.ui.btnUndo->click();
    EXPECT_EQ(editor().m_attachment, CLuNoteEditor::kTopLeft);
    EXPECT_TRUE(attachments[0]->isChecked());
    // An attachment that is none of the nine shows the first.
    for (const int unknown : {0, 10}) {
        editor().m_attachment = unknown;
        // The mark is put on the middle entry first, so that refreshAlignmentMenu() has to move it
        // to the first one. Without this, the first entry could still be checked from the undo
        // above.
        attachments[4]->setChecked(true);
        toolbar.refreshAlignmentMenu();
        EXPECT_TRUE(attachments[0]->isChecked()) << unknown;
        EXPECT_FALSE(attachments[4]->isChecked()) << unknown;
    }
}

TEST(NoteSelectionColour, IsReadFromThePickersText)
{
    const OdCmColor current = OdCmEntityColor(1, 2, 3);
    // Three numbers are read as red, green and blue, a single number as a colour index, and the
    // two names in either case. A text such as "10,20" is no colour and gives back the current
    // one.
    const struct {
        const char* text;
        OdCmColor expected;
    } rows[] = {
        {"255,0,0", OdCmEntityColor(255, 0, 0)},
        {"7", OdCmColor::fromIndex(7)},
        {"bylayer", OdCmEntityColor(OdCmEntityColor::kByLayer)},
        {"ByBlock", OdCmEntityColor(OdCmEntityColor::kByBlock)},
        // Neither three numbers nor an index.
        {"10,20", current},
        {"1,2", OdCmColor::fromIndex(0)},
    };
    for (const auto& [text, expected] : rows)
        EXPECT_EQ(CLuNoteEditorTracker::selectionColorFromText(text, current), expected) << text;
}

TEST_F(NoteToolbar, TheCharacterSetsAreThoseOfTheirScripts)
{
    // The numbers are the character set values of the Windows font API, which the font descriptors
    // carry. The editor reports the set it has taken, and a glyph of the selection must have it as
    // well.
    const std::pair<void (CLuNoteEditorTracker::*)(), int> rows[] = {
        {&CLuNoteEditorTracker::onHebrew, 177},        {&CLuNoteEditorTracker::onArabic, 178},
        {&CLuNoteEditorTracker::onCentralEurope, 238}, {&CLuNoteEditorTracker::onCyrille, 204},
        {&CLuNoteEditorTracker::onWestern, 0},
    };
    open("ab");
    editor().selectAll();
    for (const auto& [slot, charset] : rows) {
        ((*tracker).*slot)();
        EXPECT_EQ(editor().updateCharset(), charset);
        EXPECT_EQ(editor().lineAt(0)->glyphAt(1)->giTextStyle().ttfDescriptor().charSet(), charset);
    }
}

/// While the mouse drags a selection out, each drawing of it hides the caret and shows on the tool bar what it
/// holds; not when the selection was made otherwise, nor while the user works in one of the tool bar's controls.
TEST_F(NoteToolbar, DraggingASelectionOutShowsItOnTheToolbarUnlessAControlOfItIsInUse)
{
    struct Case {
        const char* what;
        bool dragged;
        bool controlsFocussed;
        bool shown;
    };
    // The state is set directly instead of being produced with mouse events, to separate the two
    // conditions. Just the drag without a control in use hides the caret. The selection itself is
    // drawn in each of the three cases, as the single recorded polygon shows.
    for (const Case& row : {Case{"dragged", true, false, true}, Case{"made otherwise", false, false, false},
                            Case{"a control in use", true, true, false}}) {
        open("abc def");
        editor().SetSel(0, 0, 3, 0);
        editor().getMarker()->m_hiddenBySelection = false;
        editor().m_mouseSelecting = row.dragged;
        bar().setToolbarControlsFocussed(row.controlsFocussed);
        RecordingDraw draw;
        editor().drawSelection(&draw, 0, 0, 3, 0);
        EXPECT_EQ(draw.polygons.size(), 1u) << row.what;
        EXPECT_EQ(editor().getMarker()->m_hiddenBySelection, row.shown) << row.what;
    }
}

TEST_F(NoteToolbar, ASuggestionReplacesTheReportedWord)
{
    open("helo world");
    // Fills in by hand what a spelling check would have left: the word, its line, and its range of
    // glyphs. The end lies one past the last letter, so 0 to 4 covers the four letters of "helo".
    editor().m_spellWord = "helo";
    editor().m_spellLine = 0;
    editor().m_spellFirstGlyph = 0;
    editor().m_spellEndGlyph = 4;
    editor().m_misspeltWords["helo"] = {};
    // Ignoring the word clears its flag but keeps the entry and the reported range, so the
    // suggestion afterwards still knows which glyphs to replace.
    tracker->slot_IgnoreAll();
    EXPECT_FALSE(editor().m_misspeltWords["helo"].flagged);
    tracker->slot_suggestion("hello");
    EXPECT_EQ(accepted(), "{hello world}");
}

TEST_F(NoteToolbar, InATableCellASuggestionReplacesTheReportedWordNotAnEarlierOne)
{
    open("ab helo x");
    // A cell's word may run on over the lines below, so its end is sought again; an earlier word on the line must
    // not end that search.
    editor().m_mode = CLuNoteEditor::kTableCell;
    editor().m_spellWord = "helo";
    editor().m_spellLine = 0;
    // "ab " takes the glyphs 0 to 2, so the reported word is at 3 to 7. Replacing from the first
    // word of the line instead would destroy "ab".
    editor().m_spellFirstGlyph = 3;
    editor().m_spellEndGlyph = 7;
    tracker->slot_suggestion("hello");
    EXPECT_THAT(NoteEditorTest::linesOf(editor()), testing::ElementsAre("ab hello x"));
}

TEST_F(NoteToolbar, AWordIsAddedToTheUsersDictionaryOnALineOfItsOwn)
{
    // The process number in the name keeps test processes that run side by side from writing to
    // the same dictionary.
    const QString path = QDir::temp().filePath(QString("dictionary-%1.cus").arg(QCoreApplication::applicationPid()));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written without a line end, so that the new word has to bring the break with it;
        // otherwise the file would read "alphabeta". The inner block closes the file before the
        // tracker opens it.
        file.write("alpha");
    }
    odSetVar(OdVar::DCTCUST, OdString(path));
    open("beta");
    editor().m_spellWord = "beta";
    editor().m_misspeltWords["beta"] = {};
    tracker->slot_addToDictionary();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "alpha\nbeta");
    // Adding the word touches three things: the file, the words the editor knows, and the
    // findings, from which the word disappears. The note itself is not modified by it.
    EXPECT_TRUE(editor().m_customWords.contains("beta"));
    EXPECT_FALSE(editor().m_misspeltWords.contains("beta")) << "every word is checked again";
    EXPECT_FALSE(editor().isModified());
    file.remove();
    // The variable is shared beyond this test and would otherwise go on naming a file that has
    // just been deleted.
    odSetVar(OdVar::DCTCUST, OdString());
}

TEST_F(NoteToolbar, TheToolbarCanBeHiddenAndTheChoiceIsKept)
{
    CLuDlgNoteToolbar& toolbar = open();
    toolbar.show();
    // One call switches the bar, so the first hides it and the second shows it. restoreSettings()
    // reads what was kept, which shows that the choice is stored at each switch and not just at
    // the end of the edit.
    tracker->updateToolbar();
    EXPECT_FALSE(toolbar.isVisible());
    EXPECT_FALSE(tracker->restoreSettings().noteToolbar);
    tracker->updateToolbar();
    EXPECT_TRUE(toolbar.isVisible());
    EXPECT_TRUE(tracker->restoreSettings().noteToolbar);
}

TEST_F(NoteToolbar, EachSwitchOfTheMenusAndTheRulerButtonChangesTheEditAndIsKept)
{
    CLuDlgNoteToolbar& toolbar = open();
    // Pairs the action that flips a setting with a pointer to that setting, so the same four
    // checks serve each row: the running editor and the kept settings must both follow, there and
    // back. The second flip also leaves the kept settings as they were found.
    const struct {
        const char* name;
        std::function<void()> flip;
        bool _editorSettings::*setting;
    } rows[] = {
        {"spelling", [&] { tracker->updateSpellCheck(); }, &_editorSettings::spellCheck},
        {"capitals", [&] { tracker->updateAutoCaps(); }, &_editorSettings::autoCaps},
        {"background", [&] { tracker->updateBackground(); }, &_editorSettings::opaqueBackground},
        {"ruler", [&] { toolbar.clicked_ruler(); }, &_editorSettings::ruler},
    };
    for (const auto& [name, flip, setting] : rows) {
        const bool before = editor().settings().*setting;
        flip();
        EXPECT_EQ(editor().settings().*setting, !before) << name;
        EXPECT_EQ(tracker->restoreSettings().*setting, !before) << name;
        flip();
        EXPECT_EQ(editor().settings().*setting, before) << name;
        EXPECT_EQ(tracker->restoreSettings().*setting, before) << name;
    }
    EXPECT_EQ(toolbar.findChild<QCheckBox*>("rulerCheckBox")->isChecked(), editor().settings().ruler);
}

TEST_F(NoteToolbar, AMultilineAttributeHasItsOwnSmallToolbar)
{
    // Mode 4 brings a bar of a different class, whose buttons are direct members rather than
    // members of a form. As with a note, the title depends on whether there is text already.
    start({}, 4);
    auto* empty = qobject_cast<CLuDlgMultiLineToolbar*>(tracker->formattingToolbar());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->windowTitle(), "Multiline Block Attribute Formatting");
    EXPECT_EQ(empty->GetHelpId(), 3086);

    start("Value", 4);
    auto& toolbar = *qobject_cast<CLuDlgMultiLineToolbar*>(tracker->formattingToolbar());
    EXPECT_EQ(toolbar.windowTitle(), "Edit Multiline Block Attribute");
    EXPECT_FALSE(toolbar.btnUndo->isEnabled());
    editor().selectAll();
    toolbar.btnTextUnderline->click();
    EXPECT_TRUE(toolbar.btnTextUnderline->isChecked());
    EXPECT_TRUE(accepted().contains("\\L"));
    // The undo button comes on with the first formatting. The second click on underline then
    // removes the code completely, so the contents are the plain value again.
    EXPECT_TRUE(toolbar.btnUndo->isEnabled());
    toolbar.btnTextUnderline->click();
    EXPECT_FALSE(toolbar.btnTextUnderline->isChecked());
    EXPECT_EQ(accepted(), "{Value}");

    tracker->executeShortcut(QKeySequence("Ctrl+O"));
    EXPECT_TRUE(toolbar.btnTextOverline->isChecked());
    QCloseEvent close;
    toolbar.show();
    QCoreApplication::sendEvent(&toolbar, &close);
    EXPECT_TRUE(toolbar.isVisible());
    // Closing the window is refused, so this button is the way out. It ends the input, which
    // isInputUpdated() reports with a normal result, and hides the bar.
    toolbar.closePushButton->click();
    bool handled = false;
    OdResBufPtr result;
    ASSERT_TRUE(tracker->isInputUpdated(&handled, result));
    EXPECT_EQ(result->restype(), LuResult::kNormal);
    EXPECT_FALSE(toolbar.isVisible());
}

TEST_F(NoteToolbar, TheAttributeToolbarsRulerIsKeptAndLeavingItGoesBackToTheDrawing)
{
    start("Value", 4);
    auto* toolbar = qobject_cast<CLuDlgMultiLineToolbar*>(tracker->formattingToolbar());
    // The ruler's state comes from the kept settings and may be either, so the checks are made
    // against this value and not against a fixed one.
    const bool shown = editor().m_settings.ruler;
    EXPECT_EQ(toolbar->rulerCheckBox->isChecked(), shown);
    toolbar->rulerCheckBox->click();
    EXPECT_EQ(editor().m_settings.ruler, !shown);
    EXPECT_EQ(toolbar->rulerCheckBox->isChecked(), !shown);
    // The next attribute opens with the ruler as it was left.
    start("Value", 4);
    toolbar = qobject_cast<CLuDlgMultiLineToolbar*>(tracker->formattingToolbar());
    EXPECT_EQ(editor().m_settings.ruler, !shown);
    EXPECT_EQ(toolbar->rulerCheckBox->isChecked(), !shown);

    view.show();
    toolbar->show();
    toolbar->activateWindow();
    // The leave event hands activation back to the view. That can be observed only if the bar has
    // really become the active window before, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(toolbar));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(toolbar->btnMore, &leave);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
}

TEST_F(NoteToolbar, TheAttributeToolbarShowsTheGlyphBeforeTheCaretOrAtTheSelectionsStart)
{
    struct Row {
        int from;
        int to;
        int caret;
        bool underlined;
    };
    // "ab" is underlined, "cd" is not.
    for (const Row& row : {Row{0, 2, 2, true}, Row{2, 0, 0, true}, Row{2, 4, 2, false}, Row{4, 2, 2, false}}) {
        start("\\Lab\\lcd", 4);
        auto& toolbar = *qobject_cast<CLuDlgMultiLineToolbar*>(tracker->formattingToolbar());
        editor().SetSel(row.from, 0, row.to, 0);
        editor().m_cursor.setLine(0);
        editor().m_cursor.setGlyph(row.caret);
        toolbar.updateControls(editor().getCurrentOdGiTextStyle());
        EXPECT_EQ(toolbar.btnTextUnderline->isChecked(), row.underlined) << row.from << " " << row.to;
    }
}

TEST_F(NoteToolbar, TheParagraphAlignmentsGoToTheCaretsParagraph)
{
    // The alignments are numbered from 1 in the order of the menu, so the entry for one is at its
    // number minus 1. Left stands last because a paragraph starts out with it; after the others it
    // has to be set for real.
    const std::pair<void (CLuDlgNoteToolbar::*)(), int> rows[] = {
        {&CLuDlgNoteToolbar::clicked_alignCenter, 2},
        {&CLuDlgNoteToolbar::clicked_alignRight, 3},
        {&CLuDlgNoteToolbar::clicked_alignJustify, 4},
        {&CLuDlgNoteToolbar::clicked_alignLeft, 1},
    };
    CLuDlgNoteToolbar& toolbar = open("Hi");
    const QList<QAction*> entries = toolbar.ui.btnParaAlignment->menu()->actions();
    for (const auto& [slot, alignment] : rows) {
        (toolbar.*slot)();
        EXPECT_EQ(editor().lineAt(0)->lineParaAlignment(), alignment);
        EXPECT_TRUE(entries[alignment - 1]->isChecked()) << alignment;
    }
}

TEST_F(NoteToolbar, TheColourBoxColoursTheSelection)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    editor().selectAll();
    // Setting the colour of the box changes what it shows; textColor() is the slot that then puts
    // the box's colour on the selection.
    toolbar.ui.colorComboBox->setColor(OdCmColor::fromIndex(1));
    toolbar.textColor();
    EXPECT_EQ(accepted(), "{\\C1;Hi}");
}

// The picker of the colour box opens once the box has handled the choice of its row; only what the user picks there
// reaches the note, as one step of undo, and a cancelled picker leaves the note as it was.
TEST_F(NoteToolbar, TheColourPickerColoursTheSelectionInOneStepOfUndo)
{
    for (const bool accept : {true, false}) {
        open("\\C1;H\\C5;i");
        // The note is opened and accepted once to get its text in the form in which the editor
        // writes it. Comparing with the text passed in could fail on a mere difference of
        // spelling.
        const QString before = accepted();
        CLuDlgNoteToolbar& toolbar = open("\\C1;H\\C5;i");
        editor().selectAll();
        int pickersRun = 0;
        const CLuModalResponder responder([&, accept = accept](QDialog& dialog) {
            auto* picker = qobject_cast<CLuQtColorPicker*>(&dialog);
            ASSERT_TRUE(picker) << dialog.metaObject()->className();
            ++pickersRun;
            // accepted() is called while the picker is still open, so a colour written too early
            // would show here. The editor goes on after it, and the choice below is applied to the
            // same selection.
            EXPECT_EQ(accepted().toStdString(), before.toStdString())
                << "nothing is written before the user has picked";
            picker->findChild<QTabWidget*>()->setCurrentIndex(0);
            picker->findChild<QWidget*>("tab")->findChild<QLineEdit*>("lineEdit")->setText("3");
            if (accept)
                picker->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            else
                picker->reject();
        });
        CLuQtColorComboBox& box = *toolbar.ui.colorComboBox;
        box.Update();
        // The last row is the one that opens the picker. Choosing it merely queues the opening,
        // and delivering the queued calls on the next line runs it, so the picker has come and
        // gone when the count is checked.
        box.setCurrentIndex(box.count() - 1);
        QCoreApplication::sendPostedEvents(&box, QEvent::MetaCall);
        EXPECT_EQ(pickersRun, 1);
        EXPECT_EQ(accepted().toStdString(), (accept ? QString("{\\C3;Hi}") : before).toStdString()) << accept;
        if (accept) {
            toolbar.ui.btnUndo->click();
            EXPECT_EQ(accepted().toStdString(), before.toStdString()) << "one undo takes the picked colour back";
        }
    }
}

TEST_F(NoteToolbar, ATypefaceThatIsNotInstalledIsShownByTheFamilyThatStandsInForIt)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    OdGiTextStyle missing = editor().getCurrentOdGiTextStyle();
    missing.setFont("No Such Typeface", false, false, 0, 34);
    toolbar.updateControls(missing);
    EXPECT_FALSE(toolbar.ui.fontComboBox->currentText().isEmpty());
    EXPECT_TRUE(toolbar.ui.btnTextBold->isEnabled());
}

namespace {

/// The box as it is drawn at a width.
QImage pictureOf(QComboBox& box, int width)
{
    // The height is the one the box asks for, so just the width varies between two pictures.
    // grab() renders the widget itself and does not depend on what lies over it on the screen.
    box.resize(width, box.sizeHint().height());
    return box.grab().toImage();
}

/// The last column left of `before` that differs from the column there, which shows the field with nothing in it.
int lastColumnDrawn(const QImage& picture, int before)
{
    // Goes leftwards from the reference column and stops at the first column that differs in any
    // row, which is the right edge of the text. It returns 0 if nothing is drawn, and the caller's
    // check on the width then fails.
    for (int x = before - 1; x > 0; --x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (picture.pixel(x, y) != picture.pixel(before, y))
                return x;
        }
    }
    return 0;
}

} // namespace

TEST_F(NoteToolbar, TheStyleBoxShowsTheWholeNameOfTheStyleAtTheSizeItAsksFor)
{
    // A sheet that a host gives the tool bar for its look, as the workbench's themes do.
    CLuApplicationStyleSheets::Instance().Set("NoteToolbar",
                                              "QComboBox { background: white; border: 1px solid gray; }");
    CLuDlgNoteToolbar& shown = open({}, 1, false);
    CLuApplicationStyleSheets::Instance().Set("NoteToolbar", {});
    shown.show();
    QCoreApplication::processEvents();

    QComboBox& box = *shown.ui.textStylecomboBox;
    ASSERT_EQ(box.currentText(), "Standard");
    // A tool bar no wider than its rows gives the box no more than it asks for; with room to spare, the name ends
    // well left of the arrow.
    const int asked = box.sizeHint().width();
    const QImage roomy = pictureOf(box, asked + 100);
    const QImage tight = pictureOf(box, asked);
    const int end = lastColumnDrawn(roomy, asked);
    // Makes sure that the scan has found the end of the last letter and not a gap further left:
    // the end must lie beyond the width of the name without its final "d". Then the picture at the
    // asked width must match the roomy one up to that column, with no letter cut off or replaced
    // by an ellipsis.
    ASSERT_GT(end, box.fontMetrics().horizontalAdvance("Standar"));
    EXPECT_EQ(tight.copy(0, 0, end + 1, tight.height()), roomy.copy(0, 0, end + 1, roomy.height()));
}

// Dimension text and a table cell have neither a ruler nor lists, paragraph alignments or line spacing.
TEST_F(NoteToolbar, DimensionTextAndACellOfferNoRulerListsAlignmentsOrSpacing)
{
    for (const int mode : {CLuNoteEditor::kMText, CLuNoteEditor::kDimensionText, CLuNoteEditor::kTableCell}) {
        open("Hi");
        editor().m_mode = mode;
        // A bar of its own is constructed after the mode has been changed, because the bar that
        // open() made was set up for a note. It works on the same tracker and goes at the end of
        // each round, before the tracker does.
        const CLuDlgNoteToolbar toolbar(tracker.get(), entity, 0);
        const bool offered = mode == CLuNoteEditor::kMText;
        for (const QWidget* control :
             std::initializer_list<const QWidget*>{toolbar.ui.rulerCheckBox, toolbar.ui.btnNumberedList,
                                                   toolbar.ui.btnParaAlignment, toolbar.ui.btnLineSpacing})
            EXPECT_EQ(control->isEnabled(), offered) << mode << " " << control->objectName().toStdString();
    }
}
// The buttons work with the mouse: the tool bar watches their presses and lets them through.
TEST_F(NoteToolbar, AMouseClickOnAButtonReachesIt)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    toolbar.show();
    editor().selectAll();
    // A press and a release at the button's centre, passing through the event filters on the way.
    // click() would skip those, so a filter that swallowed the press would go unnoticed in the
    // other tests.
    QTest::mouseClick(toolbar.ui.btnTextUnderline, Qt::LeftButton);
    EXPECT_TRUE(toolbar.ui.btnTextUnderline->isChecked());
    EXPECT_TRUE(accepted().contains("\\L"));
}
// The editor draws its selection as the tool bar's while the user works in one of its four value fields: a press
// there starts it; a press on another control, Escape or Return in the field ends it.
TEST_F(NoteToolbar, AValueFieldIsInUseFromAPressInItUntilItIsLeft)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    toolbar.show();
    QLineEdit* height = toolbar.ui.heightComboBox->lineEdit();
    // Sends just the press. The use of a field is decided by it alone, before a release or a
    // change of focus.
    const auto pressIn = [](QWidget* widget) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(widget, &press);
    };
    const struct {
        const char* what;
        std::function<void()> leave;
    } rows[] = {
        {"a press on Bold", [&] { pressIn(toolbar.ui.btnTextBold); }},
        {"Escape in the height box", [&] { keyConsumed(toolbar.ui.heightComboBox, Qt::Key_Escape); }},
        {"Escape in a spin box", [&] { keyConsumed(toolbar.ui.trackSpinBox, Qt::Key_Escape); }},
        {"Return in a spin box", [&] { keyConsumed(toolbar.ui.widthSpinBox, Qt::Key_Return); }},
    };
    for (const auto& [what, leave] : rows) {
        // Each round starts with a press in the height field, since the round before has ended the
        // use. The assertion keeps a row from passing just because the field was not in use to
        // begin with.
        pressIn(height);
        ASSERT_TRUE(toolbar.getToolbarControlsFocussed()) << what;
        leave();
        EXPECT_FALSE(toolbar.getToolbarControlsFocussed()) << what;
    }
    // A press on the paragraph alignment button leaves the field in use.
    pressIn(height);
    pressIn(toolbar.ui.btnParaAlignment);
    EXPECT_TRUE(toolbar.getToolbarControlsFocussed());
}
// A text style without a height of its own gives the note the drawing's TEXTSIZE, or, where that is 0, the default
// of the drawing's measurement.
TEST_F(NoteToolbar, AStyleWithoutAHeightGivesTheDrawingsTextSizeOrItsMeasurementsDefault)
{
    // TEXTSIZE wins whenever it is not 0, in either measurement. With 0, the default is 0.2 for
    // measurement 0 and 2.5 for measurement 1.
    const struct {
        int measurement;
        double textSize;
        double expected;
    } rows[] = {{0, 0.0, 0.2}, {1, 0.0, 2.5}, {0, 3.0, 3.0}, {1, 3.0, 3.0}};
    style("Zero", 0.0);
    for (const auto& [measurement, textSize, expected] : rows) {
        database()->set(OdVar::MEASUREMENT, measurement);
        database()->set(OdVar::TEXTSIZE, textSize);
        CLuDlgNoteToolbar& toolbar = open();
        toolbar.ui.textStylecomboBox->setCurrentIndex(toolbar.ui.textStylecomboBox->findText("Zero"));
        EXPECT_DOUBLE_EQ(OdDbMText::cast(entity)->textHeight(), expected) << measurement << " " << textSize;
    }
}
// An oblique angle typed and confirmed slants the selection, and the caret leans with it; beyond 85 degrees either
// way nothing changes.
TEST_F(NoteToolbar, AnObliqueAngleIsTakenFromMinus85To85AndTheCaretLeansWithIt)
{
    // A negative angle is written as its positive equivalent, so -85 becomes 360 - 85 = 275 and
    // -30 becomes 330. The limits themselves are accepted, and one degree more leaves the text
    // without a code and the caret upright.
    const struct {
        const char* typed;
        const char* written;
        double slant;
    } rows[] = {{"-85", "\\Q275;", -85},
                {"85", "\\Q85;", 85},
                {"-30", "\\Q330;", -30},
                {"-86", nullptr, 0},
                {"86", nullptr, 0}};
    for (const auto& [typed, written, slant] : rows) {
        CLuDlgNoteToolbar& toolbar = open("Hi");
        editor().selectAll();
        toolbar.ui.obliqueSpinBox->findChild<QLineEdit*>()->setText(typed);
        EXPECT_TRUE(keyConsumed(toolbar.ui.obliqueSpinBox, Qt::Key_Return)) << typed;
        // The caret turns by the slant in the opposite sense, so rotation and slant add up to
        // nothing. remainder() drops whole turns, which makes 275 and -85 degrees count as the
        // same.
        EXPECT_NEAR(std::remainder(editor().getMarker()->rotation() + OdGe::toRadians(slant), 2 * std::numbers::pi),
                    0.0, 1e-9)
            << typed;
        const QString text = accepted();
        if (written) {
            EXPECT_TRUE(text.contains(written)) << typed << " " << text.toStdString();
        } else {
            EXPECT_EQ(text, "{Hi}") << typed;
        }
    }
}
// The spacing menu checks the factor of the caret's paragraph, or of a selection whose paragraphs share one.
TEST_F(NoteToolbar, TheSpacingMenuChecksTheFactorOfTheCaretsParagraphOrOfTheSelection)
{
    CLuDlgNoteToolbar& toolbar = open("One\\PTwo");
    const QList<QAction*> entries = toolbar.ui.btnLineSpacing->menu()->actions();
    const auto checked = [&entries] {
        QStringList texts;
        for (const QAction* action : entries)
            if (action->isChecked())
                texts.append(action->text());
        return texts;
    };
    editor().setMarkerPosition(0, 1, true, false, false);
    // Moving the caret directly on the editor does not update the menu, so the refresh is called
    // by hand here and again after the selection is made.
    toolbar.UpdateParagraphButton();
    EXPECT_EQ(checked(), QStringList{"1.0"}) << "the default spacing is single";
    editor().SetSel(0, 0, 2, 1);
    toolbar.UpdateParagraphButton();
    EXPECT_TRUE(checked().isEmpty()) << "a selection of default spacing has no factor";
    // Choosing a factor refreshes the menu by itself. Both paragraphs take 2.5, and since they
    // agree, the code is written once in front of the first and holds for the second.
    toolbar.clicked_multipleLineSpace2_5();
    EXPECT_EQ(checked(), QStringList{"2.5"});
    EXPECT_EQ(accepted(), "{\\pxsm2.5;One\\PTwo}");
}
// Each entry of the list menu makes the caret's paragraph a list of its kind, with the label of that kind, and "Off"
// takes the label away again, the caret staying in front of the same character.
TEST_F(NoteToolbar, EachEntryOfTheListMenuGivesTheParagraphItsLabel)
{
    const struct {
        const char* entry;
        int kind;
        const char* label;
        bool (CLuDlgNoteToolbar::*shown)() const;
    } rows[] = {
        {"Uppercase", CLuNoteLine::kUpperLetters, "A.\t", &CLuDlgNoteToolbar::alphaUpper},
        {"Lowercase", CLuNoteLine::kLowerLetters, "a.\t", &CLuDlgNoteToolbar::alphaLower},
        {"Numbered", CLuNoteLine::kNumbered, "1.\t", &CLuDlgNoteToolbar::numbered},
        {"Bulleted", CLuNoteLine::kBulleted, "\\U+2022\t", &CLuDlgNoteToolbar::bulleted},
    };
    for (const auto& [entry, kind, label, shown] : rows) {
        CLuDlgNoteToolbar& toolbar = open("Hi");
        const auto action = [&toolbar](const QString& text) {
            const QList<QAction*> actions = toolbar.ui.btnNumberedList->menu()->actions();
            // The iterator is dereferenced without a check, so the text asked for has to be an
            // entry of the menu; all the texts used here are.
            return *std::ranges::find_if(actions, [&text](QAction* each) { return each->text() == text; });
        };
        editor().setMarkerPosition(0, 1, true, false, false);
        action(entry)->trigger();
        EXPECT_EQ(editor().lineAt(0)->m_listType, kind) << entry;
        EXPECT_EQ(editor().lineAt(0)->glyphAt(0)->textString(), label) << entry;
        // The caret was put in front of the "i" at index 1 and moves with the text when the label
        // comes or goes. Asking for the glyph at the caret checks this without relying on the
        // index.
        EXPECT_EQ(editor().lineAt(0)->glyphAt(editor().m_cursor.glyph())->textString(), "i") << entry;
        EXPECT_TRUE((toolbar.*shown)()) << entry;
        EXPECT_FALSE(toolbar.bolletMenuOff()) << entry;
        EXPECT_TRUE(action(entry)->isChecked()) << entry;

        action("Off")->trigger();
        EXPECT_EQ(editor().lineAt(0)->m_listType, CLuNoteLine::kNoList) << entry;
        EXPECT_EQ(editor().lineAt(0)->glyphAt(editor().m_cursor.glyph())->textString(), "i") << entry;
        EXPECT_TRUE(toolbar.bolletMenuOff()) << entry;
        // The new list set its stop at three text heights, which the contents write as "t3" in
        // units of that height. Ending the list takes away the label and leaves the stop.
        EXPECT_EQ(accepted(), "{\\pxt3;Hi}") << entry << ": the tab stop of the list stays";
    }
}

TEST_F(NoteToolbar, TheRulerBoxTurnsTheRulerAndKeepsTheChoiceEachTime)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    const bool shown = editor().m_settings.ruler;
    // Two clicks, the second returning to the state found at the start. The editor, the box and
    // the kept settings are compared each time, so a setting stored at the first click alone would
    // be noticed.
    for (const bool expected : {!shown, shown}) {
        toolbar.ui.rulerCheckBox->click();
        EXPECT_EQ(editor().m_settings.ruler, expected);
        EXPECT_EQ(toolbar.ui.rulerCheckBox->isChecked(), expected);
        EXPECT_EQ(tracker->restoreSettings().ruler, expected);
    }
}

// A height chosen in an empty text becomes the text's own height, except in dimension text.
TEST_F(NoteToolbar, InDimensionTextTheHeightBoxLeavesTheTextsOwnHeight)
{
    for (const int mode : {CLuNoteEditor::kMText, CLuNoteEditor::kDimensionText}) {
        CLuDlgNoteToolbar& toolbar = open();
        // The mode is changed after opening and before the height is taken, which is when it
        // counts. In both modes the style for what is typed next becomes 6; the note's own height
        // follows in a note and stays at 2.5 in dimension text.
        editor().m_mode = mode;
        toolbar.ui.heightComboBox->setEditText("6");
        toolbar.heightChanged();
        EXPECT_DOUBLE_EQ(OdDbMText::cast(entity)->textHeight(), mode == CLuNoteEditor::kMText ? 6.0 : 2.5) << mode;
        EXPECT_DOUBLE_EQ(toolbar.workingStyle().textSize(), 6.0) << mode;
    }
}

// While the user types in a factor box its steps change nothing; Return takes what it holds.
TEST_F(NoteToolbar, AFactorBoxInUseTakesItsValueOnlyOnReturn)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    view.show();
    toolbar.show();
    toolbar.activateWindow();
    // Keyboard focus needs an active window, and focus is what marks the box as in use. Without
    // the wait, stepUp() could be taken as a change from outside and applied at once.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&toolbar));
    editor().selectAll();
    CLuQtUnitSpinBox& tracking = *toolbar.ui.trackSpinBox;
    tracking.setFocus();
    ASSERT_TRUE(tracking.hasFocus());
    tracking.stepUp();
    EXPECT_DOUBLE_EQ(toolbar.workingStyle().trackingPercent(), 1.0);
    // The step has changed the number in the box though not the text, so it is selected as a whole
    // and replaced by the typed "2". Return then applies it.
    tracking.findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(&tracking, "2");
    QTest::keyClick(&tracking, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(toolbar.workingStyle().trackingPercent(), 2.0);
    EXPECT_EQ(accepted(), "{\\T2;Hi}");
}

TEST_F(NoteToolbar, AFontHoveredInTheListIsNotAppliedUntilItIsChosen)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    editor().selectAll();
    QComboBox& fonts = *toolbar.ui.fontComboBox;
    const int other = fonts.findText("Liberation Serif", Qt::MatchFixedString);
    ASSERT_GE(other, 0);
    // Emitting the signal stands for the mouse passing over the row, without opening the list.
    // Only the change of the current row that follows may write a font.
    emit fonts.highlighted(other);
    EXPECT_EQ(accepted(), "{Hi}");
    fonts.setCurrentIndex(other);
    EXPECT_TRUE(accepted().contains("\\fLiberation Serif")) << accepted().toStdString();
}

// "Off" ends the caret's list only: later lists stay as they are. A new list keeps the tab stops its line has.
TEST_F(NoteToolbar, OffEndsTheCaretsListOnlyAndANewListKeepsTheLinesTabStops)
{
    CLuDlgNoteToolbar& toolbar = open("\\pxi-3,l3,t3;1.\tOne\\P2.\tTwo\\P3.\tThree");
    editor().setMarkerPosition(0, 2, true, false, false);
    // Unlike a change from one kind to another, which is carried on to later lines, ending the
    // list stops at the caret's paragraph.
    toolbar.updateOff();
    EXPECT_EQ(editor().lineAt(0)->m_listType, CLuNoteLine::kNoList);
    EXPECT_EQ(editor().lineAt(1)->m_listType, CLuNoteLine::kNumbered);
    EXPECT_EQ(editor().lineAt(2)->m_listType, CLuNoteLine::kNumbered);

    open("\\pxt4;Hi");
    ASSERT_EQ(editor().lineAt(0)->tabPositions().size(), 1);
    // The line has one stop before the list is made. The list must use it rather than add its own
    // at three text heights, so the count stays at one and the position is the same.
    const double stop = editor().lineAt(0)->tabPositions()[0].position;
    bar().clicked_numbered();
    ASSERT_EQ(editor().lineAt(0)->tabPositions().size(), 1);
    EXPECT_DOUBLE_EQ(editor().lineAt(0)->tabPositions()[0].position, stop);
}

// Up and Down in the open font list try each font on the selection at once.
TEST_F(NoteToolbar, TheArrowsInTheOpenFontListApplyEachFontAtOnce)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    toolbar.show();
    editor().selectAll();
    QComboBox& fonts = *toolbar.ui.fontComboBox;
    fonts.showPopup();
    QAbstractItemView* list = fonts.view();
    ASSERT_TRUE(list->isVisible());
    const QString before = accepted();
    // The row is compared before and after the key, because on the last row Down would go nowhere
    // and the test would prove nothing. The name is read before the list is closed, while its
    // current row is still the one tried.
    const int from = list->currentIndex().row();
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_NE(list->currentIndex().row(), from);
    const QString tried = fonts.itemText(list->currentIndex().row());
    fonts.hidePopup();
    const QString after = accepted();
    EXPECT_NE(after, before);
    // Compared without regard to case, since a font's name may be written in other letters than
    // the list shows.
    EXPECT_TRUE(after.contains("\\f" + tried, Qt::CaseInsensitive))
        << after.toStdString() << " " << tried.toStdString();
}

// The tool bar's dark drawings need both a dark theme and an interface style that has them; the one-name form asks
// the style that the host chose.
TEST(NoteToolbarIcons, AreDarkOnlyInADarkThemeWithADarkInterfaceStyle)
{
    const auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    const QImage dark = picture(QIcon(":/images/mtext/svg_icons/dark/mtext_bold.svg"));
    const QImage light = picture(QIcon(":/images/mtext/mtext_bold.png"));
    // If either picture failed to load or both looked alike, the comparisons below could not tell
    // the two sets apart.
    ASSERT_NE(dark, light);
    const bool wasDark = GetLuSystemServices()->IsDarkTheme();
    const struct {
        bool darkTheme;
        CLuUIStyle::UIStyle style;
        bool darkPicture;
    } rows[] = {
        {true, CLuUIStyle::kDark, true},   {true, CLuUIStyle::kLight, false},  {true, CLuUIStyle::kClassic, false},
        {false, CLuUIStyle::kDark, false}, {false, CLuUIStyle::kLight, false},
    };
    // Dark drawings appear in one of the five combinations, when both the theme and the style are
    // dark. The first form is given the style; the second reads the one set with SetCurrent(),
    // which FollowTheme() then releases so that no choice is left for the next row.
    for (const auto& [darkTheme, style, darkPicture] : rows) {
        SCOPED_TRACE(testing::Message() << "dark theme " << darkTheme << ", style " << int(style));
        GetLuSystemServices()->SetDarkTheme(darkTheme);
        EXPECT_EQ(picture(CLuDlgToolbar::loadIcon(style, "mtext_bold")), darkPicture ? dark : light);
        CLuUIStyle::SetCurrent(style);
        EXPECT_EQ(picture(CLuDlgToolbar::loadIcon("mtext_bold")), darkPicture ? dark : light);
        CLuUIStyle::FollowTheme();
    }
    GetLuSystemServices()->SetDarkTheme(true);
    EXPECT_EQ(picture(CLuDlgToolbar::loadIcon("mtext_bold")), dark) << "a dark theme brings its style";
    // The theme belongs to the running application, so the value found at the start is put back
    // for the tests that follow.
    GetLuSystemServices()->SetDarkTheme(wasDark);
}

// Undo gives back what was there: a formatting of the whole text leaves the note, once undone, as it was, whatever
// the sizes of its glyphs and wherever the caret then stands, and redo gives the formatting back.
TEST_F(NoteToolbar, UndoGivesANoteItsOwnHeightWidthAndColumnsBackAfterAnyFormattingOfAllItsText)
{
    using Bar = CLuDlgNoteToolbar;
    using Tracker = CLuNoteEditorTracker;
    // The commands that format a whole selection, each given the bar and the tracker, since the
    // removals of formatting are slots of the tracker. They are run on two contents, with and
    // without columns, which makes 2 x 2 x 11 = 44 rounds.
    const std::pair<const char*, std::function<void(Bar&, Tracker&)>> commands[] = {
        {"bold", [](Bar& bar, Tracker&) { bar.ui.btnTextBold->click(); }},
        {"underline", [](Bar& bar, Tracker&) { bar.ui.btnTextUnderline->click(); }},
        {"upper case", [](Bar& bar, Tracker&) { bar.ui.btnToUppercase->click(); }},
        {"height",
         [](Bar& bar, Tracker&) {
             bar.ui.heightComboBox->setEditText("4");
             bar.heightChanged();
         }},
        {"width factor", [](Bar& bar, Tracker&) { bar.ui.widthSpinBox->setValue(2); }},
        {"oblique", [](Bar& bar, Tracker&) { bar.ui.obliqueSpinBox->setValue(0.3); }},
        {"tracking", [](Bar& bar, Tracker&) { bar.ui.trackSpinBox->setValue(2); }},
        {"font", [](Bar& bar, Tracker&) { bar.ui.fontComboBox->setCurrentIndex(1); }},
        {"remove character formatting", [](Bar&, Tracker& edit) { edit.onRemoveCharacterFormatting(); }},
        {"remove paragraph formatting", [](Bar&, Tracker& edit) { edit.onRemoveParagraphFormatting(); }},
        {"remove all formatting", [](Bar&, Tracker& edit) { edit.onRemoveAllFormatting(); }},
    };
    // What the note keeps of its own, as text, so that a difference shows.
    const auto accept = [this] {
        // Closes first, so that the entity holds the current state. The text then covers height,
        // width, style and columns besides the contents, because formatting all the text can
        // change the note's own height too, and undo has to bring that back as well.
        tracker->close();
        const OdDbMTextPtr note = OdDbMText::cast(entity);
        const OdDbMText::Columns columns = note->columns();
        QStringList heights;
        for (const double height : columns.heights)
            heights << QString::number(height);
        return QString("%1 height %2 width %3 style %4 columns %5 %6 %7 %8 (%9)")
            .arg(QString(note->contents()))
            .arg(note->textHeight())
            .arg(note->width())
            .arg(QString(note->textStyle().getHandle().ascii()))
            .arg(int(columns.type))
            .arg(columns.count)
            .arg(columns.width)
            .arg(columns.gutter)
            .arg(heights.join(' '))
            .toStdString();
    };
    OdDbMText::Columns two;
    two.type = OdDbMText::kStaticColumns;
    two.count = 2;
    two.width = 30;
    two.gutter = 2;
    two.heights = {10, 10};
    // Glyphs of other sizes than the note's at either end, and a paragraph of its own.
    for (const char* contents : {"c{\\H2x;ab}", "{\\H3x;a}b{\\H2x;c}\\P\\pxi1;d"}) {
        for (const bool columns : {false, true}) {
            for (const auto& [name, command] : commands) {
                SCOPED_TRACE(std::string(name) + " on " + contents + (columns ? " in columns" : ""));
                start(contents, 1);
                if (columns) {
                    OdDbMText::cast(entity)->setColumns(two);
                    // The first tracker was made before the note had columns. A new one has to
                    // read the note again, or the edit would run without them and closing it could
                    // write its own state over them.
                    tracker.reset();
                    tracker = std::make_unique<CLuNoteEditorTracker>(entity, 1, OdGePlane(), false, 0);
                }
                // Taken after a first close without any change, so that undo is measured against
                // the note as the editor writes it.
                const std::string before = accept();
                editor().selectAll();
                command(bar(), *tracker);
                const std::string formatted = accept();
                // Clears the ground for undo: the caret now stands near the start, away from where
                // the command left it. Undo and redo must work from what was recorded and not from
                // the current caret or selection.
                editor().setMarkerPosition(0, 1, true, false, false);
                bar().ui.btnUndo->click();
                EXPECT_EQ(accept(), before);
                bar().ui.btnRedo->click();
                EXPECT_EQ(accept(), formatted);
            }
        }
    }
}
