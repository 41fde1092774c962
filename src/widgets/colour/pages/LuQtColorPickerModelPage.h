#pragma once

#include <QWidget>

class QLineEdit;

/// What the HSL page and the RGB page share: a colour, the signals about it, and a text box that shows and takes it.
class CLuQtColorPickerModelPage : public QWidget {
    Q_OBJECT

public:
    ~CLuQtColorPickerModelPage() override;

    /// Shows a text in the disabled text box, until the user works a control.
    void updateText(QString text);

public slots:
    /// Loads a colour without a signal.
    virtual void when_color_changed_frame(QColor color) = 0;
    /// Enables the text box.
    void turn_when_line_edit();
    /// Loads and announces the typed colour. A text that is none changes nothing.
    void textChanged();

signals:
    /// The colour is changing.
    void color_changed(QColor color);
    /// A change is complete.
    void color_changed_frame(QColor color);

protected:
    using QWidget::QWidget;

    void useTextBox(QLineEdit* textBox);
    void showColorAsText();
    void announceCompleteChange();

    QColor m_color;

private:
    QLineEdit* m_textBox = nullptr;
};
