#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/database/values/OdCmColor.h"
#include "sdk/database/values/OdResBuf.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <algorithm>
#include <optional>

namespace workbench {
namespace {

/// Adds the objects that the user selects to those selected already, so that the properties palette lists them.
int selectMore(CLuCommandContext& context)
{
    CLuSelectionSet* selection = context.GetDocument()->GetSelectionSet();
    if (!selection)
        return LuResult::kError;
    // A request takes what is selected without asking: the selection is set aside while the user chooses more.
    const OdDbObjectIdArray before = selection->GetIds();
    selection->Clear();
    CLuSelectionSet chosen(context.GetDocument());
    const int answer = context.GetUserIO()->DoSSGet(CLuUserIO::kInteractive, &chosen, {}, {}, nullptr, 0);
    OdDbObjectIdArray ids = chosen.GetIds();
    chosen.Clear();
    selection->AddIds(before);
    if (answer == LuResult::kNormal)
        selection->AddIds(ids);
    return unlessCancelled(answer);
}

/// The groups of an entity's linetype name and colour number, as in the drawing's file and in selection filters.
constexpr int kLinetypeGroup = 6;
constexpr int kColorGroup = 62;

/// The filter group of each property that SMARTSELECT compares, with what it asks for.
struct Compared {
    const char* keyword;
    int code;
    const char* prompt;
    bool blanks;
};
constexpr Compared kCompared[] = {
    {"Kind", OdResBuf::kDxfStart, "Enter the kind of object, such as LINE or CIRCLE (* and ? match any)", false},
    {"Layer", OdResBuf::kDxfLayerName, "Enter the layer name (* and ? match any)", true},
    {"Color", kColorGroup, "Enter the color number, BYLAYER or BYBLOCK", false},
    {"LineType", kLinetypeGroup, "Enter the linetype name (* and ? match any)", true},
};

/// A colour as a number of the filter: 0 ByBlock, 1 to 255, 256 ByLayer. None for anything else.
std::optional<int> colorNumber(const CLuString& answer)
{
    if (answer.compare("BYLAYER", Qt::CaseInsensitive) == 0)
        return OdCmColor::kIndexByLayer;
    if (answer.compare("BYBLOCK", Qt::CaseInsensitive) == 0)
        return OdCmColor::kIndexByBlock;
    bool isNumber = false;
    const int number = answer.toInt(&isNumber);
    if (!isNumber || number < OdCmColor::kIndexByBlock || number > OdCmColor::kIndexByLayer)
        return std::nullopt;
    return number;
}

/// The filter of one property's value, asked for until the value can be compared.
OdResBufPtr askCondition(CLuUserIO& io, const Compared& compared)
{
    for (;;) {
        CLuString value;
        io.SetInputFlags(CLuUserIO::kNoEmpty);
        unlessCancelled(io.GetString(compared.blanks, compared.prompt, {}, &value));
        if (compared.code != kColorGroup)
            return OdResBuf::newRb(compared.code, value.trimmed());
        if (const std::optional<int> number = colorNumber(value.trimmed()))
            return OdResBuf::newRb(compared.code, static_cast<std::int16_t>(*number));
        io.PrintMessage(QObject::tr("A color number from 0 to 256, BYLAYER or BYBLOCK is needed."));
    }
}

/// Selects the objects of the current space whose property has the value given, in place of the selection before.
int smartSelect(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuSelectionSet* selection = context.GetDocument()->GetSelectionSet();
    if (!selection)
        return LuResult::kError;
    CLuKeywordArray keywords;
    for (const Compared& row : kCompared)
        keywords.push_back(QString('_') + row.keyword, row.keyword);
    io.SetKeywords(0, keywords);
    CLuString chosen;
    unlessCancelled(io.GetKeyword(io.FormatPromptWithDefault("Select objects by", "Layer"), "_Layer", &chosen));
    const auto compared =
        std::ranges::find_if(kCompared, [&](const Compared& row) { return chosen == QString('_') + row.keyword; });
    if (compared == std::end(kCompared))
        return LuResult::kError;
    const OdResBufPtr filter = askCondition(io, *compared);

    selection->Clear();
    CLuSelectionSet found(context.GetDocument());
    const int result = io.DoSSGet(CLuUserIO::kAll, &found, {}, {}, filter.get());
    const OdDbObjectIdArray ids = found.GetIds();
    found.Clear();
    selection->AddIds(ids);
    return result == LuResult::kNone ? LuResult::kNormal : unlessCancelled(result);
}

const CommandGroup group("Tools",
                         {
                             {"PSELECT", "Select", "Adds objects to the selection", selectMore,
                              CLuCommand::kKeepsSelection | CLuCommand::kNoUndoStep},
                             {"SMARTSELECT", "", "Selects the objects whose kind, layer, color or linetype has a value",
                              smartSelect, CLuCommand::kKeepsSelection | CLuCommand::kNoUndoStep},
                         });

} // namespace
} // namespace workbench
