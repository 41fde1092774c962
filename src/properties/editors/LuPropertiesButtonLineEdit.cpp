/*
 * Shows a value that cannot be typed beside a button that starts the property's own way of setting
 * it. A click, Return and Enter all lead to action, which prepares the listed objects and then
 * sends an empty value through the property. The text does not change here; whoever fills the row
 * must call setText with the result.
 */
#include "properties/editors/LuPropertiesButtonLineEdit.h"

#include "controls/LuModelessOperation.h"
#include "kernel/core/LuQuoting.h"
#include "kernel/properties/LuPropertyDescription.h"
#include "properties/LuPropertiesWindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

CLuPropertiesButtonLineEdit::CLuPropertiesButtonLineEdit(const CLuPropertyDescription* description, QWidget* parent,
                                                         CLuDatabase* database, bool currentSetting)
    : QWidget(parent), CLuPropertiesWidget(parent, description), CLuUIControl(database, currentSetting),
      m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    // The row itself takes the focus, by Tab and not by a click, so that keyPressEvent receives
    // Return and Enter; the text field is kept out of the focus order.
    setFocusPolicy(Qt::TabFocus);
    m_edit->setEnabled(false);
    m_edit->setFocusPolicy(Qt::NoFocus);
    m_button->setText(QStringLiteral("..."));
    m_button->setMaximumSize(19, 19);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    // The slot is virtual, so a derived row's override runs on a click as well as on a key.
    connect(m_button, &QToolButton::clicked, this, &CLuPropertiesButtonLineEdit::action);
    if (description && !description->GetDescription().isEmpty())
        m_button->setToolTip(description->GetDescription());
}

void CLuPropertiesButtonLineEdit::setText(const QString& text)
{
    m_edit->setText(text);
}

QString CLuPropertiesButtonLineEdit::text() const
{
    return m_edit->text();
}

void CLuPropertiesButtonLineEdit::disableToolButton(bool disable)
{
    m_button->setEnabled(!disable);
}

QString CLuPropertiesButtonLineEdit::quoted(const QString& text)
{
    return CLuUtils::quoteString(text, false);
}

void CLuPropertiesButtonLineEdit::action()
{
    // Named so that it lasts until the function returns and spans both the preparation and the
    // write; an unnamed temporary would end on this line.
    const CLuModelessOperation announced("PROPERTY_VALUE");
    // The palette's own drops the objects on locked layers from those it lists, so that none is written.
    if (CLuPropertiesWindow* window = GetPropertiesWindow())
        window->ValueModified();
    else
        ValueModified();
    SetPropertyValueInternal(CLuVariant(), CLuVariant());
}

void CLuPropertiesButtonLineEdit::keyPressEvent(QKeyEvent* event)
{
    // No key reaches the palette: Return and Enter are the button's, the others have nothing to type into.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        action();
    event->accept();
}
