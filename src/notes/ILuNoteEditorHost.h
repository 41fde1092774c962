#pragma once

#include "notes/LuNoteEditorSettings.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/fields/OdDbField.h"

#include <memory>
#include <vector>

class CLuNoteGlyph;
class QPoint;
class CLuTracker;
class ILuNoteToolbar;
class OdGiTextStyle;
class QCursor;
class QTimer;

/// Which editor `activateEditor` makes active among the single-line texts of one edit, and where it puts the caret.
enum SNoteEditorActivationMode : int {
    kPreviousEditorAtEnd = 0,
    kNextEditorAtStart = 1,
    kEditorAtPoint = 2,
    kNextEditorSelected = 3,
    kPreviousEditorSelected = 4,
    /// The editor that was active goes.
    kPreviousEditorRemovingActive = 5,
    /// The editor that was active goes, and the one after it takes its place.
    kRemoveActiveForNext = 6,
};

/// The actions of the editor's menus and tool bar that its keys also reach, which the tracker carries out.
enum class CLuNoteEditorAction {
    Help,
    Bold,
    Italic,
    Underline,
    Overline,
    Copy,
    Cut,
    Paste,
    InsertField,
    FindReplace,
};

/// What a note editor asks of the tracker that owns it: the tracker runs the in-place edit, holds its editors and
/// shows its tool bar. The editor never owns its host.
class ILuNoteEditorHost {
public:
    virtual ~ILuNoteEditorHost() = default;

    /// Right-to-left text is laid out run by run.
    virtual bool isHebrewSupportEnabled() const = 0;

    /// The settings kept in the preferences, and storing them there.
    virtual _editorSettings restoreSettings() = 0;
    virtual void saveSettings(const _editorSettings& settings) = 0;
    /// Keeps the view's cursor from before the edit.
    virtual void setPreviousCursor(const QCursor& cursor) = 0;
    /// How many editors the tracker holds. An editor asks while it is bound, before it joins them: the first one
    /// readies the view for all.
    virtual int editorCount() const = 0;
    /// The render mode of the active viewport from before the edit, which the first editor hands over, so that
    /// whichever editor is active when the edit ends gives it back.
    virtual void setPreviousRenderMode(int mode) = 0;
    virtual int previousRenderMode() const = 0;
    /// A table cell's text is edited from inside the table editor.
    virtual void setRecursiveEdit(bool recursive) = 0;
    /// Accepts the edit: every editor's text goes back into its entity.
    virtual void close() = 0;
    /// Commits the text of this table cell; the edit goes on in the cell that the table's record names.
    virtual void recur() = 0;
    /// False, with nothing changed, when there is no such editor; the point is a pixel of the view widget.
    virtual bool activateEditor(SNoteEditorActivationMode mode, const QPoint& point) = 0;
    /// Alt is held down in the view: a press then picks which of the single-line texts to edit.
    virtual bool isAltHeld() const { return false; }
    /// Opens the editor's context menu at the cursor.
    virtual void showEditorMenu() = 0;

    /// The tool bar shows the style, colour or list type at the caret.
    virtual void updateControl(const OdGiTextStyle& style) = 0;
    virtual void updateColor(const OdCmColor& color) = 0;
    virtual void updateBullets(int listType) = 0;
    /// Gives the text another attachment, as the tool bar's alignment choice does, with the rotation and width
    /// factor that go with it.
    virtual void updateAlignment(int attachment, double rotation, double widthFactor) = 0;
    /// Null when the tracker shows none.
    virtual ILuNoteToolbar* toolbar() = 0;

    /// The entity that the edit was started on.
    virtual OdDbEntityPtr trackedEntity() const = 0;
    /// Whether the given editor is the one that receives the events.
    virtual bool isActiveEditor(const class CLuNoteEditor* editor) const = 0;

    // A pan in the middle of the edit

    /// The tracker as the screen tracker that a pan installs first; may be null.
    virtual CLuTracker* screenTracker() = 0;
    /// The screen trackers of a pan, after the tracker itself: the real-time pan, a filter that switches the input
    /// aids of mask 40 off, and one that ends the pan on Escape or Enter.
    virtual std::vector<std::unique_ptr<CLuTracker>> panTrackers() = 0;
    /// Hides the document's dynamic input for the rest of the command, or shows it again.
    virtual void hideDynamicInput(bool hide) = 0;

    /// Runs the spell check when it fires; null while spelling is not checked.
    virtual QTimer* spellCheckTimer() = 0;

    // The editor's dialogs, run modally. A stack or mask dialog gives 1 when the user confirms it.

    /// The stack properties of the glyph, which the dialog changes together with the editor's stack alignment; with
    /// `properties` false and no glyph, the AutoStack defaults, which the dialog stores.
    virtual int runStackDialog(CLuNoteEditor& editor, CLuNoteGlyph* glyph, bool properties) = 0;
    /// The background mask's values, changed in place when the user confirms them.
    virtual int runBackgroundMaskDialog(bool& maskOn, bool& useBackground, double& offset, OdCmColor& color) = 0;
    /// Fills the field: a new one, or with `existing` the one given. 5100 when the field was accepted and filled;
    /// -5002 when cancelled, -5001 when it failed and the field may be partly changed.
    virtual int runFieldDialog(OdDbFieldPtr& field, bool existing, int dialogMode) = 0;

    virtual void runAction(CLuNoteEditorAction action) = 0;
    /// A press on the drawing outside a new single-line text, at that point: the edit ends, goes on, or a further
    /// text starts there, as the single-line text setting says.
    virtual void pressedOutsideNewText(const OdGePoint3d& point) = 0;

    /// The caret glyph where an input-method composition began; -1 while none runs.
    virtual int compositionIndex() const = 0;
    virtual void setCompositionIndex(int index) = 0;
};
