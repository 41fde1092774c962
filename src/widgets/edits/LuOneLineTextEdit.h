#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/fields/OdDbField.h"

#include <QList>
#include <QTextEdit>

class CLuFieldTextObjectInt;
class OdDbText;

/// A rich-text edit for a short value that may hold fields: each field is one inline character that shows the field's
/// value on grey. The user inserts or edits a field through the field dialog, from the context menu or with a double
/// click on it, and may pick in the drawing meanwhile.
///
/// In single-line mode it looks and behaves like a line edit: no wrapping, no scroll bars, a line edit's height, and
/// Return, Enter and the wheel passed on to the parent. The edit owns the handler that draws its fields.
class CLuOneLineTextEdit : public QTextEdit {
    Q_OBJECT

public:
    /// One run of a text with fields: plain text, or one field.
    struct SplittedText {
        CLuString text;
        OdSmartPtr<OdDbField> field;
    };

    CLuOneLineTextEdit(QWidget* parent, const bool& singleLine);
    ~CLuOneLineTextEdit() override;

    /// True when Return is passed on: set so, or in single-line mode whatever it is set to.
    bool ignoreReturn() const { return m_ignoreReturn || m_singleLine; }
    void setIgnoreReturn(bool ignore) { m_ignoreReturn = ignore; }

    /// At the text cursor, in the format when one is given, else in the cursor's own.
    void InsertText(const QString& text, const QTextCharFormat* format);
    /// At the text cursor, in place of its selection.
    void insertSingleField(OdSmartPtr<OdDbField> field);
    /// Inserts the contents of a text entity, its fields as fields, at the text cursor.
    void setText(OdSmartPtr<OdDbText> text);
    /// Writes the edit's value into a text object open for write: its fields as the object's text field, or else a
    /// plain text string. Nothing happens for a line that the edit does not have. A value of several lines, as a
    /// paste may give, is written as one, its lines joined by a blank.
    template <class TextPtr>
    void setTextFromLine(TextPtr& object, int line)
    {
        writeValueInto(*object, line);
    }
    void writeValueInto(OdDbText& object, int line);
    /// The runs of a text field's code: its plain parts and its children, in order.
    QList<SplittedText> GetSplittedText(OdSmartPtr<OdDbField> field);

    /// A text that the owner keeps here; the edit does not use it.
    void setFormattedText(QString text) { m_formattedText = std::move(text); }
    QString getFormattedText() const { return m_formattedText; }

    QSize sizeHint() const override;

signals:
    void focusInEventSignal(QObject* edit);
    void focusOutEventSignal(QObject* edit);
    void textChangedSignal(QObject* edit);
    /// Before a pick in the drawing, with 10, so that a dialog holding the edit can step out of the way.
    void setParentResult(int result);
    /// After the pick.
    void showParentWidget();

public slots:
    void textChangedSlot();
    /// Opens the field dialog on a new field and inserts it when accepted.
    void insertField();
    /// Opens the field dialog on the field last hit and puts the edited field in its place when accepted.
    void editField();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    /// Selects the field at the point of the viewport and makes it the current field; false when none is there.
    bool hitField(const QPoint& point);
    void runFieldDialog(OdDbField* field);

    bool m_singleLine = false;
    bool m_ignoreReturn = false;
    QString m_formattedText;
    OdSmartPtr<OdDbField> m_currentField;
    std::unique_ptr<CLuFieldTextObjectInt> m_fieldHandler;
};
