/*
 * Wraps the picture button in a bare QAbstractButton that paints nothing, borrows its size policy
 * and repeats its clicks as its own.
 */
#include "widgets/buttons/LuCocoaHelpButtonMacNative.h"

#include "widgets/buttons/LuMacHelpPushButton.h"

CLuCocoaHelpButtonMacNative::CLuCocoaHelpButtonMacNative(QWidget* parent)
    : QAbstractButton(parent), m_face(new CLuMacHelpPushButton(this))
{
    setCheckable(true);
    setSizePolicy(m_face->sizePolicy());
    setFocusProxy(m_face);
    connect(m_face, &QAbstractButton::clicked, this, &CLuCocoaHelpButtonMacNative::onClicked);
}
