#include "kernel/ui/LuKeyboardReturn.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

void activateIfNoneIs(QWidget* owner)
{
    if (owner && owner->isVisible() && !QApplication::activeWindow())
        owner->activateWindow();
}

} // namespace

CLuKeyboardReturn::CLuKeyboardReturn(const QWidget& hiding)
{
    // A modal window had the keyboard, or was about to have it when it was answered at once.
    const bool hadKeyboard = hiding.isActiveWindow() || hiding.isModal();
    if (hiding.isVisible() && hadKeyboard && hiding.parentWidget())
        m_owner = hiding.parentWidget()->window();
}

CLuKeyboardReturn::~CLuKeyboardReturn()
{
    activateIfNoneIs(m_owner);
    // The window system may still take the activation away from the hidden window afterwards.
    if (m_owner)
        QTimer::singleShot(0, m_owner, [owner = QPointer<QWidget>(m_owner)] { activateIfNoneIs(owner); });
}
