#pragma once

#include <QDialogButtonBox>
#include <QPointer>

/// A button box whose buttons have fixed object names and style classes, and whose Help button is round.
class CLuQtDialogButtonBox : public QDialogButtonBox {
    Q_OBJECT

public:
    explicit CLuQtDialogButtonBox(QWidget* parent = nullptr);

    void setStandardButtons(StandardButtons buttons);
    QPushButton* button(StandardButton which) const;

private:
    QPointer<QPushButton> m_helpButton;
};
