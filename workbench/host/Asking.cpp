/*
 * Wraps the requests of the user I/O so that a command receives a usable answer or is ended by an
 * exception. The helpers pass results through unlessCancelled, which turns kCancel into
 * OdEdCancel; what remains is a value, a keyword or Enter. Those that need a valid answer loop
 * until they have one, while the optional ones return nothing and leave the next step to the
 * caller. Input flags or keywords are set right before the request they are meant for.
 */
#include "workbench/host/Asking.h"

#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/runtime/commands/OdEdCommand.h"

namespace workbench {

// A dialog needs all of these at once: a main frame, FILEDIA on, no driver on the queue and no
// input waiting there. A single queued answer is enough to keep the command line.
bool answersInDialogs(CLuCommandContext& context)
{
    const CLuInputQueue* queue = context.GetDocument()->GetInputQueue();
    return GetLuSystemServices()->GetMainFrame() && odGetVar(OdVar::FILEDIA) && !queue->HasDriver() &&
           queue->GetSize() == 0;
}

// Wrapped around a request, it lets the caller go straight on, as the exception leaves the whole
// command. The caller's cleanup must therefore sit in destructors or scope guards.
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

OdGePoint3d askOtherPoint(CLuUserIO& io, const CLuString& prompt, const OdGePoint3d& base)
{
    for (;;) {
        // Leaves the loop with the first point that differs from the base; Escape gets out through
        // the exception in askPoint.
        if (const OdGePoint3d point = askPoint(io, prompt, &base); !point.isEqualTo(base))
            return point;
        io.PrintMessage(kSamePoint);
    }
}

std::optional<OdGePoint3d> askPointOr(CLuUserIO& io, const CLuString& prompt, const CLuKeywordArray& keywords,
                                      const OdGePoint3d* base, CLuEdInputTracker* preview, bool rubberBand)
{
    OdGePoint3d point;
    io.SetKeywords(CLuUserIO::kNoEmpty | CLuUserIO::kDashedRubberBand, keywords);
    const int result = unlessCancelled(io.GetPoint(prompt, nullptr, base, &point, preview, {}, rubberBand));
    // With Enter refused and Escape thrown, a result other than kNormal means a keyword, which the
    // caller can read with GetEnteredKeyword.
    return result == LuResult::kNormal ? std::optional(point) : std::nullopt;
}

std::optional<double> askLengthOr(CLuUserIO& io, const CLuString& prompt, const CLuKeywordArray& keywords,
                                  const OdGePoint3d& base, CLuEdInputTracker* preview)
{
    double length = 0;
    // Zero and negative lengths are refused by the request itself, so the value returned needs no
    // further test.
    io.SetKeywords(kPositive | CLuUserIO::kDashedRubberBand, keywords);
    const int result = unlessCancelled(io.GetDist(prompt, nullptr, &base, &length, nullptr, preview));
    return result == LuResult::kNormal ? std::optional(length) : std::nullopt;
}

// Measures in a plane of its own, set at the base point and turned so that `zero` reads as angle
// 0. `zero` must have a length and lie in the working plane, or the plane built from it is tilted.
std::optional<double> askAngleOr(CLuUserIO& io, const CLuString& prompt, const CLuKeywordArray& keywords,
                                 const OdGePoint3d& base, CLuEdInputTracker* preview, const OdGeVector3d& zero)
{
    // The request takes the drawing's base angle off a picked direction, which the plane's turn makes up for.
    const CLuDatabase& database = *io.GetDocument()->GetDatabase();
    const OdGeVector3d normal = database.GetWorkingPlane().normal();
    // With `zero` at 90 degrees and ANGBASE at 30, the axis lies at 60. A point picked at 135 is
    // 75 from the axis; less the base angle of 30 that gives 45, which is the turn from 90 to 135.
    const OdGeVector3d xAxis = OdGeVector3d(zero).rotateBy(-database.get(OdVar::ANGBASE), normal);
    // Normal cross x gives the y axis a quarter turn counter-clockwise from x, so angles grow that
    // way about the normal.
    const OdGePlane plane(base, xAxis, normal.crossProduct(xAxis));

    double angle = 0;
    io.SetKeywords(CLuUserIO::kNoEmpty | CLuUserIO::kDashedRubberBand, keywords);
    const int result =
        unlessCancelled(io.GetAngle(prompt, nullptr, &base, &angle, nullptr, preview, {}, true, nullptr, &plane));
    return result == LuResult::kNormal ? std::optional(angle) : std::nullopt;
}

double askDirection(CLuUserIO& io, const CLuString& prompt, const OdGePoint3d& base, CLuEdInputTracker* preview)
{
    double direction = 0;
    io.SetInputFlags(CLuUserIO::kNoEmpty | CLuUserIO::kDashedRubberBand);
    unlessCancelled(io.GetOrient(prompt, nullptr, &base, &direction, nullptr, preview));
    return direction;
}

OdDbEntityPtr askPointFor(CLuUserIO& io, const CLuString& prompt, const OdGePoint3d& base,
                          const EntityPreview::Maker& make, const CLuString& complaint)
{
    // Made once and used for every round. It gets the same maker that builds the result, so
    // preview and entity follow the same rule.
    EntityPreview preview(make);
    for (;;) {
        OdGePoint3d point;
        io.SetInputFlags(CLuUserIO::kNoEmpty | CLuUserIO::kDashedRubberBand);
        unlessCancelled(io.GetPoint(prompt, nullptr, &base, &point, &preview));
        // The maker must return null for a point that yields no entity; that is what brings the
        // complaint and another round.
        if (OdDbEntityPtr entity = make(point))
            return entity;
        io.PrintMessage(complaint);
    }
}

CLuString askText(CLuUserIO& io, const CLuString& prompt)
{
    CLuString text;
    // An answer of blanks alone counts as none and is asked for again without a message.
    while (text.trimmed().isEmpty())
        unlessCancelled(io.GetString(true, prompt, {}, &text));
    return text.trimmed();
}

// Tries once and has three outcomes: nothing, a name with a null `existing`, which is free, or a
// name with the record that holds it.
std::optional<NewName> askNewName(CLuUserIO& io, const CLuString& prompt, const RecordLookup& lookup)
{
    CLuString answer;
    if (unlessCancelled(io.GetString(true, prompt, {}, &answer)) != LuResult::kNormal)
        return std::nullopt;
    // Trimmed before the tests, so " Door " is checked, looked up and returned as "Door".
    const CLuString name = answer.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    if (!OdDbSymUtil::isValidSymbolName(name)) {
        io.PrintMessage(QString("\"%1\" is not a valid name.").arg(name.EncodeHTML()));
        return std::nullopt;
    }
    return NewName{name, lookup(name)};
}

CLuString askNewName(CLuUserIO& io, const CLuString& prompt, OdDb::Table table)
{
    const CLuDatabase& database = *io.GetDocument()->GetDatabase();
    const auto lookup = [&](const CLuString& name) { return database.findRecord(table, name); };
    for (;;) {
        const std::optional<NewName> answer = askNewName(io, prompt, lookup);
        // Nothing given, or an invalid name, falls through to another round; a message is added
        // here just for a name in use, as the invalid one has had its own.
        if (answer && !answer->existing)
            return answer->name;
        if (answer)
            io.PrintMessage(QString("\"%1\" exists already.").arg(answer->name.EncodeHTML()));
    }
}

OdDbObjectId askRecord(CLuUserIO& io, const CLuString& prompt, const RecordLookup& lookup,
                       const std::function<void()>& list, const QString& kind)
{
    for (;;) {
        CLuString name;
        // Enter ends the request with a null id, so the caller has to test for it.
        if (unlessCancelled(io.GetString(true, prompt, {}, &name)) != LuResult::kNormal || name.isEmpty())
            return {};
        // Tested before the lookup, so "?" always lists and is never taken for a record's name.
        if (name == "?")
            list();
        else if (const OdDbObjectId id = lookup(name))
            return id;
        else
            io.PrintMessage(QString("There is no %1 \"%2\".").arg(kind, name.EncodeHTML()));
    }
}

OdDbObjectIdArray askEntitiesToEdit(CLuCommandContext& context)
{
    CLuSelectionSet selection(context.GetDocument());
    unlessCancelled(context.GetUserIO()->DoSSGet(CLuUserIO::kInteractive, &selection, {}, {}, nullptr,
                                                 CLuSelectionSet::kRejectLocked));
    // The ids are copied out first, because clearing the set would lose them.
    const OdDbObjectIdArray ids = selection.GetIds();
    selection.Clear();
    return ids;
}

} // namespace workbench
