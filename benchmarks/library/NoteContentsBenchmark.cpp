// Reading a note into the editor and writing it back. A note of 32,000 characters against one of 3,200 should take at
// most 15 times as long: the work grows with the length of the note, not with its square.

#include "Ratio.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "library/NoteClasses.h"
#include "notes/LuNoteEditor.h"
#include "sdk/entities/text/OdDbMText.h"

namespace {

/// Words in every kind of format, some paragraphs and stacks, about `length` characters of contents in all.
QString formattedNote(int length)
{
    const QString pieces[] = {"plain words ",
                              R"({\C1;red} )",
                              R"(\H2x;big\H0.5x; )",
                              R"({\L under} )",
                              R"(x{\H0.7x;\S1/2;} )",
                              R"(\P\pxi-1,l2,t4;)",
                              R"({\fArial|b1|i0|c0|p34;bold} )",
                              R"(%%d%%p \U+00B0 )"};
    QString contents;
    for (int index = 0; contents.size() < length; ++index)
        contents += pieces[index % std::size(pieces)];
    return contents;
}

/// Reads a note into an editor and writes it back, as an in-place edit that is opened and accepted unchanged.
void readAndWrite(const QString& contents)
{
    const OdDbMTextPtr mtext = odNew<OdDbMText>();
    mtext->setTextHeight(2.5);
    mtext->setContents(contents);
    const CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
    editor->setNormal(OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    editor->m_mode = CLuNoteEditor::kMText;
    editor->m_entity = mtext;
    editor->setTextHeight(2.5);
    editor->m_textDirection = OdGeVector3d::kXAxis;
    editor->m_lineSpacingFactor = 1;
    editor->m_attachment = 1;
    editor->m_width = editor->m_definedWidth = 150;
    editor->fillGiTextStyle(2.5);
    editor->m_marker = CLuNoteMarker::createObject();
    editor->m_marker->m_editor = editor;
    editor->m_layout.setEnabled(true);
    editor->m_cursor.moveTo(0, 0);
    editor->insertLine(false);
    editor->m_modes.reading = true;
    editor->parseTextString();
    editor->buildTextString();
    editor->destroy();
}

void ReadAndWriteALongNote(benchmark::State& state)
{
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    CLuDocument* document = documents->AddDocument(CLuDatabase::Create());
    documents->ActivateDocument(document);
    registerNoteClasses();
    const QString longNote = formattedNote(32000);
    const QString shortNote = formattedNote(3200);
    measureRatio(
        state, [&] { readAndWrite(longNote); }, [&] { readAndWrite(shortNote); });
    documents->CloseDocument(document);
}

} // namespace

BENCHMARK(ReadAndWriteALongNote)->Iterations(3)->Unit(benchmark::kMillisecond);
