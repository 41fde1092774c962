#pragma once

#include "notes/toolbars/LuDlgToolbar.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/text/OdGiTextStyle.h"

#include <QMetaObject>

#include <vector>

class CLuNoteEditor;
class QCheckBox;
class QToolButton;

/// The small tool bar of a multiline block attribute edited in place: undo and redo, underline and overline, the
/// ruler, a field, the options menu, help and the button that accepts the attribute. Like the note tool bar it edits
/// no glyph itself: formatting goes to the tracker as a formatting code.
class CLuDlgMultiLineToolbar : public CLuDlgToolbar {
    Q_OBJECT

public:
    /// A help topic of 0 is the note tool bar's. The entity is the attribute's multiline text.
    CLuDlgMultiLineToolbar(CLuNoteEditorTracker* tracker, OdDbEntityPtr& entity, int helpId);
    ~CLuDlgMultiLineToolbar() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void connectSignals() override;
    void disconnectSignals() override;
    bool getToolbarControlsFocussed() const override { return m_bControlsFocussed; }
    void setToolbarControlsFocussed(bool focussed) override { m_bControlsFocussed = focussed; }

    /// Shows the editor's typing style and its ruler; the document's variant of the base does nothing here.
    using CLuDlgToolbar::initControls;
    void initControls();
    CLuNoteEditor* getNoteEditor() const;
    const OdGiTextStyle& workingStyle() const { return m_textStyle; }

    // The form's widgets.
    QToolButton* btnUndo = nullptr;
    QToolButton* btnRedo = nullptr;
    QToolButton* btnTextUnderline = nullptr;
    QToolButton* btnTextOverline = nullptr;
    QCheckBox* rulerCheckBox = nullptr;
    QToolButton* pbAddField = nullptr;
    QToolButton* btnMore = nullptr;
    QToolButton* closePushButton = nullptr;
    QToolButton* helpPushButton = nullptr;

signals:
    void currentStyleChanged(OdGiTextStyle style, int code);
    void currentStyleChanged(int code);

public slots:
    void clicked_accept();
    void clicked_underline();
    void clicked_overline();
    void insertField();
    void clicked_More();
    void clicked_ruler();
    void clicked_upperCase();
    void clicked_lowerCase();
    void updateControls(OdGiTextStyle style);

private:
    void setupUi();

    OdGiTextStyle m_textStyle;
    bool m_bControlsFocussed = false;
    OdDbEntityPtr m_pEntity;
    /// The connections that `connectSignals` makes and `disconnectSignals` takes away again.
    std::vector<QMetaObject::Connection> m_controlConnections;
};
