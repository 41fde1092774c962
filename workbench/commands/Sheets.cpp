#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuAnswer.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/selection/LuSelectionSet.h"
#include "layouts/LuLayoutControl.h"
#include "layouts/LuViewportCreator.h"
#include "sdk/entities/OdDbViewport.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

/// The layout control asks with empty prompts, so the host asks with its own and hands the answers on, in order,
/// ahead of anything typed meanwhile.
void handOn(CLuCommandContext& context, const std::vector<CLuString>& answers)
{
    std::vector<CLuAnswer> queued;
    for (const CLuString& answer : answers)
        queued.push_back({.kind = CLuAnswer::Kind::Literal, .text = answer});
    context.GetDocument()->GetInputQueue()->PushFront(queued);
}

CLuString askPosition(CLuUserIO& io)
{
    int position = 0;
    io.SetInputFlags(CLuUserIO::kNoEmpty);
    unlessCancelled(io.GetInt("Specify tab position (1 is the first sheet)", nullptr, &position));
    return QString::number(position);
}

int sheet(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase* database = context.GetDatabase();
    CLuString option;
    io.SetKeywords(0, {"New", "Delete", "Set", "Rename", "Move", "Copy", "Template"});
    unlessCancelled(io.GetKeyword("Specify sheet option", "Set", &option));

    if (option == "_New") {
        const CLuString name = askText(io, "Specify name of new sheet");
        return CLuLayoutControl::DoNew(&io, database, &name, true);
    }
    if (option == "_Delete") {
        const CLuString name = askText(io, "Specify sheet to delete");
        return CLuLayoutControl::DoDelete(&io, database, &name, false);
    }
    if (option == "_Set") {
        const CLuString name = askText(io, "Specify sheet to make current");
        return CLuLayoutControl::DoActivate(&io, database, &name, true);
    }
    if (option == "_Rename") {
        const CLuString from = askText(io, "Specify sheet to rename");
        handOn(context, {from, askText(io, "Specify new sheet name")});
        return CLuLayoutControl::DoRename(&io, database);
    }
    if (option == "_Move") {
        const CLuString name = askText(io, "Specify sheet to move");
        handOn(context, {name, askPosition(io)});
        return CLuLayoutControl::DoTabOrder(&io, database);
    }
    if (option == "_Copy") {
        const CLuString source = askText(io, "Specify sheet to copy");
        const CLuString copy = askText(io, "Specify name of the copy");
        handOn(context, {source, copy, askPosition(io)});
        return CLuLayoutControl::DoCopy(&io, database);
    }
    io.PrintMessage("Specify the prefix of sheets whose names the drawing has already.");
    return CLuLayoutControl::DoTemplate(&io, database);
}

/// Which of the arrangements of three viewports a keyword names, counted as the viewport creator counts them.
int arrangementOfThree(CLuUserIO& io)
{
    CLuString where;
    io.SetKeywords(0, {"Above", "Below", "Horizontal", "Left", "Right", "Vertical"});
    unlessCancelled(io.GetKeyword("Specify where the large viewport goes", "Right", &where));
    const int named = CLuViewportCreator::ArrangementNumber(3, where);
    return named >= 0 ? named : CLuViewportCreator::ArrangementNumber(3, "_Right");
}

int viewport(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase* database = context.GetDatabase();
    if (database->IsModelLayoutActive()) {
        io.PrintMessage("Viewports are made on a sheet; the model tab is current.");
        return LuResult::kError;
    }

    int arrangement = 0;
    CLuKeywordArray options{"Fit", "Object", "Two", "Three", "Four"};
    for (;;) {
        OdGePoint3d first;
        OdGePoint3d second;
        const std::optional<OdGePoint3d> corner = askPointOr(io, "Specify corner of viewport", options);
        if (corner) {
            first = *corner;
            io.SetInputFlags(CLuUserIO::kNoEmpty);
            unlessCancelled(io.GetCorner("Specify opposite corner", nullptr, &first, &second));
            if (std::abs(first.x - second.x) < 1e-10 || std::abs(first.y - second.y) < 1e-10) {
                io.PrintMessage("The viewport has no size.");
                return LuResult::kError;
            }
            CLuViewportCreator(true).CreateRectangularViewport(context.GetDocument(), arrangement, false, first,
                                                               second);
            return LuResult::kNormal;
        }
        const CLuString option = io.GetEnteredKeyword();
        if (option == "_Fit") {
            CLuViewportCreator(true).CreateRectangularViewport(context.GetDocument(), arrangement, true, first, second);
            return LuResult::kNormal;
        }
        if (option == "_Object") {
            OdGePoint3d picked;
            bool byPoint = false;
            CLuSelectionSet selection(context.GetDocument());
            unlessCancelled(io.DoEntsel("Select a closed boundary", &selection, nullptr, picked, byPoint));
            if (selection.GetIds().empty())
                return LuResult::kNone;
            return CLuViewportCreator(true).CreateViewportByEntity(database, selection.GetIds().first())
                       ? LuResult::kNormal
                       : LuResult::kError;
        }
        if (option == "_Two") {
            CLuString way;
            io.SetKeywords(0, {"Horizontal", "Vertical"});
            unlessCancelled(io.GetKeyword("Specify how to split", "Vertical", &way));
            arrangement = CLuViewportCreator::ArrangementNumber(2, way == "_Horizontal" ? way : "_Vertical");
        } else if (option == "_Three") {
            arrangement = arrangementOfThree(io);
        } else {
            arrangement = CLuViewportCreator::ArrangementNumber(4, {});
        }
        options = {"Fit"};
    }
}

const CommandGroup
    group("Sheets",
          {
              {"SHEET", "Sheets",
               "Adds, deletes, renames, moves, copies and switches sheets, or takes them from a template", sheet},
              {"VIEWPORT", "Viewports",
               "Adds viewports to a sheet: in a rectangle, on the paper, round a boundary, or two to "
               "four at once",
               viewport},
          });

} // namespace
} // namespace workbench
