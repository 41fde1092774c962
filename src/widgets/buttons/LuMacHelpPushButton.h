#pragma once

#include <QPushButton>

/// A round help button, drawn from a picture.
class CLuMacHelpPushButton : public QPushButton {
    Q_OBJECT

public:
    explicit CLuMacHelpPushButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
