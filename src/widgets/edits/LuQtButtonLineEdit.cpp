/*
 * Creates the embedded button once, links its clicks to the derived class's `action`, and places
 * it again at each resize, since the edge it sits at moves.
 */
#include "widgets/edits/LuQtButtonLineEdit.h"

#include "widgets/edits/LuEmbeddedButton.h"

#include <QToolButton>

constexpr int kButtonPadding = -2;

CLuQtButtonLineEdit::CLuQtButtonLineEdit(const QString& iconPath, QWidget* parent)
    : QLineEdit(parent), m_button(createEmbeddedButton(*this, iconPath, kButtonPadding))
{
    m_button->setFocusPolicy(Qt::NoFocus);
    connect(m_button, &QToolButton::clicked, this, &CLuQtButtonLineEdit::action);
}

void CLuQtButtonLineEdit::resizeEvent(QResizeEvent*)
{
    placeEmbeddedButton(*this, *m_button);
}
