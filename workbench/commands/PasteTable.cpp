#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuUserIO.h"
#include "tables/LuTableUtils.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace workbench {
namespace {

/// A spreadsheet's or web page's table on the clipboard as a new table of the drawing, at a point, turned as the
/// user's coordinate system is. Its cells are read as if they were typed.
int pasteTable(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    CLuTableUtils::Grid grid;
    int rows = -1;
    int columns = -1;
    const bool read = clipboard && (CLuTableUtils::tableFromXMLSpreadSheet(clipboard, grid, rows, columns) ||
                                    CLuTableUtils::tableFromHTML(clipboard->html(), grid, rows, columns));
    if (!read || rows <= 0 || columns <= 0) {
        io.PrintMessage("The clipboard holds no table.");
        return LuResult::kNormal;
    }
    const OdGePoint3d point = askPoint(io, "Specify insertion point");
    CLuDatabasePtr database = context.GetDatabase();
    OdDbTablePtr table;
    double extraRowHeight = 0;
    return CLuTableUtils::createTable(grid, columns, rows, point, 1.0, 1.0, database->GetUserToWorld(), database, table,
                                      extraRowHeight, true);
}

const CommandGroup group("Draw",
                         {
                             {"PASTETABLE", "Paste Table",
                              "Makes a table of a spreadsheet's or web page's table on the clipboard", pasteTable},
                         });

} // namespace
} // namespace workbench
