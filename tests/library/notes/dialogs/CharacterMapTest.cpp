/*
 * Tests the character grid on its own, then the dialog around it, then the result on the clipboard
 * and in a note. The grid turns a point into a code by rows of 20 cells and keeps one picked cell.
 * The dialog gathers picked, typed or inserted characters in its field, together with the font
 * chosen at that moment. Copying puts them on the clipboard twice, as a note record with font
 * codes and as plain text, and the last test pastes the record into an editor.
 */
#include "library/notes/NoteTestSupport.h"

#include "notes/clipboard/LuNoteClipboard.h"
#include "notes/dialogs/CharacterWidget.h"
#include "notes/dialogs/LuDlgCharMap.h"
#include "support/workbench/DialogParts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

using CharacterMap = NoteEditorTest;

// Gives an empty string when the clipboard has no data, so a failed copy shows up as a plain
// mismatch.
QString clipboardRecord()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? LuNoteClipboard::contentsOf(*data) : QString();
}

/// The middle of the grid's cell of a character.
QPoint cellOf(const CharacterWidget& grid, char16_t code)
{
    // The remainder by 20 is the column, the quotient the row. 'A' is 65, so column 5 and row 3;
    // with cells of 24 pixels its middle is at (132, 84).
    const int size = grid.cellSize();
    return {(code % 20) * size + size / 2, (code / 20) * size + size / 2};
}

TEST_F(CharacterMap, TheGridHoldsTheWholePlaneButItsLastSixteenCodes)
{
    CharacterWidget grid;
    grid.updateFont("Liberation Sans");
    const int size = grid.cellSize();
    EXPECT_EQ(size, std::max(24, 3 * QFontMetrics(QFont("Liberation Sans")).xHeight()));
    // 3276 rows of 20 make 65520 codes, 0x0000 to 0xFFEF, which leaves out the last sixteen of the
    // 65536.
    EXPECT_EQ(grid.sizeHint(), QSize(20 * size, 3276 * size));
    // The last cell is 3275 * 20 + 19 = 65519, or 0xFFEF; the first one of that row is 65500, or
    // 0xFFDC.
    EXPECT_EQ(grid.codeAt({19 * size + 1, 3275 * size + 1}), 0xFFEF);
    EXPECT_EQ(grid.codeAt({1, 3275 * size + 1}), 0xFFDC);
    EXPECT_FALSE(grid.codeAt({1, 3276 * size + 1}));

    EXPECT_TRUE(grid.toolTipFor(u'A').endsWith("Value: U+0041"));
    EXPECT_TRUE(grid.toolTipFor(0x00E9).endsWith("Value: U+00E9"));
    // U+E000 is a private-use code that the font has no glyph for. With merging on, another font
    // could lend one, and the tool tip would depend on the fonts installed.
    grid.updateFontMerging(false);
    EXPECT_TRUE(grid.toolTipFor(0xE000).isEmpty());
}

TEST_F(CharacterMap, PaintsEveryCellOfTheRowsShownAndThePickedOneRed)
{
    CharacterWidget grid;
    grid.updateFont("Liberation Sans");
    // Without merging, a cell is grey or white by this font alone.
    grid.updateFontMerging(false);
    // Five rows hold the codes 0 to 99, enough for the control codes and for 'A' and 'B' in the
    // fourth row.
    grid.resize(grid.sizeHint().width(), 5 * grid.cellSize());
    QTest::mouseClick(&grid, Qt::LeftButton, {}, cellOf(grid, u'A'));
    QImage image(grid.size(), QImage::Format_RGB32);
    grid.render(&image);
    const int size = grid.cellSize();
    // Samples 3 pixels inside the top left corner of a cell, past its edge and clear of the glyph
    // in the middle.
    const auto corner = [&](char16_t code) {
        const QPoint middle = cellOf(grid, code);
        return image.pixelColor(middle.x() - size / 2 + 3, middle.y() - size / 2 + 3);
    };
    EXPECT_EQ(corner(u'A'), QColor(Qt::red));
    // A control code has no glyph in the font: its cell is grey, in the last column as in the first.
    EXPECT_EQ(corner(19), QColor(Qt::gray));
    EXPECT_EQ(corner(0), QColor(Qt::gray));
    // A letter is drawn black in the middle of a white cell.
    const QPoint b = cellOf(grid, u'B');
    bool ink = false;
    // The scan stays 2 pixels off the edges, so that dark grid lines do not count as ink.
    for (int x = b.x() - size / 2 + 2; x < b.x() + size / 2 - 2; ++x) {
        for (int y = b.y() - size / 2 + 2; y < b.y() + size / 2 - 2; ++y)
            ink = ink || image.pixelColor(x, y).lightness() < 100;
    }
    EXPECT_TRUE(ink);

    // A cell that the font lacks picks nothing but takes the highlight; a new font forgets it.
    QStringList picked;
    QObject::connect(&grid, &CharacterWidget::characterSelected, [&](const QString& c) { picked << c; });
    QTest::mouseClick(&grid, Qt::LeftButton, {}, cellOf(grid, 0));
    EXPECT_TRUE(picked.isEmpty());
    grid.render(&image);
    // The pixel (1, 1) lies in the cell of code 0. That cell is red now and 'A' no longer is,
    // since one cell at a time holds the highlight.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_NE(corner(u'A'), QColor(Qt::red));
    grid.updateFont("DejaVu Sans");
    grid.render(&image);
    EXPECT_NE(image.pixelColor(1, 1), QColor(Qt::red));
}

TEST_F(CharacterMap, CollectsPickedAndTypedCharactersInTheChosenFont)
{
    // The name is given in lower case on purpose: the list has to find the font whatever its case.
    CLuDlgCharMap dialog(nullptr, "liberation sans");
    auto* fonts = part<QComboBox>(dialog, "fontComboBox");
    ASSERT_EQ(fonts->currentText().toLower(), "liberation sans");
    auto* field = part<QTextEdit>(dialog, "textEdit");
    auto* copy = part<QPushButton>(dialog, "copyButton");
    auto* grid = dialog.findChild<CharacterWidget*>();
    ASSERT_TRUE(grid);
    EXPECT_FALSE(copy->isEnabled());

    // The right button picks nothing; the same press with the left one collects the letter.
    QTest::mouseClick(grid, Qt::RightButton, {}, cellOf(*grid, u'A'));
    EXPECT_EQ(field->toPlainText(), "");
    QTest::mouseClick(grid, Qt::LeftButton, {}, cellOf(*grid, u'A'));
    EXPECT_EQ(field->toPlainText(), "A");
    EXPECT_TRUE(copy->isEnabled());

    // Return adds no line break to the field, so the text goes straight from "A" to "Ab".
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_B);
    EXPECT_EQ(field->toPlainText(), "Ab");
    // Return presses no button: the characters are copied by a click only.
    dialog.show();
    for (QWidget* watched : std::initializer_list<QWidget*>{copy, fonts}) {
        QTest::keyClick(watched, Qt::Key_Return);
        QTest::keyClick(watched, Qt::Key_Enter);
        EXPECT_TRUE(dialog.isVisible()) << watched->objectName().toStdString();
    }
    dialog.hide();
    // A character beyond the first plane is typed whole; a control character is not collected.
    const QString beyond = QString::fromUcs4(U"\U0001F600");
    for (const QString& text : {beyond, QString(QChar(0x03))}) {
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(field, &typed);
    }
    EXPECT_EQ(field->toPlainText(), "Ab" + beyond);
    // One Backspace has to take both units away, or half a pair would stay in the field.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->toPlainText(), "Ab");
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->toPlainText(), "");
    // Emptying the field disables the copy button again, as it was at the start.
    EXPECT_FALSE(copy->isEnabled());

    // Escape in the field still closes the dialog.
    dialog.show();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(CharacterMap, CopiesTheCharactersWithTheirFontsAsNoteTextAndAsPlainText)
{
    CLuDlgCharMap dialog(nullptr);
    auto* fonts = part<QComboBox>(dialog, "fontComboBox");
    ASSERT_GE(fonts->count(), 2);
    // Without a font name the dialog starts with the first font of the list.
    EXPECT_EQ(fonts->currentIndex(), 0);
    const QString first = fonts->itemText(0);
    const QString second = fonts->itemText(1);
    dialog.insertCharacter("x");
    dialog.insertCharacter("y");
    fonts->setCurrentIndex(1);
    dialog.insertCharacter("z");
    part<QPushButton>(dialog, "copyButton")->click();
    const QString code = "|b0|i0|c0|p0;";
    EXPECT_EQ(clipboardRecord(),
              "{\\f" + first + code + "x\\f" + first + code + "y\\f" + second + code + "z\\f" + second + code + "}");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "xyz");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(CharacterMap, BackslashesAndBracesArePastedAsTheCharactersThemselves)
{
    CLuDlgCharMap dialog(nullptr, "Liberation Sans");
    // The first three have a meaning of their own in note codes, so the record must put a
    // backslash before them; "a" needs none.
    for (const char* character : {"\\", "{", "}", "a"})
        dialog.insertCharacter(character);
    dialog.updateClipboard();
    // The text looked for is the end of a font code, the backslash doubled, and the start of the
    // next font code.
    EXPECT_TRUE(clipboardRecord().contains(";\\\\\\f")) << clipboardRecord().toStdString();

    // They go in where the caret stands, and the paragraph stays whole.
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "xy");
    editor->setMarkerPosition(0, 1, true, false, false);
    editor->PasteClipBoardItems();
    EXPECT_THAT(linesOf(*editor), testing::ElementsAre("x\\{}ay"));
    // Two glyphs from "xy" and four pasted ones; an escape kept as text or a font code pasted as
    // letters would raise the count.
    EXPECT_EQ(editor->lineAt(0)->glyphCount(), 6) << "one glyph a character";
    OdString typeface;
    bool bold = false;
    bool italic = false;
    int charset = 0;
    int pitch = 0;
    // Glyph 1 is the pasted backslash. Its typeface shows that the font came along with the
    // character.
    editor->lineAt(0)->m_glyphs[1]->giTextStyle().font(typeface, bold, italic, charset, pitch);
    EXPECT_EQ(QString(typeface).toLower(), "liberation sans");
}

} // namespace
