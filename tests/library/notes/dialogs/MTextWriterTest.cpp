/*
 * Sends text through the converter of the note dialogs and compares the codes that come back in
 * the note. The usual path is to read contents into a QTextEdit, change its QTextDocument as a
 * user would, write it back, and look at the contents, the TEXT field or the text height. The
 * helpers make the changes through cursors, so their positions count characters of the document
 * and not of the coded contents. The note is shared by all reads of a test: a new read replaces
 * the contents and the editor, but a text height left by an earlier write stays.
 */
#include "NoteDialogTest.h"

#include "kernel/services/LuApplicationSettings.h"
#include "notes/dialogs/LuRichTextFormat.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "support/kernel/DialogAnswers.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QtMath>

#include <functional>

namespace {

/// What an edit in the dialog does to its document.
using Edit = std::function<void(QTextDocument&)>;

// Positions count from 0 and a paragraph break takes one too, so 1 to 2 is the b of abc. The merge
// sets the properties held in the change and leaves the others alone, so it can't take a property
// away.
void changeRange(QTextDocument& document, int from, int to, const QTextCharFormat& change)
{
    QTextCursor cursor(&document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(change);
}

// Holds a single property, so that merging it into a range changes nothing else there.
QTextCharFormat with(int property, const QVariant& value)
{
    QTextCharFormat format;
    format.setProperty(property, value);
    return format;
}

void changeParagraph(QTextDocument& document, int block, const std::function<void(QTextBlockFormat&)>& change)
{
    QTextCursor cursor(document.findBlockByNumber(block));
    // Starts from the block's present format, because setBlockFormat replaces it whole: a margin
    // set by an earlier edit would otherwise be lost.
    QTextBlockFormat format = cursor.blockFormat();
    change(format);
    cursor.setBlockFormat(format);
}

/// Inserts a field object of the given number at a position, in the format of the character before it.
void insertField(QTextDocument& document, int position, const OdDbFieldPtr& field, int number)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    QTextCharFormat format = cursor.charFormat();
    // The number becomes part of the object type, so fields 0 and 1 side by side differ in type,
    // while the field itself travels in the kField property.
    format.setObjectType(LuRichText::kFieldObject + number);
    format.setProperty(LuRichText::kField, QVariant::fromValue(field));
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

void typeAt(QTextDocument& document, int position, const QString& text)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    cursor.insertText(text);
}

/// Switches the application's unbraced writing on for as long as it lives.
class Unbraced {
public:
    // Keeps the flags as they were before the bit is added, so that the destructor restores them
    // exactly, even if the bit was already on. This also holds when a failed assertion leaves the
    // test early.
    Unbraced() : m_flags(GetLuApplicationSettings()->GetFeatureFlags())
    {
        GetLuApplicationSettings()->SetFeatureFlags(m_flags | CLuApplicationSettings::kUnbracedMText);
    }
    ~Unbraced() { GetLuApplicationSettings()->SetFeatureFlags(m_flags); }

private:
    std::uint32_t m_flags;
};

// One row of the table below: the raw contents given to the note, the edit made after reading,
// which may be empty, and the exact contents expected after writing.
struct Case {
    const char* name;
    const char* contents;
    Edit edit;
    const char* written;
};

} // namespace

using MTextWriter = NoteDialogTest;

// Codes mark differences between neighbouring runs, and the way back is written as well as the way
// there. In the row of relative heights, b is twice as high as a, so c, back at the first height,
// needs 0.5x: the factor applies to the height before it, not to the height of the note.
TEST_F(MTextWriter, WritesEachChangeOfFormatAsTheCodesForIt)
{
    OdCmColor orange;
    // The number after \c has red in its lowest byte: 255 + 128 * 256 + 0 * 65536 = 33023.
    orange.setRGB(255, 128, 0);
    const Case cases[] = {
        {"plain", "abc", {}, "{abc}"},
        {"paragraphs", "abc\\Pdef", {}, "{abc\\Pdef}"},
        {"bold", "abc",
         [](QTextDocument& text) { changeRange(text, 1, 2, with(QTextFormat::FontWeight, QFont::Bold)); },
         "{a\\fArial|b1|i0|c0|p34;b\\fArial|b0|i0|c0|p34;c}"},
        {"index colour", "{\\C1;red}black", {}, "{\\C1;red\\C256;black}"},
        {"true colour", "abc",
         [&](QTextDocument& text) { changeRange(text, 1, 2, with(LuRichText::kColor, QVariant::fromValue(orange))); },
         "{a\\c33023;b\\C256;c}"},
        {"black brush", "ab",
         [](QTextDocument& text) {
             QTextCharFormat brush;
             brush.setForeground(Qt::black);
             brush.clearProperty(LuRichText::kColor);
             QTextCursor cursor(&text);
             cursor.setPosition(1);
             cursor.setPosition(2, QTextCursor::KeepAnchor);
             // With a selection, charFormat() describes the character before the cursor's
             // position, which is b at position 2.
             QTextCharFormat format = cursor.charFormat();
             format.clearProperty(LuRichText::kColor);
             format.setForeground(Qt::black);
             // Replaces the format instead of merging, since a merge would leave kColor in place.
             // What remains is the black brush alone, and the writer has to find colour 7 from it.
             cursor.setCharFormat(format);
         },
         "{a\\C7;b}"},
        {"relative heights", "a{\\H2x;b}c", {}, "{a\\H2x;b\\H0.5x;c}"},
        {"escapes", "", [](QTextDocument& text) { typeAt(text, 0, QStringLiteral("a{b}\\c\u00A045\u00B0")); },
         "{a\\{b\\}\\\\c\\~45%%d}"},
        {"capitals", "ab",
         [](QTextDocument& text) {
             // The document still holds small letters and just displays them as capitals, so the
             // capitals in the result come from the writer.
             changeRange(text, 0, 2, with(QTextFormat::FontCapitalization, QFont::AllUppercase));
         },
         "{AB}"},
        {"left margin", "{a\\Pb\\Pc}",
         [](QTextDocument& text) {
             // A margin of 20 is written as l1. The next paragraph has the same margin and gets no
             // code, and the third, which has none, is set back with l0.
             changeParagraph(text, 0, [](QTextBlockFormat& format) { format.setLeftMargin(20); });
             changeParagraph(text, 1, [](QTextBlockFormat& format) { format.setLeftMargin(20); });
         },
         "{\\pxl1;a\\Pb\\P\\pl0;c}"},
        {"alignment", "{a\\Pb\\Pc}",
         [](QTextDocument& text) {
             changeParagraph(text, 0, [](QTextBlockFormat& format) { format.setAlignment(Qt::AlignHCenter); });
             // Left alignment that is set differs from none at all: b, which has none, is written
             // with q* after the centred a, and c with ql.
             changeParagraph(text, 2, [](QTextBlockFormat& format) { format.setAlignment(Qt::AlignLeft); });
         },
         "{\\pxqc;a\\P\\pq*;b\\P\\pql;c}"},
        {"indent and tabs", "a",
         [](QTextDocument& text) {
             changeParagraph(text, 0, [](QTextBlockFormat& format) {
                 // The scale is that of the margins, 20 to one unit: an indent of 10 becomes 0.5,
                 // and stops at 20 and 40 become 1 and 2, the right one marked with r.
                 format.setTextIndent(10);
                 format.setTabPositions(
                     {QTextOption::Tab(20, QTextOption::LeftTab), QTextOption::Tab(40, QTextOption::RightTab)});
             });
         },
         "{\\pxi0.5,t1,r2;a}"},
        {"column breaks", "a\\Nb\\Pc\\N", {}, "{a\\Nb\\Pc\\N}"},
        {"return in a column", "a\\Nb",
         [](QTextDocument& text) {
             // A column break starts a new block just as a paragraph break does, so b is block 1.
             QTextCursor cursor(text.findBlockByNumber(1));
             cursor.movePosition(QTextCursor::EndOfBlock);
             // The new block takes over the block format of b. It must still be parted from b by
             // \P, not by a second \N.
             cursor.insertBlock();
             cursor.insertText("c");
         },
         "{a\\Nb\\Pc}"},
        {"tabs taken away", "{a\\Pb}",
         [](QTextDocument& text) {
             changeParagraph(text, 0, [](QTextBlockFormat& format) {
                 format.setTabPositions({QTextOption::Tab(20, QTextOption::LeftTab)});
             });
             // The list is emptied explicitly, and the result is \pt; without stops. Without that
             // code b would go on with the tab of a.
             changeParagraph(text, 1, [](QTextBlockFormat& format) { format.setTabPositions({}); });
         },
         "{\\pxt1;a\\P\\pt;b}"},
    };
    for (const Case& row : cases) {
        read(row.contents);
        // Rows without an edit hold an empty function, and calling that would throw.
        if (row.edit)
            row.edit(text());
        EXPECT_TRUE(write()) << row.name;
        EXPECT_EQ(shown(), row.written) << row.name;
    }
}

TEST_F(MTextWriter, GivesAnEntityInOneSizeThatSizeAsItsHeight)
{
    read("\\H5;A");
    EXPECT_DOUBLE_EQ(formatAt(0).fontPointSize(), 40.0);
    // The whole text has one size, so the write moves it into the note's height, from 2.5 to 5,
    // and the \H code disappears.
    write();
    EXPECT_EQ(shown(), "{A}");
    EXPECT_DOUBLE_EQ(note->textHeight(), 5.0);

    // Builds on the height of 5 left by the write above; B is relative to it.
    read("A{\\H2x;B}");
    write();
    EXPECT_EQ(shown(), "{A\\H2x;B}");
    EXPECT_DOUBLE_EQ(note->textHeight(), 5.0);

    // Runs in two sizes leave the note its height, also where the first is the larger.
    read("{\\H2x;A}B");
    write();
    EXPECT_EQ(shown(), "{\\H2x;A\\H0.5x;B}");
    EXPECT_DOUBLE_EQ(note->textHeight(), 5.0);
}

TEST_F(MTextWriter, ComesBackToTheStyleSlantInDegreesAndToItsWidth)
{
    const OdDbTextStyleTableRecordPtr style = note->textStyle().openAs<OdDbTextStyleTableRecord>(OdDb::kForWrite);
    // Set before the first read, as a and c take slant and width from the style. The angle is
    // stored in radians, yet \Q has to come back as 15 degrees.
    style->setObliquingAngle(qDegreesToRadians(15.0));
    style->setXScale(0.8);

    read("a{\\Q30;b}c");
    write();
    EXPECT_EQ(shown(), "{a\\Q30;b\\Q15;c}");
    read("a{\\W1;b}c");
    write();
    EXPECT_EQ(shown(), "{a\\W1;b\\W0.8;c}");
}

TEST_F(MTextWriter, KeepsFieldsInTheTextFieldAndShowsTheirValues)
{
    read("ab");
    insertField(text(), 1, fieldShowing("42"), 0);
    EXPECT_TRUE(write());
    EXPECT_EQ(fieldCode(), "{a%<\\_FldIdx 0>%b}");
    EXPECT_EQ(shown(), "{a42b}");
    ASSERT_EQ(note->getField("TEXT")->childCount(), 1);

    // Read again, the field is one object that shows its value.
    CLuMTextParser::createInstance(note, document);
    // The fixture's read() won't do here, because it would first replace the contents by a string.
    // The new editor is empty, so what it shows next can come from the note alone.
    edit = std::make_unique<QTextEdit>();
    ASSERT_TRUE(parser().read(edit.get()));
    EXPECT_EQ(text().toPlainText(), QStringLiteral("a\uFFFCb"));
    EXPECT_EQ(formatAt(1).objectType(), LuRichText::kFieldObject);
    EXPECT_EQ(formatAt(1).property(LuRichText::kField).value<OdDbFieldPtr>(), note->getField("TEXT")->getChild(0));

    // Written again, it stays one field of the same text field.
    const OdDbFieldPtr textField = note->getField("TEXT");
    // The text field is compared as an object: the write must reuse it, not put a new one with the
    // same code in its place.
    EXPECT_TRUE(write());
    EXPECT_EQ(note->getField("TEXT"), textField);
    EXPECT_EQ(fieldCode(), "{a%<\\_FldIdx 0>%b}");
}

TEST_F(MTextWriter, WritesEveryFieldAlsoWithoutBraces)
{
    const Unbraced unbraced;
    read("a");
    insertField(text(), 1, fieldShowing("1"), 0);
    // The first field takes up one position, so position 2 is directly behind it. The two codes
    // must follow each other with nothing between them.
    insertField(text(), 2, fieldShowing("2"), 1);
    write();
    EXPECT_EQ(fieldCode(), "a%<\\_FldIdx 0>%%<\\_FldIdx 1>%");
    EXPECT_EQ(shown(), "a12");

    note->removeField("TEXT");
    read("");
    write();
    EXPECT_EQ(shown(), "") << "empty contents are stored too";
}

TEST_F(MTextWriter, AsksBeforeCuttingAnOverLongTextAndChangesNothingOnCancel)
{
    // All in one size, so that writing would also change the text height.
    read("\\H5;short");
    const double height = note->textHeight();
    // The letters take the format found at the start, so the text stays in one size and a
    // completed write would set the height to 5.
    typeAt(text(), 0, QString(32001, 'x'));
    QTextCursor cursor(&text());
    cursor.movePosition(QTextCursor::End);
    // Stands at position 32006, after 32001 letters and the word short, and so beyond the cut. A
    // cancelled write must not leave it on the note either.
    insertField(text(), cursor.position(), fieldShowing("1"), 0);
    {
        DialogAnswers answers;
        answers.press(QMessageBox::Cancel);
        EXPECT_FALSE(write());
        EXPECT_EQ(answers.messages(), QStringList{"Text too long. Truncate?"});
    }
    EXPECT_EQ(shown(), "\\H5;short");
    EXPECT_FALSE(note->hasFields());
    EXPECT_EQ(note->textHeight(), height);

    DialogAnswers answers;
    answers.press(QMessageBox::Ok);
    EXPECT_TRUE(write());
    // The same write, now confirmed, does change the height, which shows that the check after
    // Cancel could have failed.
    EXPECT_EQ(note->textHeight(), 5.0);
    EXPECT_TRUE(note->hasFields());
}

TEST_F(MTextWriter, CutsAnOverLongTextBetweenCharactersAndBeforeACode)
{
    struct Tail {
        const char* name;
        QString ending;
        int kept;
    };
    const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
    // The contents begin with "{" and 31998 letters, so that the ending starts at code unit 31999.
    const Tail tails[] = {
        {"letters", "abc", 32000},
        {"pair of surrogates", emoji, 31999},
        {"code", "\\H2x;b", 31999},
        {"escape", "\\\\", 31999},
    };
    // The limit is 32000 code units, so just one unit of the ending fits. The letter a fills it,
    // giving 32000. A surrogate pair, a code or an escaped backslash needs more than one and is
    // left out whole, giving 31999.
    for (const Tail& tail : tails) {
        // The ten letters at the end push every row over the limit, also those with an ending of
        // two units.
        read(QString(31998, 'x') + tail.ending + QString(10, 'y'));
        DialogAnswers answers;
        answers.press(QMessageBox::Ok);
        EXPECT_TRUE(write()) << tail.name;
        EXPECT_EQ(note->contents().size(), tail.kept) << tail.name;
        EXPECT_TRUE(note->contents().startsWith("{x")) << tail.name;
    }
}

// Works on the note's contents directly, without a write. A closing brace must stay last, so the
// new text goes in front of it. A brace after one backslash is a character and the text goes
// behind it; after two backslashes, which are one escaped backslash, it closes the group again.
TEST_F(MTextWriter, AddsComposedTextUnderlinedWithoutLosingTheLastCharacter)
{
    const std::pair<const char*, const char*> rows[] = {
        {"{abc}", "{abc\\Lxy\\l}"},     {"abc", "abc\\Lxy\\l"}, {"{a\\}", "{a\\}\\Lxy\\l"},
        {"{a\\\\}", "{a\\\\\\Lxy\\l}"}, {"", "\\Lxy\\l"},
    };
    for (const auto& [contents, expected] : rows) {
        read(contents);
        parser().addPreEditStr("xy");
        EXPECT_EQ(shown(), expected) << contents;
    }
    read("{abc}");
    // Empty composed text must not leave an empty pair of \L and \l behind.
    parser().addPreEditStr("");
    EXPECT_EQ(shown(), "{abc}");
}

// The code is padded with zeros to four capital hex digits, so 0xE9 gives 00E9, and a longer one
// keeps all its digits.
TEST(MTextUnicode, NamesACharacterByItsCode)
{
    EXPECT_EQ(CLuMTextParser::toUnicodeHex(0x2248), "\\U+2248");
    EXPECT_EQ(CLuMTextParser::toUnicodeHex(0xE9), "\\U+00E9");
    EXPECT_EQ(CLuMTextParser::toUnicodeHex(0x1F600), "\\U+1F600");
}

TEST_F(MTextWriter, WritesEachCopyOfAFieldAsAFieldOfItsOwn)
{
    // A field copied and pasted in the dialog's editor keeps its format, the field with it.
    const std::pair<const char*, std::vector<int>> rows[] = {
        {"side by side, in one run", {1, 2}},
        {"apart", {1, 3}},
    };
    for (const auto& [placed, positions] : rows) {
        SCOPED_TRACE(placed);
        read("ab");
        const OdDbFieldPtr field = fieldShowing("42");
        // Both copies hold the same field and the same number, so nothing in their formats tells
        // them apart. Positions 1 and 2 put them side by side; with 1 and 3 the b stands between
        // them.
        for (const int position : positions)
            insertField(text(), position, field, 0);
        ASSERT_TRUE(write());
        EXPECT_EQ(QString::fromStdString(shown()).count("42"), 2);
        const OdDbFieldPtr textField = note->getField("TEXT");
        ASSERT_EQ(textField->childCount(), 2);
        // Two entries that share one object would pass the count above, so the children are
        // compared too.
        EXPECT_NE(textField->getChild(0), textField->getChild(1));
        // The next row counts the children of the note's text field and has to begin without this
        // one.
        note->removeField("TEXT");
    }
}
