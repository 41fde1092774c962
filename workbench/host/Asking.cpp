#include "workbench/host/Asking.h"

#include "kernel/documents/LuDocument.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/runtime/commands/OdEdCommand.h"

namespace workbench {

int unlessCancelled(int result)
{
    if (result == LuResult::kCancel)
        throw OdEdCancel();
    return result;
}

OdGePoint3d askPoint(CLuUserIO& io, const CLuString& prompt, const OdGePoint3d* base)
{
    OdGePoint3d point;
    io.SetInputFlags(CLuUserIO::kNoEmpty);
    unlessCancelled(io.GetPoint(prompt, nullptr, base, &point));
    return point;
}

OdDbEntityPtr askPointFor(CLuUserIO& io, const CLuString& prompt, const OdGePoint3d& base,
                          const EntityPreview::Maker& make, const CLuString& complaint)
{
    EntityPreview preview(make);
    for (;;) {
        OdGePoint3d point;
        io.SetInputFlags(CLuUserIO::kNoEmpty | CLuUserIO::kDashedRubberBand);
        unlessCancelled(io.GetPoint(prompt, nullptr, &base, &point, &preview));
        if (OdDbEntityPtr entity = make(point))
            return entity;
        io.PrintMessage(complaint);
    }
}

CLuString askText(CLuUserIO& io, const CLuString& prompt)
{
    CLuString text;
    while (text.trimmed().isEmpty())
        unlessCancelled(io.GetString(true, prompt, {}, &text));
    return text.trimmed();
}

CLuString askNewName(CLuUserIO& io, const CLuString& prompt, OdDb::Table table)
{
    for (;;) {
        const CLuString name = askText(io, prompt);
        if (!OdDbSymUtil::isValidSymbolName(name))
            io.PrintMessage(QString("\"%1\" is not a valid name.").arg(name.EncodeHTML()));
        else if (io.GetDocument()->GetDatabase()->findRecord(table, name))
            io.PrintMessage(QString("\"%1\" exists already.").arg(name.EncodeHTML()));
        else
            return name;
    }
}

} // namespace workbench
