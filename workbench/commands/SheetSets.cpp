#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuUserIO.h"
#include "sdk/database/sheetsets/OdSmSheetSet.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <QDir>
#include <QFileInfo>

namespace workbench {
namespace {

// Makes the drawing a sheet of a sheet set, whose fields then show that set's properties.
int openSheetSet(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuString path;
    unlessCancelled(
        io.GetFileName("Open sheet set", {}, &path, CLuUserIO::kOpenFile, "Drawing Sheet Set (*.dst)", "dst"));
    OdString error;
    const auto sheetSet = OdSmSheetSet::read(path, &error);
    if (!sheetSet) {
        io.PrintMessage(error.toHtmlEscaped());
        return LuResult::kError;
    }
    OdSmSheetSet::setPathOfDrawing(*context.GetDatabase(), QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    io.PrintMessage(QString("The drawing belongs to the sheet set \"%1\".")
                        .arg(sheetSet->sheetSet().attribute("name"))
                        .toHtmlEscaped());
    return LuResult::kNormal;
}

const CommandGroup group("Sheet sets",
                         {
                             {"OPENSHEETSET", "Open sheet set",
                              "Makes the drawing belong to a sheet set, for the fields of its sheets", openSheetSet},
                         });

} // namespace
} // namespace workbench
