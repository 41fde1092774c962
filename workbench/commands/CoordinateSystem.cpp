/*
 * Changes the coordinate system of the active view. askSystem turns the user's answer into a
 * Choice, starting from the view's current system, and setCoordinateSystem applies that Choice
 * through the view's protocol extension. The helpers only ask and compute, except that saving a
 * named system writes to the drawing's UCS table at once, before the view is changed.
 */
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/views/LuView.h"
#include "sdk/database/OdDbVariableNotice.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbUCSTableRecord.h"
#include "sdk/database/tables/OdDbUcs.h"
#include "sdk/runtime/OdRxClass.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

// Only the two axis directions are turned, so the origin stays where it is. A quarter turn about Z
// takes X to the old Y, and Y to the reverse of the old X.
OdDbUcs askTurned(CLuUserIO& io, OdDbUcs system, const OdGeVector3d& axis)
{
    double angle = 0;
    io.SetInputFlags(CLuUserIO::kNoEmpty);
    unlessCancelled(io.GetAngle("Specify angle of rotation", nullptr, &system.origin, &angle));
    const OdGeMatrix3d turn = OdGeMatrix3d::rotation(angle, axis);
    return {system.origin, turn * system.xAxis, turn * system.yAxis};
}

// Both directions are measured from the origin just given. The third point only has to lie off the
// X axis: with origin (0,0) and X point (2,0), a Y point of (1,3) will do, and squared() gets the
// slanted direction. A refused pair is asked for again, while the origin is kept.
OdDbUcs askByThreePoints(CLuUserIO& io)
{
    const OdGePoint3d origin = askPoint(io, "Specify origin");
    for (;;) {
        const OdGeVector3d x = askPoint(io, "Specify point on positive X axis", &origin) - origin;
        const OdGeVector3d y = askPoint(io, "Specify point on positive Y side", &origin) - origin;
        // Zero lengths are tested on their own, because a point given on the origin has no
        // direction to compare.
        if (!x.isZeroLength() && !y.isZeroLength() && !x.isParallelTo(y))
            return OdDbUcs{origin, x, y}.squared();
        io.PrintMessage("The three points must not lie in a row.");
    }
}

/// The six systems that look from the sides, by their keywords, as UCSORTHOVIEW numbers them.
const std::pair<const char*, int> kOrthographic[] = {
    {"_Top", OdDb::kTopView},   {"_BOttom", OdDb::kBottomView}, {"_FRont", OdDb::kFrontView},
    {"_BAck", OdDb::kBackView}, {"_LEft", OdDb::kLeftView},     {"_RIght", OdDb::kRightView},
};

/// What the user asked for: a system, one of the sides, or a named one.
struct Choice {
    // Counts only while named is null; setCoordinateSystem sets the view from the record
    // otherwise.
    OdDbUcs system;
    // Stays kNonOrthoView for everything but the six sides, including a named system.
    int orthographic = OdDb::kNonOrthoView;
    OdDbObjectId named;

    static Choice of(const OdDbUcs& system) { return {system, OdDb::kNonOrthoView, {}}; }
};

// Gives kNonOrthoView for a keyword that is no side. The test in askSystem takes that value for
// false, which is what lets X, Y and Z fall through to the turning.
int orthographicOf(const CLuString& option)
{
    for (const auto& [keyword, view] : kOrthographic) {
        if (option == QLatin1String(keyword))
            return view;
    }
    return OdDb::kNonOrthoView;
}

OdDbObjectId askName(CLuUserIO& io, const CLuDatabase& database, const CLuString& prompt)
{
    for (;;) {
        CLuString name;
        // Set on every round, since each new prompt must refuse an empty name again.
        io.SetInputFlags(CLuUserIO::kNoEmpty);
        unlessCancelled(io.GetString(true, prompt, {}, &name));
        if (const OdDbObjectId found = database.findRecord(OdDb::Table::Ucs, name))
            return found;
        io.PrintMessage(QString("Cannot find a coordinate system named \"%1\".").arg(name.toHtmlEscaped()));
    }
}

OdDbObjectId saveNamed(CLuUserIO& io, CLuDatabase& database, const OdDbUcs& current)
{
    CLuString name;
    io.SetInputFlags(CLuUserIO::kNoEmpty);
    unlessCancelled(io.GetString(true, "Enter name to save current coordinate system as", {}, &name));
    // An existing name keeps its record and its id, and only the system in it is replaced, so
    // whatever refers to that record now finds the new system.
    if (const OdDbObjectId existing = database.findRecord(OdDb::Table::Ucs, name)) {
        existing.openAs<OdDbUCSTableRecord>(OdDb::kForWrite)->setUcs(current);
        return existing;
    }
    const OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::createObject();
    record->setName(name);
    record->setUcs(current);
    return database.getUCSTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(record);
}

// Both options end in a record's id. After Save the view is therefore set to the record just
// written, which holds the system it already had.
OdDbObjectId askNamed(CLuUserIO& io, CLuDatabase& database, const OdDbUcs& current)
{
    io.SetKeywords(0, {"Restore", "Save"});
    CLuString option;
    unlessCancelled(io.GetKeyword(io.FormatKeywordPrompt("Restore"), "Restore", &option));
    if (option == "_Save")
        return saveNamed(io, database, current);
    return askName(io, database, "Enter name of coordinate system to restore");
}

Choice askSystem(CLuUserIO& io, CLuDatabase& database, const OdDbUcs& current)
{
    OdGePoint3d origin;
    io.SetKeywords(
        0, {"World", "Origin", "3Point", "X", "Y", "Z", "NAmed", "Top", "BOttom", "FRont", "BAck", "LEft", "RIght"});
    const CLuString prompt = io.FormatPromptWithDefault("Specify origin", "World");
    // A point given right away moves the origin and keeps the axes, as the Origin option does. Any
    // other result that gets here is read as a keyword, with World as the default.
    if (unlessCancelled(io.GetPoint(prompt, nullptr, nullptr, &origin, nullptr, "World")) == LuResult::kNormal)
        return Choice::of({origin, current.xAxis, current.yAxis});

    const CLuString option = io.GetEnteredKeyword();
    if (option == "_World")
        return Choice::of({});
    if (option == "_Origin")
        return Choice::of({askPoint(io, "Specify origin"), current.xAxis, current.yAxis});
    if (option == "_3Point")
        return Choice::of(askByThreePoints(io));
    if (option == "_NAmed")
        return {{}, OdDb::kNonOrthoView, askNamed(io, database, current)};
    // A side takes its directions from the world system but stays at the current origin.
    if (const int view = orthographicOf(option))
        return {OdDbUcs::orthographic(view, OdDbUcs(), current.origin), view, {}};
    // Only X, Y and Z are left by now, so what is neither of the first two turns about Z. The axes
    // are those of the current system, not the world's.
    return Choice::of(askTurned(io, current,
                                option == "_X"   ? current.xAxis
                                : option == "_Y" ? current.yAxis
                                                 : current.zAxis()));
}

int setCoordinateSystem(CLuCommandContext& context)
{
    CLuView* view = context.GetDocument()->GetActiveView();
    CLuDatabase& database = *context.GetDatabase();
    const OdAbstractViewPE* protocol = view->queryX<OdAbstractViewPE>();
    const Choice choice = askSystem(*context.GetUserIO(), database, protocol->ucs(view));
    // Read before anything is set, since the calls below may change it and the comparison needs
    // the old value.
    const int sideBefore = protocol->orthoUcs(view);
    if (choice.named)
        protocol->setUcs(view, choice.named);
    else
        protocol->setUcs(view, choice.system);
    // Written for every choice, so that a side chosen earlier does not linger: World after Top
    // replaces kTopView with kNonOrthoView, and that change is announced below. Choosing World
    // twice announces nothing the second time.
    protocol->setOrthoUcs(view, choice.orthographic);
    // The side is the view's own; what shows it hears of it as of its variable.
    if (protocol->orthoUcs(view) != sideBefore) {
        // Model space and paper space each have their own variable for the side, and only the one
        // for the active space is announced.
        const auto side = CLuUtils::IsModelModeActive(&database) ? OdVar::UCSORTHOVIEW : OdVar::PUCSORTHOVIEW;
        odDbAnnounceVariable(database, side.index);
    }
    return LuResult::kNormal;
}

const CommandGroup group("Tools",
                         {
                             {"CCS", "Coordinate System",
                              "Moves or turns the coordinate system in which points are given", setCoordinateSystem},
                         });

} // namespace
} // namespace workbench
