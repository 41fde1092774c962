#pragma once

#include "notes/LuNoteGlyph.h"
#include "notes/LuTabulation.h"

#include <optional>

/// One elementary change of a note being edited, as its editor's undo and redo stacks keep it, by value. Every record
/// has every field; each type uses some of them. All records of one user action share a group number, and Undo and
/// Redo take a whole group.
///
/// Glyph snapshots are glyphs made for the record, never those of the text. The record shares them, so copies of a
/// record are cheap and a snapshot lives as long as a record points to it.
struct MainMTextStruct {
    enum Type : int {
        kInsertGlyph = 0,
        kDeleteGlyphForward = 1, ///< The Delete key: the position stays.
        kGlyphProperties = 2,
        kDeleteGlyph = 3, ///< Backspace or a selection: recorded right to left at its own position.
        kJustification = 4,
        kList = 5,
        kBackgroundMask = 6,
        kTextRotation = 7,
        kCurrentStyle = 8, ///< The style and colour for new text, changed while nothing is selected.
        kWidth = 9,
        kTypedList = 10,
        kParagraphAlignment = 11,
        kIndent = 12,
        kLeftMargin = 13,
        kRightMargin = 14,
        kSelection = 15,
        kGlyphAndParagraph = 16,
        kLineSpacing = 17,
        kSpaceBeforeAfter = 18,
        kTabStops = 19,
    };

    struct Selection {
        int startGlyph = -1;
        int endGlyph = -1;
        int startLine = -1;
        int endLine = -1;
    };
    /// The format of one paragraph, margins in drawing units.
    struct ParagraphFormat {
        int alignment = 0;
        double indent = 0;
        double left = 0;
        double right = 0;
        LineSpacing spacing = kLineSpacingNone;
        double factor = 0;
        double spaceBefore = 0;
        double spaceAfter = 0;
        CLuTabulationArray tabs;
        /// The paragraph's list, where the format is one to give back; none leaves the list as it is.
        std::optional<int> listType;
    };
    struct GlyphAt {
        CLuNoteGlyphPtr glyph;
        int line = 0;
        int index = 0;
        /// Inserted by a replace-all; of a deletion, the index came from the editor's queue of dropped places.
        bool byReplace = false;
    };
    /// The height of a note as a height chosen for all of its text changed it.
    struct NoteHeight {
        double before = 0;
        double after = 0;
        /// The editor took it for its lines as well: a note, not a table cell.
        bool editorHeight = true;
    };
    struct GlyphChange {
        CLuNoteGlyphPtr before;
        CLuNoteGlyphPtr after;
        int line = 0;
        int index = 0;
        /// The formatting code of the change (the editor's text height, bold and so on); 0 for a stack's properties.
        int code = 0;
        /// Of a height chosen for the whole note, which the note takes too: its own height before and after.
        std::optional<NoteHeight> noteHeight;
    };
    struct ListChange {
        int oldType = 0;
        int newType = 0;
        int line = -1;
        int secondLine = -1;
        Selection selection;
    };
    struct Mask {
        bool oldOn = false;
        bool newOn = false;
        double oldOffset = 0;
        double newOffset = 0;
        bool oldUseBackground = false;
        bool newUseBackground = false;
        OdCmColor oldColor;
        OdCmColor newColor;
    };
    struct ParagraphAlignment {
        int oldValue = 0;
        int newValue = 0;
        int firstLine = -1;
        int lastLine = -1;
    };
    /// Of a range of paragraphs, in drawing units.
    struct Indents {
        double oldIndent = 0;
        double newIndent = 0;
        double oldLeft = 0;
        double newLeft = 0;
        double oldRight = 0;
        double newRight = 0;
        int firstLine = -1;
        int lastLine = -1;
    };
    struct LineTabProperty {
        CLuTabulationArray oldTabs;
        CLuTabulationArray newTabs;
        int firstLine = -1;
        int lastLine = -1;
    };
    /// A glyph together with its paragraph. The previous margins are in drawing units, as the formatting hands them
    /// over; the new ones in text heights, as the line gives them.
    struct ModifyLineAndGlyphStruct {
        CLuNoteGlyphPtr before;
        CLuNoteGlyphPtr after;
        int line = -1;
        int index = -1;
        double oldIndent = 0;
        double newIndent = 0;
        double oldLeft = 0;
        double newLeft = 0;
        double oldRight = 0;
        double newRight = 0;
        CLuTabulationArray oldTabs;
        CLuTabulationArray newTabs;
        int oldAlignment = 0;
        int newAlignment = 0;
        int paragraphLine = -1;
    };
    struct Spacing {
        int firstLine = -1;
        int lastLine = -1;
        LineSpacing oldType = kLineSpacingNone;
        LineSpacing newType = kLineSpacingNone;
        double oldFactor = 0;
        double newFactor = 0;
    };
    /// Unlike every other pair, the new value comes first.
    struct SpaceBeforeAfter {
        int firstLine = -1;
        int lastLine = -1;
        double newBefore = 0;
        double oldBefore = 0;
        double newAfter = 0;
        double oldAfter = 0;
    };

    int type = kInsertGlyph;
    int group = 0;
    /// The caret when the record was made, for the types that keep it.
    int positionLine = 0;
    int positionEndLine = 0;
    int positionGlyph = 0;
    int positionEndGlyph = 0;
    bool positionIsSelection = false;

    Selection selection;
    GlyphAt inserted;
    GlyphAt deleted;
    /// Of a deleted paragraph end: the format of the paragraph after it, which then joined the one before.
    std::optional<ParagraphFormat> followingParagraph;
    GlyphChange property;
    int oldStackAlignment = 1;
    int newStackAlignment = 1;
    int oldJustification = 0;
    int newJustification = 0;
    double oldRotationAngle = 0;
    double newRotationAngle = 0;
    double oldWidthFactor = 0;
    double newWidthFactor = 0;
    double oldTextRotation = 0;
    double newTextRotation = 0;
    OdGiTextStyle oldStyle;
    OdGiTextStyle newStyle;
    OdCmColor oldColor;
    OdCmColor newColor;
    ListChange list;
    Mask mask;
    /// The width to apply next, and the other one.
    double nextWidth = 0;
    double otherWidth = 0;
    ParagraphAlignment paragraphAlignment;
    Indents indents;
    LineTabProperty tabs;
    ModifyLineAndGlyphStruct lineAndGlyph;
    Spacing spacing;
    SpaceBeforeAfter spaceBeforeAfter;
};
