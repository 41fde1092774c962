/*
 * Tests the parser that turns drawing codes such as %%d into signs, and the palette's text fields,
 * which do the same to what is typed, pasted or set. Text enters a field as key clicks, as MIME
 * data through Pasted, or through setText, and the tests read back the plain text, the caret and
 * the effect of undo. The later tests cover how the fields grow with their text, how they pass on
 * the wheel, and how the tab widget draws padded labels. None of it needs a drawing.
 */
#include "dimensionpalette/LuDimSymbolCodes.h"
#include "dimensionpalette/LuSmartEdits.h"
#include "dimensionpalette/LuSymbolTextEdit.h"
#include "support/sdk/KeyPresses.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QTest>

#include <gmock/gmock.h>

namespace {

using namespace testing;

const QChar kDegree(0x00B0);
const QChar kPlusMinus(0x00B1);
const QChar kDiameter(0x00D8);

TEST(DimSymbolCodes, TurnsCodesIntoTheirSignsAndTellsWhereTheFirstWas)
{
    // first is the position of the first code in the typed text, or -1 if nothing was turned. In
    // "%%%d" it is 1: the two percent signs next to the letter make the code, and the one before
    // them stays as text.
    struct Row {
        QString typed;
        QString shown;
        int first;
    };
    for (const Row& row : {
             Row{"a%%db", QString("a") + kDegree + "b", 1},
             Row{"%%P x %%D", QString(kPlusMinus) + " x " + kDegree, 0},
             Row{"%%%d", QString("%") + kDegree, 1},
             Row{"\\U+00B1", QString(kPlusMinus), 0},
             Row{"x\\U+00", "x\\U+00", -1},
             Row{"\\U+zzzz \\U+00D8", QString("\\U+zzzz ") + kDiameter, 8},
             // Only four hexadecimal digits make an escape, as the drawing reads one.
             Row{"\\U+0x41", "\\U+0x41", -1},
             Row{"\\U+ 41 ", "\\U+ 41 ", -1},
             Row{"\\U+-041", "\\U+-041", -1},
             Row{QString("\\U+00") + QChar(0x0664) + "1", QString("\\U+00") + QChar(0x0664) + "1", -1},
             Row{"\\U+00b0", QString(kDegree), 0},
             Row{"%%c12", QString(kDiameter) + "12", 0},
             Row{"no codes", "no codes", -1},
             Row{"", "", -1},
         }) {
        // parseText rewrites its argument in place, so it gets a copy of the constant row.
        QString text = row.typed;
        EXPECT_EQ(LuDimSymbolCodes::parseText(text), row.first) << row.typed.toStdString();
        EXPECT_EQ(text, row.shown) << row.typed.toStdString();
    }
}

TEST(DimSymbolCodes, FindsTheFirstOfTheLongestLines)
{
    QString longest;
    // "abc" and "xyz" are equally long and the first is kept, so a line has to be longer, not just
    // as long, to replace the one held.
    LuDimSymbolCodes::maximumLengthString("abc\nxyz\nab", longest);
    EXPECT_EQ(longest, "abc");
    // The string is input as well as output: its "abc" from the first call beats the one-letter
    // lines given here, which lets a caller find the longest line over several texts.
    LuDimSymbolCodes::maximumLengthString("a\nb", longest);
    EXPECT_EQ(longest, "abc");
}

/// A field into which a test pastes, as the clipboard or a drop would.
template <class Field>
class Pasted : public Field {
public:
    // insertFromMimeData is protected in Qt's text edit, so it takes a derived class to call it.
    void paste(const QString& text)
    {
        QMimeData data;
        data.setText(text);
        // The base class depends on the template parameter, so the inherited name is found only
        // through this->.
        this->insertFromMimeData(&data);
    }
};

class PaletteFields : public Test {};

TEST_F(PaletteFields, TurnATypedCodeWhenItsLastCharacterComes)
{
    CLuSymbolTextEdit edit;
    QTest::keyClicks(&edit, "x%%");
    EXPECT_EQ(edit.toPlainText(), "x%%");
    QTest::keyClicks(&edit, "d");
    EXPECT_EQ(edit.toPlainText(), QString("x") + kDegree);
    // The three characters of the code have become one, so the caret moves from 4 back to 2, right
    // behind the sign.
    EXPECT_EQ(edit.textCursor().position(), 2);

    // Three digits are not yet an escape; the fourth, typed below, completes it.
    QTest::keyClicks(&edit, " \\U+00B");
    EXPECT_EQ(edit.toPlainText(), QString("x") + kDegree + " \\U+00B");
    QTest::keyClicks(&edit, "1");
    EXPECT_EQ(edit.toPlainText(), QString("x") + kDegree + " " + kPlusMinus);

    // One undo gives the code back as typed.
    edit.undo();
    EXPECT_THAT(edit.toPlainText().toStdString(), HasSubstr("\\U+00B1"));
}

TEST_F(PaletteFields, TurnTheCodeAtTheCaretAndNotAnEqualOneBeforeIt)
{
    CLuSymbolTextEdit edit;
    QTest::keyClicks(&edit, "%%d");
    // Undo is the way to get an unturned code into the field, since typing one turns it.
    edit.undo();
    ASSERT_EQ(edit.toPlainText(), "%%d");
    // Typed beside it, a letter leaves the code alone.
    edit.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&edit, "x");
    EXPECT_EQ(edit.toPlainText(), "x%%d");

    edit.moveCursor(QTextCursor::End);
    // The field now holds two equal codes, and the one that ends at the caret is turned. A search
    // from the start of the text would hit the first.
    QTest::keyClicks(&edit, " %%d");
    EXPECT_EQ(edit.toPlainText(), QString("x%%d ") + kDegree);

    // Typed in the middle, the caret stays after the sign and before what follows.
    CLuSymbolTextEdit middle;
    middle.setPlainText("ab");
    middle.moveCursor(QTextCursor::Start);
    middle.moveCursor(QTextCursor::Right);
    QTest::keyClicks(&middle, "%%c");
    EXPECT_EQ(middle.toPlainText(), QString("a") + kDiameter + "b");
    EXPECT_EQ(middle.textCursor().position(), 2);
}

TEST_F(PaletteFields, TurnACodeCompletedOverTheSelection)
{
    CLuSymbolTextEdit edit;
    edit.setPlainText("%%x");
    QTextCursor cursor = edit.textCursor();
    // Selects the x, so the typed p replaces it and the text stays three characters long. A check
    // that waits for the text to grow would miss this code.
    cursor.setPosition(2);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    QTest::keyClicks(&edit, "p");
    EXPECT_EQ(edit.toPlainText(), QString(kPlusMinus));
}

TEST_F(PaletteFields, TurnThePastedCodesAndMakeOneLineOfAPaste)
{
    Pasted<CLuSymbolTextEdit> edit;
    edit.paste("a%%pb");
    EXPECT_EQ(edit.toPlainText(), QString("a") + kPlusMinus + "b");
    // What is typed after a paste is turned as ever.
    QTest::keyClicks(&edit, "%%d");
    EXPECT_EQ(edit.toPlainText(), QString("a") + kPlusMinus + "b" + kDegree);

    Pasted<CLuSymbolSingleLineTextEdit> unbroken;
    unbroken.paste("a%%pb");
    EXPECT_EQ(unbroken.toPlainText(), QString("a") + kPlusMinus + "b");

    // A pair of break characters counts as one break and leaves one space, not two.
    for (const char* lineBreak : {"\r\n", "\n\r", "\n"}) {
        Pasted<CLuSymbolSingleLineTextEdit> line;
        line.paste(QString("one") + lineBreak + "two");
        EXPECT_EQ(line.toPlainText(), "one two") << lineBreak;
    }
}

TEST_F(PaletteFields, LeaveReturnInAOneLineFieldToItsParent)
{
    CLuSymbolSingleLineTextEdit line;
    QTest::keyClicks(&line, "ab");
    // The key is reported as not handled, which lets the parent act on it, and the text gains no
    // line.
    EXPECT_FALSE(pressKey(line, Qt::Key_Return));
    EXPECT_EQ(line.toPlainText(), "ab");
    EXPECT_EQ(line.document()->lineCount(), 1);
}

TEST_F(PaletteFields, GrowWithTheirLongestLineFromAShareOfTheirFirstWidth)
{
    // Declared before its children, which are on the stack too: they are destroyed first and leave
    // the parent, which would otherwise try to delete them.
    QWidget parent;
    CLuSmartTextEdit text(&parent);
    CLuSmartLineEdit line(&parent);
    CLuSmartComboBox combo(&parent);
    // In small letters the room beside an empty text is narrower than the least width.
    QFont small = text.font();
    small.setPixelSize(5);
    for (QWidget* field : std::initializer_list<QWidget*>{&text, &line, &combo})
        field->setFont(small);
    EXPECT_EQ(text.minimumSizeHint().width(), 33);
    EXPECT_EQ(line.sizeHint().width(), 33);
    EXPECT_EQ(combo.sizeHint().width(), 50);

    text.setText("one line");
    // The height of one line, to compare with the two lines set next.
    const int lineHeight = text.height();
    text.setText("a longer line than the field\nshort");
    EXPECT_GT(text.sizeHint().width(), 33);
    EXPECT_GT(text.height(), lineHeight);
    // As high as their lines, with half a line's spacing and a little more beneath.
    const QFontMetrics metrics(small);
    // With a font 6 high and a line spacing of 6, two lines take 2 * 6 + 3 + 3 = 18 and one line
    // takes 12. The half spacing is an integer division.
    EXPECT_EQ(text.height(), 2 * metrics.height() + metrics.lineSpacing() / 2 + 3);
    line.setText("%%c12");
    EXPECT_EQ(line.toPlainText(), QString(kDiameter) + "12");
    // With the caret at the start, a setText that merely inserted there would leave the old text
    // behind the new one.
    line.moveCursor(QTextCursor::Start);
    line.setText("%%p1 over %%c12");
    EXPECT_EQ(line.toPlainText(), QString(kPlusMinus) + "1 over " + kDiameter + "12") << "set over a text";
    EXPECT_EQ(line.height(), metrics.height() + metrics.lineSpacing() / 2 + 3);
    // What is typed next follows the text set.
    QTest::keyClicks(&line, "x");
    EXPECT_EQ(line.toPlainText(), QString(kPlusMinus) + "1 over " + kDiameter + "12x");
    line.setText("");
    EXPECT_TRUE(line.toPlainText().isEmpty());

    // Setting a text is one step, whatever it replaces.
    text.setText("first");
    text.setText("second");
    // If clearing and inserting were separate steps, one undo would leave the field empty instead
    // of giving "first".
    text.undo();
    EXPECT_EQ(text.toPlainText(), "first");
}

TEST_F(PaletteFields, WidenInTheirRowAsTheyAreTyped)
{
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* line = new CLuSmartLineEdit(&row);
    layout->addWidget(line);
    // The stretch takes the spare room of the 800 wide row, so the field keeps to the width it
    // asks for and has room to grow.
    layout->addStretch();
    row.resize(800, 60);
    row.show();
    QCoreApplication::processEvents();
    const int before = line->width();
    QTest::keyClicks(line, "a text a good deal longer than the field was");
    // The layout reacts to a changed size hint through a posted event, so the new width is there
    // only after the events have run.
    QCoreApplication::processEvents();
    EXPECT_GT(line->width(), before);
}

TEST_F(PaletteFields, LetTheWheelScrollThePalette)
{
    CLuSmartTextEdit text;
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Scroll areas get their wheel events through the viewport. An event left unaccepted goes on
    // to the parent, which is how the palette can scroll under the cursor.
    QApplication::sendEvent(text.viewport(), &wheel);
    EXPECT_FALSE(wheel.isAccepted());
}

TEST_F(PaletteFields, GiveTheFavouritesTheirOwnTabBar)
{
    CLuTabWidget tabs;
    EXPECT_TRUE(qobject_cast<CLuSmartTabBar*>(tabs.tabBar()));
}

TEST_F(PaletteFields, ShowTheWordsOfTabLabelsPaddedBeyondTheirTabs)
{
    // As the favourites panel sets them: labels of 64 characters in tabs of a fixed width.
    const auto drawnTabs = [](const QString& first, const QString& second) {
        CLuTabWidget tabs;
        // Two tabs of 216 take 432 and fit the widget's 435, so both can be grabbed whole.
        tabs.setStyleSheet("QTabBar::tab { height: 21px; width: 216px; }\n");
        tabs.addTab(new QWidget, first.leftJustified(64));
        tabs.addTab(new QWidget, second.leftJustified(64));
        tabs.resize(435, 115);
        tabs.show();
        QCoreApplication::processEvents();
        std::vector<QImage> drawn;
        for (const int index : {0, 1})
            drawn.push_back(tabs.tabBar()->grab(tabs.tabBar()->tabRect(index)).toImage());
        return drawn;
    };
    const std::vector<QImage> padded = drawnTabs("Recent", "Saved");
    // The same tabs with labels of spaces alone: any pixel that differs from them belongs to the
    // word.
    const std::vector<QImage> blank = drawnTabs("", "");
    for (const int index : {0, 1}) {
        // Images of different sizes are unequal too, so without this check the comparison below
        // could pass with no word drawn.
        ASSERT_EQ(padded[index].size(), blank[index].size());
        // The current tab and the one behind it alike.
        EXPECT_NE(padded[index], blank[index]) << "the word is drawn inside tab " << index;
    }
}

} // namespace
