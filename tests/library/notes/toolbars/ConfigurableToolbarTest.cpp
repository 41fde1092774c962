/*
 * Opens a note in the tracker's configurable mode and drives the tool bar that comes with it, by
 * clicking its buttons, sending it mouse, wheel and key events, or calling its slots directly.
 * Results are read from the editor's lines, from the tool bar's working style, or from the note's
 * contents after accepted() has closed the tracker and so written them. The small subclass of the
 * fixture adds the opening step and helpers that turn a row or a menu into a list that can be
 * compared whole. One test uses the plain tool bar instead, to open the same options menu from
 * there.
 */
#include "NoteToolbarFixture.h"

#include "notes/toolbars/LuDlgNoteToolbarConfig.h"
#include "widgets/combos/LuQtFontCombobox.h"
#include "widgets/units/LuQtUnitComboBox.h"
#include "widgets/units/LuQtUnitSpinBox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWheelEvent>

namespace {

class ConfigurableToolbar : public NoteToolbar {
protected:
    // start() replaces the tracker, so a reference from an earlier call must not be used after the
    // next one. The cast holds because the mode passed here yields this class of tool bar; a mode
    // with another bar would give null.
    CLuDlgNoteToolbarConfig& openConfigurable(const QString& contents = {})
    {
        start(contents, CLuNoteEditorTracker::kConfigurableMText);
        return *qobject_cast<CLuDlgNoteToolbarConfig*>(tracker->formattingToolbar());
    }
    /// The widgets of a row in order, with a null where a spacer stands.
    static std::vector<QWidget*> rowOf(QHBoxLayout* row)
    {
        std::vector<QWidget*> widgets;
        // spacerItem() is null for an item that holds a widget, so a spacer becomes one null entry
        // and keeps its place. The comparison then covers the spacer's position as well as the
        // order of the widgets.
        for (int at = 0; at < row->count(); ++at)
            widgets.push_back(row->itemAt(at)->spacerItem() ? nullptr : row->itemAt(at)->widget());
        return widgets;
    }
    /// The menu that the tracker shows last, if one is open.
    QMenu* openMenu() const
    {
        // The search goes by object name and may also find menus that are closed already, so
        // visibility decides which one counts.
        for (QMenu* menu : tracker->findChildren<QMenu*>("NoteContextMenus")) {
            if (menu->isVisible())
                return menu;
        }
        return nullptr;
    }
    static QStringList textsOf(const QMenu& menu)
    {
        QStringList texts;
        for (const QAction* action : menu.actions())
            texts.append(action->isSeparator() ? "-" : action->text());
        return texts;
    }
};

} // namespace

TEST_F(ConfigurableToolbar, LaysOutEveryControlInItsRowWithTheOptionsAndHelpAtTheRightEnd)
{
    CLuDlgNoteToolbarConfig& toolbar = openConfigurable();
    EXPECT_EQ(toolbar.objectName(), "NoteToolbarConfig");
    EXPECT_EQ(toolbar.windowTitle(), "Note Formatting");

    std::vector<QWidget*> expectedTop;
    std::vector<QWidget*> expectedBottom;
    // The expected rows are built in slot order, so the slot numbers must run from left to right
    // within each row. The null after the field button matches what rowOf() gives for the spacer.
    // isVisibleTo() answers without the tool bar having been shown.
    for (int slot = 0; slot < CLuDlgNoteToolbarConfig::kSlotCount; ++slot) {
        (toolbar.controlRow(slot) == 0 ? expectedTop : expectedBottom).push_back(toolbar.control(slot));
        if (slot == CLuDlgNoteToolbarConfig::kField)
            expectedTop.push_back(nullptr);
        EXPECT_TRUE(toolbar.control(slot)->isVisibleTo(&toolbar)) << slot;
    }
    EXPECT_EQ(rowOf(toolbar.ui.topRow), expectedTop);
    EXPECT_EQ(rowOf(toolbar.ui.bottomRow), expectedBottom);
    // The spacer after the field button pushes the options and help to the end of the top row.
    EXPECT_EQ(rowOf(toolbar.ui.topRow).back(), toolbar.ui.helpToolButton);
    EXPECT_EQ(toolbar.ui.helpToolButton->objectName(), "helpPushButton");
    EXPECT_EQ(rowOf(toolbar.ui.bottomRow).back(), toolbar.ui.closeToolButton);
    EXPECT_EQ(toolbar.ui.closeToolButton->objectName(), "closePushButton");
    // Still one of the tool bar's widgets for the editor's mouse.
    EXPECT_TRUE(toolbar.isParentOf(toolbar.ui.widthSpinBox));
}

TEST_F(ConfigurableToolbar, JoinsEachControlOnceHoweverOftenItIsConnected)
{
    CLuDlgNoteToolbarConfig& toolbar = openConfigurable("Hi");
    editor().selectAll();
    // The bar is joined already when it opens, so these are repeated calls. If they added
    // connections, one click would run the underline slot several times and the toggles could
    // cancel out.
    toolbar.connectSignals();
    toolbar.connectSignals();
    toolbar.ui.btnTextUnderline->click();
    EXPECT_TRUE(toolbar.workingStyle().isUnderlined());
    EXPECT_TRUE(accepted().contains("\\L"));
    toolbar.disconnectSignals();
    // Cut off, the click reaches no slot. Had it run, it would have taken the underline off again
    // and the code would be gone from the contents.
    toolbar.ui.btnTextUnderline->click();
    EXPECT_TRUE(accepted().contains("\\L"));
}

TEST_F(ConfigurableToolbar, FormatsTheNoteAsTheNoteToolbarDoes)
{
    CLuDlgNoteToolbarConfig& toolbar = openConfigurable();
    // Setting the edit text does not take the height by itself, so the slot is called by hand.
    // First 5 is accepted, then 0 is refused with one message and the note stays at 5.
    toolbar.ui.heightComboBox->setEditText("5");
    EXPECT_TRUE(warnings([&] { toolbar.heightChanged(); }).isEmpty());
    // An empty note takes the height as its own.
    EXPECT_DOUBLE_EQ(OdDbMText::cast(entity)->textHeight(), 5.0);
    toolbar.ui.heightComboBox->setEditText("0");
    EXPECT_EQ(warnings([&] { toolbar.heightChanged(); }), QStringList{"Specify positive and non-zero value."});
    EXPECT_DOUBLE_EQ(OdDbMText::cast(entity)->textHeight(), 5.0);
}

TEST_F(ConfigurableToolbar, TheOptionsButtonOpensTheEditorsOptionsMenu)
{
    CLuDlgNoteToolbarConfig& toolbar = openConfigurable("Hi");
    toolbar.ui.btnMore->click();
    QMenu* more = openMenu();
    ASSERT_NE(more, nullptr);
    const QStringList texts = textsOf(*more);
    EXPECT_TRUE(texts.contains("Find and Replace..."));
    EXPECT_TRUE(texts.contains("AutoCAPS"));
    EXPECT_TRUE(texts.contains("Editor Settings"));
    more->close();
}

TEST_F(NoteToolbar, TheOptionsButtonOpensTheEditorsOptionsMenuWithEveryEntry)
{
    CLuDlgNoteToolbar& toolbar = open("Hi");
    const auto [more, texts] = openOptionsMenu(*toolbar.ui.btnMore);
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(texts.contains("Find and Replace..."));
    EXPECT_TRUE(texts.contains("Character Set"));
    more->close();
}

TEST_F(ConfigurableToolbar, AnotherListKindCarriesOnToTheLaterLinesOfTheOldKind)
{
    CLuDlgNoteToolbarConfig& toolbar = openConfigurable("\\pxi-3,l3,t3;1.\tOne\\P2.\tTwo\\P\\pxi0,l0,t0;Plain");
    ASSERT_EQ(editor().lineAt(1)->m_listType, CLuNoteLine::kNumbered);
    // The label is a single glyph, so glyph 2 of the first line is the "n" of "One". Replacing one
    // label glyph by another leaves both the glyph count and this index unchanged.
    editor().setMarkerPosition(0, 2, true, false, false);
    const int glyphs = editor().lineAt(0)->glyphCount();
    toolbar.clicked_bulleted();
    EXPECT_EQ(editor().lineAt(0)->m_listType, CLuNoteLine::kBulleted);
    EXPECT_EQ(editor().lineAt(1)->m_listType, CLuNoteLine::kBulleted);
    EXPECT_EQ(editor().lineAt(2)->m_listType, CLuNoteLine::kNoList);
    // One prefix for another: the caret and the tab stops stay where they were.
    EXPECT_EQ(editor().lineAt(0)->glyphCount(), glyphs);
    EXPECT_EQ(editor().m_cursor.glyph(), 2);
    EXPECT_EQ(editor().lineAt(0)->tabPositions().size(), 1);
    EXPECT_TRUE(toolbar.bulleted());
}

TEST_F(ConfigurableToolbar, APressInTheTextOfAValueBoxGivesItTheKeysAndAPressOnAnotherControlGivesThemBack)
{
    CLuDlgNoteToolbarConfig& toolbar = openConfigurable("Hi");
    // The press goes to the line edit inside the spin box, since that child is what the mouse hits
    // in the text. The steps alternate between a value box and another control, so the flag has to
    // change at each one.
    const auto textOf = [](QAbstractSpinBox* box) { return box->findChild<QLineEdit*>(); };
    const struct {
        QWidget* pressed;
        bool keysInTheToolbar;
    } steps[] = {
        {toolbar.ui.heightComboBox->lineEdit(), true}, {toolbar.ui.btnCopy, false},
        {textOf(toolbar.ui.trackSpinBox), true},       {toolbar.ui.fontComboBox, false},
        {textOf(toolbar.ui.obliqueSpinBox), true},     {toolbar.ui.btnTextBold, false},
        {textOf(toolbar.ui.widthSpinBox), true},       {toolbar.ui.textStylecomboBox, false},
    };
    for (const auto& [pressed, keysInTheToolbar] : steps) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(pressed, &press);
        EXPECT_EQ(toolbar.getToolbarControlsFocussed(), keysInTheToolbar) << pressed->objectName().toStdString();
    }
}

TEST_F(ConfigurableToolbar, TheArrowsMoveThroughAFactorBoxsTextAndTheWheelTurnsAndAppliesItsValue)
{
    CLuDlgNoteToolbarConfig& toolbar = openConfigurable("Hi");
    editor().selectAll();
    for (CLuQtUnitSpinBox* box : {toolbar.ui.obliqueSpinBox, toolbar.ui.trackSpinBox, toolbar.ui.widthSpinBox}) {
        QLineEdit* text = box->findChild<QLineEdit*>();
        // From position 1, Up moves the text cursor to 2 and Down moves it back to 1. A spin box
        // would normally step its value on these keys, hence the check that the value is the same
        // afterwards.
        text->setCursorPosition(1);
        const double value = box->value();
        EXPECT_TRUE(keyConsumed(box, Qt::Key_Up));
        EXPECT_EQ(text->cursorPosition(), 2);
        EXPECT_TRUE(keyConsumed(box, Qt::Key_Down));
        EXPECT_EQ(text->cursorPosition(), 1);
        EXPECT_DOUBLE_EQ(box->value(), value);
    }
    // An angle delta of 120 is one notch of an ordinary wheel. It raises the tracking from 1 by
    // one step of 0.05, and 1.05 is written to the selected text at once.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(toolbar.ui.trackSpinBox, &wheel);
    EXPECT_DOUBLE_EQ(toolbar.ui.trackSpinBox->value(), 1.05);
    EXPECT_EQ(accepted(), "{\\T1.05;Hi}");
}

TEST_F(ConfigurableToolbar, ThePasteButtonPastesAtTheCaret)
{
    // The button is offered while the clipboard holds something to paste.
    QGuiApplication::clipboard()->setText("!?");
    CLuDlgNoteToolbarConfig& toolbar = openConfigurable("Hi");
    // Position 2 is behind the last letter of "Hi", so the pasted text follows it.
    editor().setMarkerPosition(0, 2, true, false, false);
    ASSERT_TRUE(toolbar.ui.btnPaste->isEnabled());
    toolbar.ui.btnPaste->click();
    EXPECT_EQ(accepted(), "{Hi!?}");
}
