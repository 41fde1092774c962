#pragma once

#include <QAbstractButton>

/// A round help button for a caller's own layout. A child draws it and takes the clicks.
class CLuCocoaHelpButtonMacNative : public QAbstractButton {
    Q_OBJECT

public:
    explicit CLuCocoaHelpButtonMacNative(QWidget* parent = nullptr);

    QSize sizeHint() const override { return m_face->sizeHint(); }

public slots:
    void onClicked() { emit clicked(); }

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    QAbstractButton* m_face;
};
