#pragma once

#include <QSpinBox>

/// The integer spin box of the dialogs. Unlike Qt's, it asks the input method for no more than its own hints.
class CLuQtSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit CLuQtSpinBox(QWidget* parent = nullptr) : QSpinBox(parent) {}

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override
    {
        return query == Qt::ImHints ? QVariant(int(inputMethodHints())) : QSpinBox::inputMethodQuery(query);
    }
};
