/*
 * Lets the user choose a text or rich text file and pastes the text read from it into the active
 * editor; a read error is printed for the user instead and leaves the note as it was.
 */
#include "notes/LuNoteEditorTracker.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "notes/import/LuNoteTextImport.h"

void CLuNoteEditorTracker::updateImportText()
{
    CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
    if (!frame || m_editors.empty())
        return;
    const QString filter = tr("Text file (*.txt)") + ";;" + tr("Rich text file (*.rtf)");
    const QString path = frame->ChooseFile(tr("Import File"), {}, filter, false);
    // No path means that no file was chosen, so nothing changes.
    if (path.isEmpty())
        return;
    const LuNoteTextImport::Imported imported = LuNoteTextImport::read(path);
    if (!imported.error.isEmpty()) {
        if (m_document)
            m_document->GetUserIO()->PrintMessage(imported.error);
        return;
    }
    // Taken as plain text: what a file holds is never read as markup.
    CLuNoteEditor& editor = *getActiveEditor();
    editor.PasteAsSimpleText(imported.text);
    editor.recalculateLines();
    editor.update();
}
