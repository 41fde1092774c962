/*
 * Runs the dialogue around two callbacks that do the geometry. The first pick repeats while
 * options are chosen, each round printing the settings afresh; Polyline branches off to a single
 * pick, and otherwise a second pick follows. The callback then runs with the active block open for
 * write, mostly inside editCornersOf or editEndOf, which are given the entity concerned and the
 * work as a function.
 */
#include "workbench/host/CornerCommand.h"

#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "workbench/host/Asking.h"
#include "workbench/host/SegmentRenumbering.h"

namespace workbench {
namespace {

/// One picked entity, which stays highlighted for as long as this lives.
class Pick {
public:
    explicit Pick(CLuUserIO& io) : m_io(io), m_selection(io.GetDocument())
    {
        m_selection.SetPickStyle(CLuSelectionSet::kWithoutGroups);
        m_selection.SetHighlight(true);
    }

    /// Returns kNormal, kKeyword, or kNone for Enter.
    int ask(const CLuString& prompt, const CLuKeywordArray& keywords = {})
    {
        for (;;) {
            m_io.SetKeywords(0, keywords);
            bool byPoint = false;
            const int result = unlessCancelled(
                m_io.DoEntsel(prompt, &m_selection, nullptr, m_point, byPoint, CLuSelectionSet::kRejectLocked));
            // An entity chosen without a point does not tell which part to keep, so it is refused
            // unless takeWhole() was called. Keywords and Enter pass straight through.
            if (result != LuResult::kNormal || byPoint || !m_needsPoint)
                return result;
            // id() takes the first entity of the selection, so the refused one must be gone before
            // the next round.
            m_selection.Clear();
            m_io.PrintMessage("Pick a point on the part to keep.");
        }
    }

    /// Lets the entity be named as well as picked.
    void takeWhole() { m_needsPoint = false; }
    OdDbObjectId id() const { return m_selection.GetIds().first(); }
    OdGePoint3d point() const { return m_point; }

private:
    CLuUserIO& m_io;
    CLuSelectionSet m_selection;
    OdGePoint3d m_point;
    bool m_needsPoint = true;
};

void askTrimMode(CLuUserIO& io, CLuDatabase& database)
{
    CLuString answer;
    io.SetKeywords(0, {"Trim", "Notrim"});
    // The current mode is offered as the default, and the answer is compared in its underscored
    // form.
    unlessCancelled(io.GetKeyword("Specify trim mode", database.get(OdVar::TRIMMODE) ? "_Trim" : "_Notrim", &answer));
    database.set(OdVar::TRIMMODE, answer == "_Trim" ? 1 : 0);
}

OdSmartPtr<OdDbBlockTableRecord> openActiveBlock(const CLuDatabase& database)
{
    return database.GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
}

} // namespace

int CornerCommand::run(CLuCommandContext& context) const
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    std::vector<Option> allOptions = options;
    // Added to a copy, because run() is const and the function refers to locals that end with this
    // call.
    allOptions.push_back({"Trim", [&] { askTrimMode(io, database); }});
    CLuKeywordArray keywords{"Polyline"};
    for (const Option& option : allOptions)
        keywords.push_back(QString("_") + option.keyword, option.keyword);

    Pick first(io);
    for (;;) {
        io.PrintMessage(QString("Trim = %1, %2").arg(database.get(OdVar::TRIMMODE) ? "On" : "Off", settings()));
        const int result = first.ask("Specify first entity", keywords);
        if (result == LuResult::kNormal)
            break;
        if (result != LuResult::kKeyword)
            return LuResult::kNormal;

        // Drops the underscore put before each keyword above: "_Trim" becomes "Trim", which
        // matches the option's own spelling.
        const QString keyword = io.GetEnteredKeyword().mid(1);
        if (keyword == "Polyline") {
            // The same pick is used again, now without needing a point, since the whole polyline
            // is worked on.
            first.takeWhole();
            if (first.ask("Specify polyline") == LuResult::kNormal)
                editCornersOf(first.id(), [&] { polyline(openActiveBlock(database), first.id()); });
            return LuResult::kNormal;
        }
        for (const Option& option : allOptions) {
            if (keyword == option.keyword)
                option.ask();
        }
    }

    Pick second(io);
    if (second.ask("Specify second entity, with Shift for a sharp corner") != LuResult::kNormal)
        return LuResult::kNormal;
    // Only defined here, so that the block is opened when the chosen wrapper calls it. Ids and
    // points must stay in the same order, first pick first.
    const auto makeCorner = [&] {
        pair(openActiveBlock(database), {first.id(), second.id()}, {first.point(), second.point()});
    };
    // One entity picked twice has its corners edited. Otherwise, when one pick is a line, the
    // other is the one wrapped: a line and then an arc gives editEndOf on the arc, and two lines
    // give it on the second. With no line among them, the work runs unwrapped.
    if (first.id() == second.id())
        editCornersOf(first.id(), makeCorner);
    else if (first.id().openAs<OdDbLine>())
        editEndOf(second.id(), makeCorner);
    else if (second.id().openAs<OdDbLine>())
        editEndOf(first.id(), makeCorner);
    else
        makeCorner();
    return LuResult::kNormal;
}

double askSize(CLuUserIO& io, const CLuString& prompt, double current)
{
    double size = current;
    // Negative input is refused while zero stays allowed.
    io.SetInputFlags(CLuUserIO::kNoNegative);
    unlessCancelled(io.GetDist(prompt, &current, nullptr, &size));
    return size;
}

QString sizeText(const CLuUserIO& io, double size)
{
    constexpr int kAsSet = CLuUnitsFormatter::kDrawingSetting;
    CLuString text;
    io.GetUnitsFormatter()->FormatDistance(text, kAsSet, kAsSet, kAsSet, size);
    return text;
}

} // namespace workbench
