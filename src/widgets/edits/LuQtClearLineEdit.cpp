/*
 * Shows or hides the inherited button at each change of the text, whether the user types it or
 * code sets it.
 */
#include "widgets/edits/LuQtClearLineEdit.h"

#include <QToolButton>

CLuQtClearLineEdit::CLuQtClearLineEdit(QWidget* parent)
    : CLuQtButtonLineEdit(":/images/layer_manager/layer_delete_layer.png", parent)
{
    connect(this, &QLineEdit::textChanged, this, &CLuQtClearLineEdit::updateCloseButton);
}

void CLuQtClearLineEdit::updateCloseButton(const QString& text)
{
    m_button->setVisible(!text.isEmpty());
}
