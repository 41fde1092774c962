/*
 * Checks the text helpers that a paste relies on and the clipboard record that a copy leaves
 * behind. The helpers are fed tables of input and expected result. The record goes to the system
 * clipboard as contents plus plain text, while its fields are kept in the program and found again
 * by those same contents and an index. That store is shared state, so the test that fills it ends
 * by clearing it.
 */
#include "library/notes/dialogs/NoteDialogTest.h"
#include "notes/clipboard/LuNoteClipboard.h"
#include "notes/clipboard/LuNotePastedText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

TEST(PastedText, KnowsAListLabelOnlyByADigitsLetterOrBullet)
{
    using LuNotePastedText::ListLabel;
    const std::pair<const char16_t*, ListLabel> rows[] = {
        {u"3.\tText", {20, "3", 3}},
        {u"12\u00B7\tText", {20, "12", 4}},
        {u"b.\tText", {18, "b", 3}},
        {u"B.\tText", {19, "B", 3}},
        {u"\u2022\tItem", {17, "", 2}},
        {u".\tItem", {17, "", 2}},
        {u"A1.\tText", {}},
        {u"see note.\tx", {}},
        {u"NOTE.\tx", {}},
        {u"aa.\tx", {}},
        {u"1 2.\tx", {}},
        {u"3.Text", {}},
        {u"", {}},
    };
    for (const auto& [line, expected] : rows) {
        const ListLabel label = LuNotePastedText::listLabelOf(QString::fromUtf16(line));
        EXPECT_EQ(label.kind, expected.kind) << QString::fromUtf16(line).toStdString();
        EXPECT_EQ(label.counter, expected.counter) << QString::fromUtf16(line).toStdString();
        EXPECT_EQ(label.length, expected.length) << QString::fromUtf16(line).toStdString();
    }
}

TEST(PastedText, BreaksLinesOnceForEachBreakOfAnyKind)
{
    // CR LF is one break, and a break at the very end adds no empty line: "a\rb\r" is two lines.
    // The explicit length 3 keeps the zero character in the string, where the text then ends.
    const std::pair<QString, QStringList> rows[] = {
        {"a\nb", {"a", "b"}},   {"a\r\nb", {"a", "b"}},     {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\rb\r", {"a", "b"}}, {"a\n\nb", {"a", "", "b"}}, {QString::fromLatin1("a\0b", 3), {"a"}},
    };
    for (const auto& [text, lines] : rows)
        EXPECT_EQ(LuNotePastedText::linesOf(text), lines) << text.toStdString();
}

TEST(PastedText, DropsOnlyAFinalUnescapedBreakForDimensionText)
{
    // Whether the last P belongs to a break depends on the backslashes before it. Two of them are
    // one escaped backslash followed by a letter, so nothing is dropped; with three, the third
    // starts a break and two remain.
    const std::pair<const char*, const char*> rows[] = {
        {"a\\Pb\\P", "a\\Pb"}, {"a\\Pb", "a\\Pb"}, {"a\\\\P", "a\\\\P"}, {"a\\\\\\P", "a\\\\"}, {"\\P", ""}, {"", ""},
    };
    for (const auto& [contents, kept] : rows)
        EXPECT_EQ(LuNotePastedText::withoutFinalBreak(contents), kept) << contents;
}

TEST(PastedText, TellsHtmlOfTablesAlone)
{
    EXPECT_TRUE(LuNotePastedText::isTable("<table><tr><td>1</td><td>2</td></tr></table>"));
    EXPECT_TRUE(LuNotePastedText::isTable("<p></p><table><tr><td>1</td></tr></table><p></p>"));
    // Empty HTML has no text outside a table, so it passes just as empty paragraphs around a table
    // do.
    EXPECT_TRUE(LuNotePastedText::isTable(""));
    EXPECT_FALSE(LuNotePastedText::isTable("<table><tr><td>1</td></tr></table><p>Total</p>"));
    EXPECT_FALSE(LuNotePastedText::isTable("<p>Text</p>"));
}

TEST(NoteClipboard, PublishesItsRecordWithPlainTextAndKeepsCopiesOfTheFields)
{
    const OdDbFieldPtr field = fieldShowing("42");
    LuNoteClipboard::publish("a%<\\_FldIdx 0>%\\P", "a42\n", {{0, field}});
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasFormat("NOTE_CLIPBOARD_DATA"));
    EXPECT_EQ(data->data("NOTE_CLIPBOARD_DATA"), "a%<\\_FldIdx 0>%\\P");
    EXPECT_EQ(data->text(), "a42\n");
    EXPECT_FALSE(data->hasHtml());
    EXPECT_EQ(LuNoteClipboard::contentsOf(*data), "a%<\\_FldIdx 0>%\\P");

    // The lookup needs both the exact contents and a known index; if either differs, the result is
    // null.
    const OdDbFieldPtr pasted = LuNoteClipboard::fieldFor("a%<\\_FldIdx 0>%\\P", 0);
    ASSERT_TRUE(pasted);
    EXPECT_NE(pasted, field) << "each paste gets a field of its own";
    EXPECT_NE(pasted, LuNoteClipboard::fieldFor("a%<\\_FldIdx 0>%\\P", 0));
    EXPECT_EQ(pasted->getFieldCode(OdDbField::kEvaluatedText), "42");
    EXPECT_FALSE(LuNoteClipboard::fieldFor("a%<\\_FldIdx 0>%\\P", 1));
    EXPECT_FALSE(LuNoteClipboard::fieldFor("other %<\\_FldIdx 0>%", 0)) << "contents of another copy";

    // A drag keeps its own fields and leaves the clipboard alone.
    LuNoteClipboard::keepDragged("b%<\\_FldIdx 3>%", {{3, fieldShowing("7")}});
    EXPECT_EQ(LuNoteClipboard::contentsOf(*QGuiApplication::clipboard()->mimeData()), "a%<\\_FldIdx 0>%\\P");
    EXPECT_EQ(LuNoteClipboard::fieldFor("b%<\\_FldIdx 3>%", 3)->getFieldCode(OdDbField::kEvaluatedText), "7");
    EXPECT_TRUE(LuNoteClipboard::fieldFor("a%<\\_FldIdx 0>%\\P", 0));
    LuNoteClipboard::clear();
    EXPECT_FALSE(LuNoteClipboard::fieldFor("a%<\\_FldIdx 0>%\\P", 0));
}

TEST(NoteClipboard, ReadsTheRecordUpToItsFirstZeroByte)
{
    QMimeData data;
    // The length of 10 takes in the zero and the four bytes after it, so the reader itself has to
    // stop there. The bytes before it are UTF-8.
    data.setData("NOTE_CLIPBOARD_DATA", QByteArray("\xC3\xA9t\xC3\xA9\0rest", 10));
    EXPECT_EQ(LuNoteClipboard::contentsOf(data), QStringLiteral("\u00E9t\u00E9"));
    data.setData("NOTE_CLIPBOARD_DATA", QByteArray("\0rest", 5));
    EXPECT_EQ(LuNoteClipboard::contentsOf(data), QString());
    // A byte that is not valid UTF-8 becomes the replacement character, and the text before it is
    // kept.
    data.setData("NOTE_CLIPBOARD_DATA", QByteArray("a\xFF"));
    EXPECT_EQ(LuNoteClipboard::contentsOf(data), QStringLiteral("a\uFFFD"));
}
