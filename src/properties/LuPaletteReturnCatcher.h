#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

/// Keeps the Return that follows the palette's handing the keyboard back, as the pointer left a field that Return had
/// moved on to, from the host's command line: there, with nothing typed, it would run the last command again, while
/// the drafter was still going through the palette's fields. The first key after that decides: Return or Enter at the
/// command line is taken and does nothing; any other key, a click, or a key that lands elsewhere lets go at once.
class CLuPaletteReturnCatcher : public QObject {
public:
    /// Watches for the next key at `home`, the widget that was given the keyboard.
    void arm(QWidget& home);
    bool isArmed() const { return !m_home.isNull(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void disarm();

    QPointer<QWidget> m_home;
};
