#include "widgets/combos/LuDialogForList.h"

#include "widgets/combos/LuQtComboBox.h"

#include <QDialog>

CLuDialogForList::CLuDialogForList(CLuQtComboBox& list) : m_list(&list) {}

void CLuDialogForList::later(CLuQtComboBox& list, Run run)
{
    // Queued to the list itself, the call goes with it when it is destroyed first.
    QMetaObject::invokeMethod(
        &list,
        [&list, run = std::move(run)] {
            CLuDialogForList dialogRun(list);
            run(dialogRun);
        },
        Qt::QueuedConnection);
}

int CLuDialogForList::exec(QDialog& dialog)
{
    if (m_list)
        m_list->SetNestedEventLoopActive(true);
    const int result = dialog.exec();
    if (m_list) {
        m_list->activateWindow();
        m_list->SetNestedEventLoopActive(false);
    }
    return result;
}
