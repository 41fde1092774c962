#pragma once

#include "notes/dialogs/LuMTextParser.h"
#include "support/kernel/DocumentTest.h"

#include <QTextEdit>

#include <memory>

/// A note in Arial at text height 2.5, attached at its top left, and the converter of the note dialogs made for it.
class NoteDialogTest : public DocumentTest {
protected:
    NoteDialogTest();
    ~NoteDialogTest() override;

    /// Gives the note these contents and reads them into the dialog's editor; returns what `read` returns.
    bool read(const QString& contents);
    /// Writes the editor's document back into the note; returns what `write` returns.
    bool write();
    /// The text that the note shows: its contents, or its "TEXT" field's text.
    std::string shown() const;
    /// The code of the note's "TEXT" field, as it is stored; empty without one.
    std::string fieldCode() const;

    CLuMTextParser& parser() const { return *CLuMTextParser::getInstance(); }
    QTextDocument& text() const { return *edit->document(); }
    /// The character format of the character at a position of the document.
    QTextCharFormat formatAt(int position) const;
    QTextBlockFormat paragraph(int block) const;

    OdDbMTextPtr note;
    std::unique_ptr<QTextEdit> edit;
};

/// A field that shows `value`, in no database.
OdDbFieldPtr fieldShowing(const QString& value);
