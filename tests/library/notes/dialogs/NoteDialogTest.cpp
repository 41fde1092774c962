/*
 * Sets up a note in a drawing and carries its contents to an editor and back through the single
 * CLuMTextParser instance. A read makes a new editor and a new converter, and formatAt, paragraph
 * and write work on that editor, so a read must come first.
 */
#include "NoteDialogTest.h"

#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"

#include <QTextBlock>

NoteDialogTest::NoteDialogTest()
{
    const auto style = OdDbTextStyleTableRecord::createObject();
    style->setName("Notes");
    style->setFont("Arial", false, false, 0, 34);
    // The style goes into the table before the note is made, because the note refers to it by the
    // id that add returns.
    const OdDbObjectId styleId = database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(style);

    note = OdDbMText::createObject();
    note->setTextStyle(styleId);
    note->setTextHeight(2.5);
    note->setAttachment(OdDbMText::kTopLeft);
    drawing.add(note);
}

NoteDialogTest::~NoteDialogTest()
{
    edit.reset();
    // The converter is reached through a static function and would otherwise outlive this fixture
    // and its note.
    CLuMTextParser::destroyInstance();
}

bool NoteDialogTest::read(const QString& contents)
{
    note->upgradeOpen();
    note->setContents(contents);
    // Destroys the previous editor with its document, so a reference from text() doesn't survive a
    // second read.
    edit = std::make_unique<QTextEdit>();
    CLuMTextParser::createInstance(note, document);
    return parser().read(edit.get());
}

bool NoteDialogTest::write()
{
    return parser().write(&text());
}

std::string NoteDialogTest::shown() const
{
    return note->contents().toStdString();
}

std::string NoteDialogTest::fieldCode() const
{
    const OdDbFieldPtr field = note->getField("TEXT");
    return field ? field->getFieldCode(OdDbField::kRawCode).toStdString() : std::string();
}

QTextCharFormat NoteDialogTest::formatAt(int position) const
{
    QTextCursor cursor(edit->document());
    // A cursor reports the format of the character before it, hence one further: for the character
    // at 0 it has to stand at 1.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

QTextBlockFormat NoteDialogTest::paragraph(int block) const
{
    return edit->document()->findBlockByNumber(block).blockFormat();
}

OdDbFieldPtr fieldShowing(const QString& value)
{
    // A text field without children shows its code.
    const OdDbFieldPtr field = OdDbField::createObject();
    // A failure here is reported without ending the test, and the field is returned all the same.
    EXPECT_EQ(field->setFieldCode(value, OdDbField::kTextField), eOk);
    return field;
}
