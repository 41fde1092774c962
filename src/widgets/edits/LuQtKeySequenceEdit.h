#pragma once

#include <QKeySequence>
#include <QWidget>

class CLuQtClearLineEdit;

/// Records a shortcut of up to four key combinations. While it has the focus, no shortcut of the application fires.
class CLuQtKeySequenceEdit : public QWidget {
    Q_OBJECT

public:
    explicit CLuQtKeySequenceEdit(QWidget* parent = nullptr);

    QKeySequence keySequence() const { return m_sequence; }

    /// The modifiers that can be part of a shortcut.
    int translateModifiers(Qt::KeyboardModifiers modifiers) const;
    /// Without a modifier, only the function keys, Insert and Delete make a shortcut.
    static bool isValidKeySequence(int key, int modifiers);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void setKeySequence(const QKeySequence& sequence);
    void slotClearShortcut() { setKeySequence({}); }

signals:
    /// Only for keys that the user typed.
    void keySequenceChanged(const QKeySequence& sequence);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void record(int combination);
    void showContextMenu(const QPoint& position);

    /// How many combinations of the sequence the next one follows.
    int m_typed = 0;
    QKeySequence m_sequence;
    CLuQtClearLineEdit* m_display;
};
