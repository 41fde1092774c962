/*
 * Checks text import at two levels: the static reader, which turns a file or rich text bytes into
 * plain text or an error, and the tracker, which puts a chosen file into an open note. The
 * reader's input is written to a temporary folder or passed as bytes. The tracker tests open an
 * editor on a new entity, with a widget registered as the document's view until the tracker is
 * gone.
 */
#include "NoteTestSupport.h"

#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuModalResponder.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/import/LuNoteTextImport.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/kernel/ChoosingFrame.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

class TextImport : public NoteEditorTest {
protected:
    // The stream closes when the function returns, so the contents are on disk before the caller
    // reads the path. The check is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    QString file(const QString& name, const QByteArray& contents) const
    {
        const QString path = folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(contents);
        return path;
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(TextImport, ReadsPlainTextAsUtf8UpToANulWhateverTheCaseOfItsEnding)
{
    static constexpr char contents[] = "Größe <b>1</b>\nzwei\0rest";
    // The length is passed because a bare char pointer would stop at the embedded NUL and "rest"
    // would never get into the file. The 1 taken off is the literal's own terminator.
    const LuNoteTextImport::Imported read =
        LuNoteTextImport::read(file("NOTES.TXT", QByteArray(contents, sizeof contents - 1)));
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.text, QString::fromUtf8("Größe <b>1</b>\nzwei"));
}

TEST_F(TextImport, TakesRichTextDownToItsCharacters)
{
    const QByteArray document = R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;})"
                                R"({\*\generator Writer;}\f0 Ma\'dfe \b fett\b0\par )"
                                R"(Zeile\tab zwei \u8364?\par \{x\}\\})";
    EXPECT_EQ(LuNoteTextImport::plainTextOfRichText(document), QString::fromUtf8("Maße fett\nZeile\tzwei €\n{x}\\"));
    EXPECT_EQ(LuNoteTextImport::plainTextOfRichText("{\\rtf1 never closed"), std::nullopt);
    EXPECT_EQ(LuNoteTextImport::plainTextOfRichText("plain words"), std::nullopt);
}

TEST_F(TextImport, KeepsTheQuotesDashesAndCellsThatWordProcessorsWriteAsControlWords)
{
    struct Case {
        const char* document;
        const char* text;
    };
    // One space after a control word belongs to the word, so two are needed to keep one. \cell
    // gives a tab even before \row, hence "B\t\n". \bin3 makes the next three bytes, "}{x", raw
    // data: their braces do not count, and the brace after them closes the picture.
    const Case rows[] = {
        {R"({\rtf1 it\rquote s \lquote a\rquote  \ldblquote b\rdblquote })", "it\u2019s \u2018a\u2019 \u201Cb\u201D"},
        {R"({\rtf1 1\endash 2\emdash 3\bullet x\_y\~z})", "1\u20132\u20143\u2022x\u2011y\u00A0z"},
        {R"({\rtf1 \trowd A\cell B\cell\row C\sect D})", "A\tB\t\nC\nD"},
        {"{\\rtf1 a{\\pict\\bin3 }{x}b}", "ab"},
    };
    for (const Case& row : rows)
        EXPECT_EQ(LuNoteTextImport::plainTextOfRichText(row.document), QString::fromUtf8(row.text)) << row.document;
}

TEST_F(TextImport, SaysWhyAFileGivesNothing)
{
    EXPECT_THAT(LuNoteTextImport::read(folder.filePath("missing.txt")).error.toStdString(),
                testing::HasSubstr("cannot be read"));
    EXPECT_THAT(LuNoteTextImport::read(file("broken.rtf", "{\\rtf1 {unclosed")).error.toStdString(),
                testing::HasSubstr("not a readable rich text file"));
    EXPECT_THAT(LuNoteTextImport::read(file("picture.png", "x")).error.toStdString(), testing::HasSubstr("neither"));
}

TEST_F(TextImport, TheTrackerInsertsTheChosenFileAtTheCaretAsPlainText)
{
    QWidget view;
    document->SetViewWidget(&view);
    const OdDbMTextPtr mtext = odNew<OdDbMText>();
    mtext->setTextHeight(2.5);
    mtext->setWidth(100);
    mtext->setContents("Before ");
    OdDbEntityPtr entity = mtext;
    {
        // The inner block destroys the tracker while its view is still registered and alive.
        CLuNoteEditorTracker tracker(entity, CLuNoteEditorTracker::kMText, OdGePlane(), false, 0);
        caretToEnd(tracker);
        // Answers the request for a file with this path and keeps the title and filter that were
        // asked for.
        const ChoosingFrame frame(file("import.txt", "<i>one</i>\ntwo"));
        tracker.updateImportText();
        EXPECT_EQ(frame.last().title, "Import File");
        EXPECT_EQ(frame.last().filter, "Text file (*.txt);;Rich text file (*.rtf)");
        EXPECT_THAT(linesOf(*tracker.getActiveEditor()), testing::ElementsAre("Before <i>one</i>", "two"))
            << "markup stays text";
    }
    document->SetViewWidget(nullptr);
}

TEST_F(TextImport, WhatIsTypedIntoTheFileDialogIsForTheDialogAndNotForTheNote)
{
    QWidget view;
    document->SetViewWidget(&view);
    const OdDbMTextPtr mtext = odNew<OdDbMText>();
    mtext->setTextHeight(2.5);
    mtext->setContents("Before");
    OdDbEntityPtr entity = mtext;
    {
        CLuNoteEditorTracker tracker(entity, CLuNoteEditorTracker::kMText, OdGePlane(), false, 0);
        // The file dialog of the import, open over the edit: a name, Return to choose, Escape to leave it.
        QDialog chooser;
        QLineEdit name(&chooser);
        chooser.setWindowModality(Qt::ApplicationModal);
        chooser.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &chooser);
        QStringList asked;
        // Notes the text of message boxes, so that a Return or Escape which reached the note and
        // raised a question would show up below.
        const CLuModalResponder responder([&asked](QDialog& dialog) {
            if (const auto* box = qobject_cast<QMessageBox*>(&dialog))
                asked.append(box->text());
        });
        // The names that complete what is typed pop up in a window of their own.
        QWidget completions(nullptr, Qt::Popup);
        // Creates the native window now; without it windowHandle() in the table would be null.
        completions.winId();
        const struct {
            QObject* watched;
            int key;
            QString text;
            bool forTheNote;
        } keys[] = {{&name, Qt::Key_A, "a", false},
                    {&name, Qt::Key_Return, "\r", false},
                    {&name, Qt::Key_Escape, {}, false},
                    {&completions, Qt::Key_B, "b", false},
                    {completions.windowHandle(), Qt::Key_Down, {}, false},
                    {&view, Qt::Key_Right, {}, true}};
        for (const auto& [watched, key, text, forTheNote] : keys) {
            // The popup opens only at its own row, so the first three rows run with the dialog
            // alone. It stays open for the two rows after it.
            if (watched == &completions)
                completions.show();
            QKeyEvent press(QEvent::KeyPress, key, {}, text);
            bool handled = false;
            OdResBufPtr result;
            EXPECT_EQ(tracker.eventFilter(watched, &press, &handled, result), forTheNote) << key;
            EXPECT_FALSE(handled) << "the edit goes on after key " << key;
        }
        EXPECT_THAT(linesOf(*tracker.getActiveEditor()), testing::ElementsAre("Before"));
        EXPECT_EQ(asked.join(" | ").toStdString(), "") << "no question about the note";
    }
    document->SetViewWidget(nullptr);
}
