#pragma once

#include <QTextEdit>

/// A rich-text field in which the dimension symbol codes ("%%d", "%%p", "%%c" and "\U+" with four hexadecimal
/// digits) turn into their characters as soon as they are typed or pasted. A typed code turns in one edit block, so
/// that one undo brings the code back.
class CLuSymbolTextEdit : public QTextEdit {
    Q_OBJECT

public:
    explicit CLuSymbolTextEdit(QWidget* parent = nullptr);

public slots:
    void slot_cursorPositionChanged();
    void slot_contentsChange(int position, int charsRemoved, int charsAdded);
    void slot_textChanged();

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    /// The code that the last change completed, which the next text change replaces; none while the position is -1.
    QString m_pendingText;
    int m_pendingPosition = -1;
    /// The text of a paste or drop under way, which converts itself.
    QString m_pastedText;
    QString m_selectedText;
};

/// The same as a field of one line: no wrapping, no scroll bars, the line breaks of a paste turned into blanks, and
/// Return left to the parent.
class CLuSymbolSingleLineTextEdit : public CLuSymbolTextEdit {
    Q_OBJECT

public:
    explicit CLuSymbolSingleLineTextEdit(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};
