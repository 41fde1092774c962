/*
 * Shows names in a list and lets the owner read the choice from it after the dialog closes. The
 * constructor leaves OK disabled and Initialize enables it, so a dialog that was never initialized
 * can only be cancelled or closed.
 */
#include "dialogs/layouts/LuDlgLayoutList.h"

#include "ui_LuDlgLayoutList.h"

#include <QPushButton>

CLuDlgLayoutList::CLuDlgLayoutList(QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuDlgLayoutList>())
{
    m_form->setupUi(this);
    connect(m_form->buttonBox, &QDialogButtonBox::clicked, this, &CLuDlgLayoutList::onButtonClicked);
    m_form->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
}

CLuDlgLayoutList::~CLuDlgLayoutList() = default;

void CLuDlgLayoutList::Initialize(std::vector<CLuString>* names, bool multiple)
{
    QListWidget* list = m_form->layouts;
    list->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // A null pointer counts as an empty list, and OK stays disabled.
    if (names) {
        for (const CLuString& name : *names)
            list->addItem(name);
    }
    // Making a row current also selects it, so both getters have an answer when the user presses
    // OK at once.
    if (list->count() > 0)
        list->setCurrentRow(0);
    m_form->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(list->count() > 0);
}

CLuString CLuDlgLayoutList::GetLayoutName() const
{
    const QListWidgetItem* current = m_form->layouts->currentItem();
    return current ? CLuString(current->text()) : CLuString();
}

std::vector<CLuString> CLuDlgLayoutList::GetLayoutNames() const
{
    std::vector<CLuString> names;
    for (const QListWidgetItem* item : m_form->layouts->selectedItems())
        names.emplace_back(item->text());
    return names;
}

void CLuDlgLayoutList::onButtonClicked(QAbstractButton* button)
{
    // A button other than OK and Cancel leaves the dialog open.
    const QDialogButtonBox::StandardButton which = m_form->buttonBox->standardButton(button);
    if (which == QDialogButtonBox::Ok)
        done(Accepted);
    else if (which == QDialogButtonBox::Cancel)
        done(Rejected);
}
