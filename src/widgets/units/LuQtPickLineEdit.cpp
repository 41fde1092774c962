/*
 * Adds a button inside the field, places it again at each resize, and forwards its click as a
 * signal.
 */
#include "widgets/units/LuQtPickLineEdit.h"

#include "widgets/edits/LuEmbeddedButton.h"

#include <QStyle>
#include <QToolButton>

CLuQtPickLineEdit::CLuQtPickLineEdit(CLuUserIO* context, QWidget* parent)
    : CLuQtUnitLineEdit(parent, UnitType::kDecimal),
      m_button(createEmbeddedButton(*this, ":/images/shared/select_POINT.png", 0))
{
    setContext(context);
    // With a button 20 wide and a frame of 2, the text ends 23 pixels before the edge.
    const int room = m_button->sizeHint().width() + style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1;
    setStyleSheet(QString(":enabled { padding-right: %1px; } ").arg(room));
    connect(m_button, &QToolButton::clicked, this, &CLuQtPickLineEdit::pickButtonClicked);
}

void CLuQtPickLineEdit::resizeEvent(QResizeEvent*)
{
    placeEmbeddedButton(*this, *m_button);
}
