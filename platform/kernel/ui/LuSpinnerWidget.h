#pragma once

#include <QWidget>

namespace LuProgressorUtils {

/// A turning arc in the middle of its parent, which it covers.
class SpinnerWidget : public QWidget {
public:
    explicit SpinnerWidget(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_degrees = 0;
};

} // namespace LuProgressorUtils
