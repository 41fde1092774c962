#pragma once

#include <QTextEdit>

class CLuString;

/// The hidden one-line text edit of the note editor. The editor draws its text itself and has no widget that an
/// input method could talk to, so this one holds the composition: the tracker routes input-method events through it
/// and copies its pre-edit and commit strings into the active editor. Child of the main window, never shown.
class CTextEdit : public QTextEdit {
    Q_OBJECT

public:
    /// The tracker must outlive the text edit; it deletes it first.
    CTextEdit(QWidget* tracker, QWidget* parent);

    /// Inserts the text at the text cursor.
    void setText(const CLuString& text);
    QSize sizeHint() const override;
    QWidget* tracker() const { return m_tracker; }

public slots:
    void on_textEdit_textChanged() {}
    void slot_BlinkCursor() {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    /// The next input-method event goes through the text edit again.
    void forwardNextInputMethodEvent() const;

    QWidget* m_tracker = nullptr;
};
