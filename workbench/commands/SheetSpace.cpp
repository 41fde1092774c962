#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/views/LuSheetSpace.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/OdDbViewport.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <QRegularExpression>

namespace workbench {
namespace {

using LuSheetSpace::Outcome;

constexpr const char* kOnModelTab = "%1 works on a sheet; the model tab is current.";

int enterModelSpace(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    switch (LuSheetSpace::Enter(database, LuSheetSpace::ViewportToEnter(*context.GetDocument()->GetViewManager()))) {
    case Outcome::kDone:
        return LuResult::kNormal;
    case Outcome::kUnchanged:
        io.PrintMessage("The model of a viewport is current already.");
        return LuResult::kNormal;
    case Outcome::kModelTab:
        io.PrintMessage(QString(kOnModelTab).arg("MSPACE"));
        return LuResult::kError;
    case Outcome::kNoViewport:
        break;
    }
    io.PrintMessage("The sheet has no viewport that is on.");
    return LuResult::kError;
}

int leaveModelSpace(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    switch (LuSheetSpace::Leave(*context.GetDatabase())) {
    case Outcome::kModelTab:
        io.PrintMessage(QString(kOnModelTab).arg("PSPACE"));
        return LuResult::kError;
    case Outcome::kUnchanged:
        io.PrintMessage("The sheet is current already.");
        return LuResult::kNormal;
    default:
        return LuResult::kNormal;
    }
}

/// A name with wildcards as a pattern. A "[" that no "]" closes stands for itself, as it does in a name; what still
/// makes no pattern is the name as it stands.
QRegularExpression layerPattern(const QString& wildcards)
{
    // A set may begin with "!", and a "]" right after that is one of its members.
    const auto closed = [&wildcards](int bracket) {
        int member = bracket + 1;
        member += wildcards.mid(member, 1) == u"!";
        member += wildcards.mid(member, 1) == u"]";
        return wildcards.indexOf(']', member) >= 0;
    };
    QString pattern;
    for (int at = 0; at < wildcards.size(); ++at)
        pattern += wildcards[at] == '[' && !closed(at) ? QStringLiteral("[[]") : QString(wildcards[at]);
    QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(pattern),
                                  QRegularExpression::CaseInsensitiveOption);
    if (!expression.isValid())
        expression = QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(wildcards)),
                                        QRegularExpression::CaseInsensitiveOption);
    return expression;
}

/// The layers that a list of names and wildcards separated by commas names, in the order of the layer table.
OdDbObjectIdArray layersNamed(const CLuDatabase& database, const CLuString& names)
{
    std::vector<QRegularExpression> patterns;
    for (const QString& name : QString(names).split(',', Qt::SkipEmptyParts))
        patterns.push_back(layerPattern(name.trimmed()));
    OdDbObjectIdArray layers;
    for (const OdDbObjectId id : database.getLayerTableId().openAs<OdDbSymbolTable>()->recordIds()) {
        const OdDbLayerTableRecordPtr layer = id.openAs<OdDbLayerTableRecord>();
        if (layer && !layer->isHidden() && std::ranges::any_of(patterns, [&](const QRegularExpression& pattern) {
                return pattern.match(layer->getName()).hasMatch();
            }))
            layers.append(id);
    }
    return layers;
}

/// The floating viewports of the current sheet, all of them or those that the user selects on the sheet.
OdDbObjectIdArray floatingViewports(CLuCommandContext& context, bool selected)
{
    CLuDatabase& database = *context.GetDatabase();
    const auto sheet = database.currentLayoutId().openAs<OdDbLayout>();
    OdDbObjectIdArray viewports;
    if (!selected) {
        for (const OdDbObjectId id : sheet->getViewportArray()) {
            if (id != sheet->overallVportId())
                viewports.append(id);
        }
        return viewports;
    }
    // Viewports are picked on the sheet, so the model of one is left for the time of the selection.
    const OdDbObjectId entered = LuSheetSpace::CurrentViewport(database);
    LuSheetSpace::Leave(database);
    CLuSelectionSet selection(context.GetDocument());
    selection.AddClassFilter(OdDbViewport::desc());
    const int result = context.GetUserIO()->DoSSGet(CLuUserIO::kInteractive, &selection, "Select viewports");
    if (entered)
        LuSheetSpace::Enter(database, entered);
    unlessCancelled(result);
    for (const OdDbObjectId id : selection.GetIds()) {
        if (id != sheet->overallVportId())
            viewports.append(id);
    }
    selection.Clear();
    return viewports;
}

OdDbObjectIdArray askViewports(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const OdDbObjectId current = LuSheetSpace::CurrentViewport(*context.GetDatabase());
    CLuString option;
    io.SetKeywords(0, {"All", "Select", "Current"});
    unlessCancelled(io.GetKeyword("Specify viewports", current ? "Current" : "Select", &option));
    if (option == "_All")
        return floatingViewports(context, false);
    if (option == "_Current" && current)
        return {current};
    if (option == "_Current")
        io.PrintMessage("No viewport is current; select the viewports.");
    return floatingViewports(context, true);
}

void listFrozenLayers(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    OdDbObjectIdArray viewports;
    if (const OdDbObjectId current = LuSheetSpace::CurrentViewport(*context.GetDatabase()))
        viewports.append(current);
    else
        viewports = floatingViewports(context, true);
    for (const OdDbObjectId id : viewports) {
        const OdDbViewportPtr viewport = id.openAs<OdDbViewport>();
        QStringList names;
        for (const OdDbObjectId layer : viewport->frozenLayers()) {
            if (const auto record = layer.openAs<OdDbLayerTableRecord>())
                names.append(record->getName());
        }
        io.PrintMessage(QString("Layers frozen in viewport %1: %2")
                            .arg(viewport->number())
                            .arg(names.isEmpty() ? QString("none") : names.join(", ").toHtmlEscaped()));
    }
}

void freezeOrThaw(CLuCommandContext& context, bool freeze)
{
    CLuUserIO& io = *context.GetUserIO();
    const CLuString names = askText(io, freeze ? "Specify layers to freeze" : "Specify layers to thaw");
    const OdDbObjectIdArray layers = layersNamed(*context.GetDatabase(), names);
    if (layers.empty()) {
        io.PrintMessage(QString("No layer is named \"%1\".").arg(names.EncodeHTML()));
        return;
    }
    const OdDbObjectIdArray viewports = askViewports(context);
    for (const OdDbObjectId id : viewports) {
        const OdDbViewportPtr viewport = id.openAs<OdDbViewport>(OdDb::kForWrite);
        if (!viewport)
            continue;
        if (freeze)
            viewport->freezeLayersInViewport(layers);
        else
            viewport->thawLayersInViewport(layers);
    }
    io.PrintMessage(QString("%1 %2 layer(s) in %3 viewport(s).")
                        .arg(freeze ? "Froze" : "Thawed")
                        .arg(layers.size())
                        .arg(viewports.size()));
}

int viewportLayers(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    if (context.GetDatabase()->IsModelLayoutActive()) {
        io.PrintMessage(QString(kOnModelTab).arg("VPLAYER"));
        return LuResult::kError;
    }
    for (;;) {
        CLuString option;
        io.SetKeywords(0, {"?", "Freeze", "Thaw"});
        if (unlessCancelled(io.GetKeyword("Specify option", {}, &option)) != LuResult::kNormal || option.isEmpty())
            return LuResult::kNormal;
        if (option == "_?")
            listFrozenLayers(context);
        else
            freezeOrThaw(context, option == "_Freeze");
    }
}

const CommandGroup
    group("Sheets",
          {
              {"MSPACE", "Model in Viewport", "Works in the model of a viewport of the current sheet", enterModelSpace},
              {"PSPACE", "Sheet", "Works on the current sheet itself again, outside its viewports", leaveModelSpace},
              {"VPLAYER", "Viewport Layers",
               "Freezes and thaws layers in the current viewport, in selected ones or in all of a sheet; Enter ends "
               "it",
               viewportLayers},
          });

} // namespace
} // namespace workbench
