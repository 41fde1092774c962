#pragma once

#include "NoteTestSupport.h"

#include "sdk/entities/text/OdDbMText.h"

#include <QStringList>

/// The drawings of LU_DRAWINGS when it names a folder; and always the notes of every kind of code that the
/// fuzzer starts from, first.
QStringList drawingsToTry();

/// Notes read from contents and written back, as the tracker reads them when an edit starts and writes them when it
/// is accepted.
class NoteContentsTest : public NoteEditorTest {
protected:
    /// An MText at the origin, 2.5 high by default, in no drawing.
    static OdDbMTextPtr mtextWith(const QString& contents, double height = 2.5);

    /// An editor of the mode bound to the entity, with the MText's height; the text is not read yet.
    CLuNoteEditorPtr editorFor(OdDbEntity* entity, int mode = CLuNoteEditor::kMText);
    /// An editor bound to the note as the tracker binds one when an edit begins, with its contents read and laid
    /// out; the caller destroys it.
    CLuNoteEditorPtr openedAsTheTrackerOpens(const OdDbMTextPtr& note);
    /// An editor that has read the contents and has not been edited since.
    CLuNoteEditorPtr readContents(const QString& contents, int mode = CLuNoteEditor::kMText, double height = 2.5);
    /// What the editor writes back into its MText.
    static QString written(CLuNoteEditor& editor);

    /// Every glyph of the editor, line by line.
    static std::vector<CLuNoteGlyph*> glyphsOf(const CLuNoteEditor& editor);
    /// The glyphs' texts joined, with "|" at each paragraph end.
    static std::string textOf(const CLuNoteEditor& editor);

    std::vector<OdDbMTextPtr> m_entities;
};
