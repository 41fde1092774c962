/*
 * Registers five commands that decide which annotation scales objects carry and which scales the
 * drawing offers. Four of them turn a selection into ids and leave the actual change to Context,
 * then report the outcome where they work on the command line. The fifth, editScaleList, keeps one
 * CLuScaleList for its whole run and hands it by reference to its helpers, so that each option
 * works on what the earlier ones left. The commands return kNormal even when nothing was selected
 * or changed; the message alone tells the user what happened.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "annotation/LuScaleList.h"
#include "controls/scales/LuQtScaleListCombobox.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuUserIO.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

using Context = CLuObjectAnnotationContext;

// The name is escaped and the quotation marks are put around it afterwards. A name such as A<B
// becomes "A&lt;B" and cannot be read as a tag where the message is shown as rich text.
QString quoted(const QString& name)
{
    return QString("\"%1\"").arg(name.toHtmlEscaped());
}

QString listed(const std::vector<CLuString>& names)
{
    QStringList texts;
    for (const CLuString& name : names)
        texts.append(name.toHtmlEscaped());
    // Names 1:1 and 1:50 give "1:1, 1:50". An empty list gives a word, so that the message does
    // not break off after its colon.
    return texts.isEmpty() ? QString("none") : texts.join(", ");
}

/// The selected entities that are annotative; empty, with a message, when there are none.
OdDbObjectIdArray askAnnotative(CLuCommandContext& context)
{
    OdDbObjectIdArray annotative;
    // The context is needed only to filter the ids and ends with this statement. Callers build
    // their own from the filtered array, so counts such as "2 of 5" leave out selected objects
    // that are not annotative.
    Context(askEntitiesToEdit(context)).GetAnnotativeObjectIds(annotative);
    if (annotative.empty())
        context.GetUserIO()->PrintMessage("None of the objects is annotative.");
    return annotative;
}

/// The name of a scale of the drawing; empty when the user gave up or the drawing has none of that name.
CLuString askScaleOfDrawing(CLuCommandContext& context, const CLuString& prompt)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuString name;
    // A name of blanks counts as giving up and returns without a message, whereas an unknown name
    // is reported below. Callers see an empty name in both cases.
    if (unlessCancelled(io.GetString(true, prompt, {}, &name)) != LuResult::kNormal || name.trimmed().isEmpty())
        return {};
    // Trimming comes before the lookup, so " 1:50 " finds 1:50, and the caller gets the trimmed
    // form for its own calls.
    name = name.trimmed();
    if (!Context::GetByName(context.GetDatabase(), name)) {
        io.PrintMessage(QString("The drawing has no scale %1.").arg(quoted(name)));
        return {};
    }
    return name;
}

/// Lists the scales of the selected annotative objects in a dialog that adds and deletes them.
int showObjectScales(CLuCommandContext& context)
{
    const OdDbObjectIdArray ids = askAnnotative(context);
    // With no ids the dialog stays closed; askAnnotative has already told the user why.
    if (!ids.empty())
        Context(ids).ShowAddRemoveUI();
    return LuResult::kNormal;
}

/// Adds annotation scales to the selected annotative objects, and takes them away; none loses its last one.
int editObjectScales(CLuCommandContext& context)
{
    const OdDbObjectIdArray ids = askAnnotative(context);
    if (ids.empty())
        return LuResult::kNormal;
    CLuUserIO& io = *context.GetUserIO();
    // One context serves the whole loop, so each option acts on the same objects until the command
    // ends.
    Context objects(ids);
    for (;;) {
        CLuString option;
        io.SetKeywords(0, {"Add", "Delete", "?"});
        // No default is offered here, so Enter leaves the option empty, and that is the normal way
        // out of the loop.
        if (unlessCancelled(io.GetKeyword("Specify option", {}, &option)) != LuResult::kNormal || option.isEmpty())
            return LuResult::kNormal;
        // Keywords are set plain but come back with an underscore in front, so "Add" has to be
        // compared as "_Add".
        if (option == "_?") {
            // For one object with 1:1 and 1:50 and another with 1:1 and 1:100, the first list has
            // three names and the second only 1:1.
            std::vector<CLuString> all, common;
            objects.GetScales(all, Context::kAllUsed);
            objects.GetScales(common, Context::kCommon);
            io.PrintMessage(QString("Scales of the objects: %1. Common to all: %2.").arg(listed(all), listed(common)));
            continue;
        }
        // The question mark has been dealt with above, so an answer other than Add means Delete.
        const bool adding = option == "_Add";
        const CLuString name = askScaleOfDrawing(context, adding ? "Specify scale to add" : "Specify scale to delete");
        // A missing or unknown name leads back to the option prompt and does not end the command.
        if (name.isEmpty())
            continue;
        const std::uint32_t changed = adding ? objects.AddScale(name) : objects.RemoveScale(name, false);
        // The name is filled in last on purpose: arg replaces the lowest marker still present, so
        // a "%2" inside a name inserted earlier would swallow the object count.
        io.PrintMessage(
            QString(adding ? "%1 of %2 objects received the scale %3." : "%1 of %2 objects lost the scale %3.")
                .arg(changed)
                .arg(ids.size())
                .arg(quoted(name)));
    }
}

/// Makes the selected objects annotative, or ends it.
int setAnnotative(CLuCommandContext& context)
{
    const OdDbObjectIdArray ids = askEntitiesToEdit(context);
    if (ids.empty())
        return LuResult::kNormal;
    CLuUserIO& io = *context.GetUserIO();
    CLuString answer;
    io.SetKeywords(0, {"Yes", "No"});
    if (unlessCancelled(io.GetKeyword("Make annotative?", "Yes", &answer)) != LuResult::kNormal)
        return LuResult::kNormal;
    // Everything but an explicit No means yes, which covers Enter with its default.
    const bool annotative = answer != "_No";
    int changed = 0;
    for (const OdDbObjectId id : ids) {
        // A dimension answers true whenever its overrides were set, also when it was annotative already: only a
        // changed setting counts.
        const bool before = Context::IsAnnotative(id);
        Context::SetAnnotative(id, annotative, false);
        // The setting is read back and compared with the one before. Of three objects with one
        // annotative already, Yes gives 0 + 1 + 1 and prints "2 of 3"; an object that does not
        // take the setting adds nothing either.
        changed += Context::IsAnnotative(id) != before ? 1 : 0;
    }
    io.PrintMessage(QString("%1 of %2 objects changed.").arg(changed).arg(ids.size()));
    return LuResult::kNormal;
}

/// Gives the selected objects their styles' annotative setting and text heights again.
int updateAnnotations(CLuCommandContext& context)
{
    const OdDbObjectIdArray ids = askEntitiesToEdit(context);
    if (ids.empty())
        return LuResult::kNormal;
    const int changed = Context(ids).UpdateAnnotations();
    context.GetUserIO()->PrintMessage(QString("%1 of %2 objects updated.").arg(changed).arg(ids.size()));
    return LuResult::kNormal;
}

void listScales(CLuUserIO& io, const CLuScaleList& list)
{
    for (const CLuScaleList::Scale& scale : list.GetScaleList(CLuScaleList::kMetric)) {
        // A scale 1:50 that is in use prints as "1:50   1 paper units = 50 drawing units   (in
        // use)"; otherwise the last marker is filled with nothing.
        io.PrintMessage(QString("%1   %2 paper units = %3 drawing units%4")
                            .arg(scale.m_name.toHtmlEscaped())
                            .arg(scale.m_paperUnits)
                            .arg(scale.m_drawingUnits)
                            .arg(scale.m_referenced ? "   (in use)" : ""));
    }
}

bool addScale(CLuCommandContext& context, CLuScaleList& list)
{
    CLuUserIO& io = *context.GetUserIO();
    const CLuString name = askText(io, "Specify name of scale");
    CLuString ratio;
    // The result is not looked at: if nothing was typed the ratio stays empty, and the parser
    // below decides whether it is a scale.
    unlessCancelled(io.GetString(false, "Specify paper units and drawing units, as 1:50", {}, &ratio));
    const auto units = CLuQtScaleListCombobox::ParseCustomScale(ratio);
    if (!units) {
        io.PrintMessage(
            QString("%1 is no scale. Type paper units and drawing units, both above 0.").arg(quoted(ratio)));
        return false;
    }
    // For 1:50 the pair holds 1 as paper units and 50 as drawing units. The list refuses a name it
    // already has, which is the case reported here.
    if (!list.AddScale(context.GetDatabase(), {name.trimmed(), units->first, units->second, false, {}})) {
        io.PrintMessage(QString("The list has a scale %1 already.").arg(quoted(name.trimmed())));
        return false;
    }
    return true;
}

bool deleteScale(CLuCommandContext& context, CLuScaleList& list)
{
    CLuUserIO& io = *context.GetUserIO();
    const CLuString name = askText(io, "Specify scale to delete, or * for all that are not in use");
    // The asterisk gets no special treatment here but goes to DeleteScale like a name. A refusal
    // comes back without its reason, hence one message for both causes.
    if (list.DeleteScale(context.GetDatabase(), name.trimmed()))
        return true;
    io.PrintMessage(QString("The scale %1 stays: it is not in the list, or it is in use.").arg(quoted(name.trimmed())));
    return false;
}

/// A person at work chooses in the library's dialog; answers given ahead choose on the command line, from the system's
/// list.
bool resetScales(CLuCommandContext& context, CLuScaleList& list)
{
    // Both branches save only after a successful reset, because && stops at the first failure. The
    // result therefore tells the caller that the database holds the new list.
    if (answersInDialogs(context)) {
        return Context::ResetDrawingScaleList(context.GetDatabase(), list, Context::m_bXRefScales, nullptr) &&
               list.SaveScaleList(context.GetDatabase());
    }
    CLuUserIO& io = *context.GetUserIO();
    CLuString kind;
    io.SetKeywords(0, {"Metric", "Imperial", "Both"});
    // MEASUREMENT is 1 in a metric drawing, so Enter resets to the kind of units the drawing
    // already uses.
    const bool metric = context.GetDatabase()->get(OdVar::MEASUREMENT) == 1;
    if (unlessCancelled(io.GetKeyword("Specify scales to reset to", metric ? "Metric" : "Imperial", &kind)) !=
        LuResult::kNormal)
        return false;
    const int type = kind == "_Imperial" ? CLuScaleList::kImperial
                     : kind == "_Both"   ? CLuScaleList::kBoth
                                         : CLuScaleList::kMetric;
    return Context::ResetScaleList(list, type, true, {}, Context::m_bXRefScales) &&
           list.SaveScaleList(context.GetDatabase());
}

/// Lists, adds, deletes and resets the drawing's annotation scales.
int editScaleList(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuScaleList list(context.GetDatabase(), Context::m_bXRefScales, true);
    for (;;) {
        CLuString option;
        io.SetKeywords(0, {"?", "Add", "Delete", "Reset", "Exit"});
        if (unlessCancelled(io.GetKeyword("Specify option", "Exit", &option)) != LuResult::kNormal ||
            option.isEmpty() || option == "_Exit")
            return LuResult::kNormal;
        // Reset is the keyword left for the last branch. Its reload runs only when resetScales
        // returned true, so that the list in memory matches what was just saved.
        if (option == "_?")
            listScales(io, list);
        else if (option == "_Add")
            addScale(context, list);
        else if (option == "_Delete")
            deleteScale(context, list);
        else if (resetScales(context, list))
            list.LoadFromDB(context.GetDatabase(), Context::m_bXRefScales, true, true);
    }
}

// The first four commands work on objects and so declare that they use the selection;
// SCALELISTEDIT works on the drawing's list and does not.
const CommandGroup group(
    "Annotate",
    {
        {"OBJECTSCALE", "Object Scales", "Adds annotation scales to objects and deletes them, in a dialog",
         showObjectScales, CLuCommand::kUsesSelection},
        {"-OBJECTSCALE", "", "Adds annotation scales to objects and deletes them on the command line", editObjectScales,
         CLuCommand::kUsesSelection},
        {"ANNOTATIVE", "Annotative", "Makes objects annotative, or ends it", setAnnotative, CLuCommand::kUsesSelection},
        {"ANNOUPDATE", "Update Annotations", "Gives objects their styles' annotative setting and text heights again",
         updateAnnotations, CLuCommand::kUsesSelection},
        {"SCALELISTEDIT", "Scale List", "Lists, adds, deletes and resets the annotation scales", editScaleList},
    });

} // namespace
} // namespace workbench
