#pragma once

#include "widgets/units/LuQtUnitLineEdit.h"

class QToolButton;

/// A field for a decimal number, with a button that asks its owner to pick the value in the drawing.
class CLuQtPickLineEdit : public CLuQtUnitLineEdit {
    Q_OBJECT

public:
    explicit CLuQtPickLineEdit(CLuUserIO* context, QWidget* parent = nullptr);

signals:
    void pickButtonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_button;
};
