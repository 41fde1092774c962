#pragma once

#include "notes/toolbars/LuDlgToolbar.h"
#include "notes/toolbars/LuSimpleNoteToolbarForm.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/text/OdGiTextStyle.h"

#include <QMetaObject>

#include <vector>

class CLuNoteEditor;
class QKeyEvent;
class QMenu;

/// The small tool bar that floats above a single-line text while it is edited in place: text style, height,
/// rotation, colour, field and the options menu; undo, the clipboard, case, justification, slant and width factor.
/// A single-line text changes as a whole: height, slant, width and colour go to the tracker, which applies them to
/// every glyph; emphasis and case go to it for the selection. The tool bar edits no glyph itself.
class CLuDlgSimpleNoteToolbar : public CLuDlgToolbar {
    Q_OBJECT

public:
    /// A help topic of 0 is the single-line tool bar's own. The entity is the edited text.
    CLuDlgSimpleNoteToolbar(CLuNoteEditorTracker* tracker, OdDbEntityPtr& entity, int dialogId);
    ~CLuDlgSimpleNoteToolbar() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void clearComboFocus() override;
    void refreshAlignmentMenu() override;
    void initControls(CLuDocument* document) override;
    void connectSignals() override;
    void disconnectSignals() override;
    void enableUndo(bool on) override;
    void enableRedo(bool on) override;
    bool getToolbarControlsFocussed() const override { return m_bControlsFocussed; }
    void setToolbarControlsFocussed(bool focussed) override { m_bControlsFocussed = focussed; }

    /// The text that the tracker's active editor edits, after the tracker moved to another one.
    void setEntity(OdDbEntityPtr entity);
    void setNoteEditor(CLuNoteEditor* editor) { m_pNoteEditor = editor; }
    /// The tracker's active editor.
    CLuNoteEditor* getNoteEditor() const;

    void fillTextStyleCombobox();
    void applyTextStyle(OdDbTextStyleTableRecordPtr record, bool);
    const OdGiTextStyle& workingStyle() const { return m_textStyle; }
    QMenu* alignmentMenu() const { return m_pAlignmentMenu; }

    /// The form's widgets, for the tracker and for tests.
    CLuSimpleNoteToolbarForm ui;

signals:
    void currentStyleChangedSimpleNote(OdGiTextStyle style, int code);
    void updateStyleName(OdGiTextStyle style);
    void currentStyleChangedSimpleNote(int code);
    void currentStyleChanged(int code);
    void currentStyleChanged(OdGiTextStyle style, int code);
    void angleChangedSimpleNote(double angle);
    void updateAlignment(int attachment);

public slots:
    void RejectDialog();
    void slot_message();
    void clicked_accept();
    void insertField();
    void styleChanged(int index);
    void textColor();
    void heightChanged();
    void obliqueChanged();
    void widthFactorChanged();
    void angleChanged();
    void clicked_overline();
    void clicked_strikeThrough();
    void clicked_underline();
    void popupAlignmentMenu();
    void setupAlignmentMenu();
    void clicked_upperCase();
    void clicked_lowerCase();
    void clicked_More();
    void clicked_Oblique(double degrees);
    void clicked_Width(double value);
    void updateControls(OdGiTextStyle giStyle);
    void updateControls(OdCmColor color);
    void heightKillFocus();
    void angleKillFocus();

protected:
    bool keyPressed(QObject* watched, QKeyEvent* event) override;

private:
    void prepareAngleBox();
    void installFilters();
    void replaceIcons();
    void setWindowTitleForText();
    bool isValueEdit(const QObject* watched) const;
    /// Shows the editor's text style in the style box, without acting on it.
    void selectEditorStyle();
    /// Underline, overline or strikethrough turned the other way, by its code.
    void toggleLine(int code);

    OdGiTextStyle m_textStyle;
    QMenu* m_pAlignmentMenu = nullptr;
    OdDbEntityPtr m_pEntity;
    CLuNoteEditor* m_pNoteEditor = nullptr;
    bool m_bControlsFocussed = false;
    bool m_bAngleConfirmed = false;
    /// The connections that `connectSignals` makes and `disconnectSignals` takes away again.
    std::vector<QMetaObject::Connection> m_controlConnections;
};
