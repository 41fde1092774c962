#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/runtime/commands/OdEdCommand.h"
#include "textdialogs/tolerances/LuDlgSymbolChooser.h"
#include "textdialogs/tolerances/LuDlgTolerances.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/Placing.h"

namespace workbench {
namespace {

/// The frame's text from the tolerance dialog, or from a script's lines up to an empty one; false when cancelled.
bool editText(CLuCommandContext& context, const OdDbFcfPtr& frame)
{
    if (answersInDialogs(context)) {
        CLuDlgTolerances dialog(frame);
        return dialog.exec() == QDialog::Accepted;
    }
    QStringList lines;
    for (;;) {
        CLuString line;
        unlessCancelled(context.GetUserIO()->GetString(true, "Enter tolerance line", {}, &line));
        if (line.isEmpty())
            break;
        lines << line;
    }
    if (!lines.isEmpty()) {
        frame->upgradeOpen();
        frame->setText(lines.join('\n'));
    }
    return true;
}

/// A frame in the working plane at a point, when it has any text.
int place(CLuCommandContext& context, const OdDbFcfPtr& frame)
{
    if (QString(frame->text()).isEmpty())
        return LuResult::kNormal;
    CLuDatabase& database = *context.GetDatabase();
    const OdGePlane plane = database.GetWorkingPlane();
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    plane.getCoordSystem(origin, xAxis, yAxis);
    frame->setOrientation(plane.normal(), xAxis);
    frame->setLocation(askPoint(*context.GetUserIO(), "Enter tolerance location"));
    appendInItsStyle(database, frame);
    return LuResult::kNormal;
}

OdDbFcfPtr newFrame(CLuCommandContext& context)
{
    const OdDbFcfPtr frame = OdDbFcf::createObject();
    frame->setDatabaseDefaults(context.GetDatabase());
    // The dialog shows the frame at the size it will have.
    takeDimensionVariablesOf(*context.GetDatabase(), *frame);
    return frame;
}

/// A new feature control frame, written in the dialog and placed at a point in the working plane.
int placeTolerance(CLuCommandContext& context)
{
    const OdDbFcfPtr frame = newFrame(context);
    if (!editText(context, frame))
        throw OdEdCancel();
    return place(context, frame);
}

/// A new frame that starts from a characteristic symbol picked among their pictures, then is written in the
/// dialog; a script gives the symbol's number and places the frame with it alone.
int placeToleranceBySymbol(CLuCommandContext& context)
{
    constexpr int kSymbols = 14;
    const OdDbFcfPtr frame = newFrame(context);
    CLuDlgTolerances dialog(frame);
    const QString emptyBoxes = QStringLiteral("%%v").repeated(5);
    if (!answersInDialogs(context)) {
        constexpr CLuUserIO::CLuRange<int> kNumbers{.min = 1, .max = kSymbols};
        int symbol = 1;
        unlessCancelled(context.GetUserIO()->GetInt("Enter symbol number", nullptr, &symbol, &kNumbers));
        frame->setText(dialog.getFcfIconTextSym(symbol) + emptyBoxes);
        return place(context, frame);
    }
    std::vector<QString> pictures;
    for (int symbol = 1; symbol <= kSymbols; ++symbol)
        pictures.push_back(QStringLiteral(":/images/tol/Resources/svg_icons/%1/tolsym%2.svg")
                               .arg(GetLuSystemServices()->IsDarkTheme() ? "dark" : "light")
                               .arg(symbol));
    CLuDlgSymbolChooser chooser(nullptr, pictures, 5);
    if (chooser.exec() != QDialog::Accepted)
        throw OdEdCancel();
    // The dialog's codes are those of the light pictures.
    const QString chosen = chooser.getIconPathChoosed().replace("/dark/", "/light/");
    dialog.setFcfText(dialog.getFcfIconText(chosen) + emptyBoxes);
    if (dialog.exec() != QDialog::Accepted)
        throw OdEdCancel();
    return place(context, frame);
}

/// The text of a frame that is picked, in the same dialog.
int editTolerance(CLuCommandContext& context)
{
    CLuSelectionSet picked(context.GetDocument());
    picked.AddClassFilter(OdDbFcf::desc());
    OdGePoint3d point;
    bool byPoint = false;
    const int result = unlessCancelled(context.GetUserIO()->DoEntsel("Select a tolerance", &picked, nullptr, point,
                                                                     byPoint, CLuSelectionSet::kRejectLocked));
    if (result != LuResult::kNormal || picked.GetIds().empty())
        return LuResult::kNormal;
    const OdDbFcfPtr frame = picked.GetIds().first().openAs<OdDbFcf>();
    if (!frame)
        return LuResult::kNormal;
    return editText(context, frame) ? LuResult::kNormal : LuResult::kCancel;
}

const CommandGroup group(
    "Dimension",
    {
        {"TOLERANCE", "Tolerance", "Places a geometric tolerance written in its dialog", placeTolerance},
        {"TOLERANCESYMBOL", "Tolerance by symbol",
         "Places a geometric tolerance that starts from a symbol picked among their pictures", placeToleranceBySymbol},
        {"TOLERANCEEDIT", "Edit tolerance", "Edits a geometric tolerance in its dialog", editTolerance},
    });

} // namespace
} // namespace workbench
