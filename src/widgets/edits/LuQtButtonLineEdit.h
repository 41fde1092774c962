#pragma once

#include <QLineEdit>

class QToolButton;

/// A line edit with a button inside its right edge. A derived class says what the button does.
class CLuQtButtonLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CLuQtButtonLineEdit(const QString& iconPath, QWidget* parent = nullptr);

public slots:
    virtual void action() = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;

    QToolButton* const m_button;
};
