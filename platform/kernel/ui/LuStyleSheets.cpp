#include "kernel/ui/LuStyleSheets.h"

#include <QWidget>

CLuApplicationStyleSheets& CLuApplicationStyleSheets::Instance()
{
    static CLuApplicationStyleSheets sheets;
    return sheets;
}

void CLuApplicationStyleSheets::Set(const QString& objectName, const QString& sheet)
{
    if (sheet.isEmpty())
        m_sheets.remove(objectName);
    else
        m_sheets.insert(objectName, sheet);
}

void CLuUtils::SetStyleSheet(QWidget* widget, const QString& objectName)
{
    if (!widget)
        return;
    const QString sheet = CLuApplicationStyleSheets::Instance().For(objectName);
    // Setting a sheet polishes the widget and all its children again: only a change is worth it.
    if (!sheet.isEmpty() && sheet != widget->styleSheet())
        widget->setStyleSheet(sheet);
}
