#pragma once

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteMarker.h"

#include <QString>

/// Registers the note editor's classes once for the whole run: every note benchmark calls it, in whatever order
/// they are run, and none unregisters them.
inline void registerNoteClasses()
{
    static const bool registered = [] {
        CLuNoteEditor::createRxInit();
        CLuNoteEditor::rxInit();
        return true;
    }();
    (void)registered;
}

/// An empty MText editor with one line, its frame `width` wide, in the given style and at its height.
inline CLuNoteEditorPtr newNoteEditor(double width, const OdGiTextStyle& style)
{
    CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
    editor->setNormal(OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    editor->m_mode = CLuNoteEditor::kMText;
    editor->setTextHeight(style.textSize());
    editor->m_textDirection = OdGeVector3d::kXAxis;
    editor->m_lineSpacingFactor = 1;
    editor->m_attachment = CLuNoteEditor::kTopLeft;
    editor->m_width = editor->m_definedWidth = width;
    editor->m_styles.append(style);
    editor->m_styles.append(style);
    editor->m_marker = CLuNoteMarker::createObject();
    editor->m_marker->m_editor = editor.get();
    editor->m_layout.setEnabled(true);
    editor->m_cursor.moveTo(0, 0);
    editor->insertLine(false);
    return editor;
}

/// A wrapped note of paragraphs of about 250 characters each, Arial 2.5 high in a frame 150 wide, edited in an open
/// drawing of its own. The text is read as contents are, with one layout at the end.
class CLuWrappedNoteFixture {
public:
    static constexpr double kTextHeight = 2.5;
    static constexpr double kWrapWidth = 150;

    explicit CLuWrappedNoteFixture(int characters)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()))
    {
        registerNoteClasses();
        activate();
        m_editor = newNoteEditor(kWrapWidth, arial(false));
        CLuNoteEditor& editor = *m_editor;
        editor.m_dirty = true;
        editor.m_cursor.unsetSelection();

        static const QString kParagraph = QStringLiteral(
            "Seal the joints of the duct with mastic before the insulation is fitted, and leave the access panels "
            "free. Hangers are spaced at no more than two metres, with an extra hanger at every bend and at each "
            "damper. Label the branches with the room they serve.");
        editor.m_modes.reading = true;
        for (int count = 0; count < characters; ++count) {
            const int at = count % (kParagraph.size() + 1);
            if (at == kParagraph.size())
                editor.insertLine(false);
            else
                editor.insert({QString(kParagraph[at])});
        }
        editor.m_modes.reading = false;
        editor.recalculateLines();
    }
    ~CLuWrappedNoteFixture()
    {
        m_editor->destroy();
        m_editor.release();
        GetLuSystemServices()->GetDocuments()->CloseDocument(m_document);
    }
    CLuWrappedNoteFixture(const CLuWrappedNoteFixture&) = delete;
    CLuWrappedNoteFixture& operator=(const CLuWrappedNoteFixture&) = delete;

    void activate() const { GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document); }
    CLuNoteEditor& editor() const { return *m_editor; }

    /// The note's text style, Arial at its height, in this drawing.
    OdGiTextStyle arial(bool bold) const
    {
        OdGiTextStyle style;
        style.setFont("Arial", bold, false, 0, 34);
        style.setTextSize(kTextHeight);
        style.loadStyleRec(m_document->GetDatabase());
        return style;
    }

private:
    CLuDocument* m_document;
    CLuNoteEditorPtr m_editor;
};
