#pragma once

class QWidget;

/// What the note editor asks of the formatting tool bar that its tracker shows beside it.
class ILuNoteToolbar {
public:
    virtual ~ILuNoteToolbar() = default;

    /// The tool bar's list of text heights.
    virtual void removeHeight(double height) = 0;
    virtual void addHeight(double height) = 0;
    /// The tool bar stops and resumes reacting to its controls, so that showing the state of the text while it is
    /// read or inserted does not feed back into the editor.
    virtual void connectSignals() = 0;
    virtual void disconnectSignals() = 0;
    /// A list type changed by Undo or Redo also changes in the paragraphs that follow: only the full note tool bar
    /// carries it on.
    virtual bool carriesListChanges() const { return false; }
    /// Rebuilds the list menu for the caret's paragraph: only the full note tool bar has one.
    virtual void refreshBulletMenu() {}
    /// One of the tool bar's controls has the keyboard focus: the keys typed there are not the text's.
    virtual bool getToolbarControlsFocussed() const = 0;
    virtual void setToolbarControlsFocussed(bool focussed) = 0;
    /// The parent of the editor's dialogs and message boxes; may be null.
    virtual QWidget* widget() = 0;
};
