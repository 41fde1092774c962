// Annotation services that work on a drawing rather than on some objects' scales.

#include "annotation/LuObjectAnnotationContext.h"
#include "annotation/LuScaleList.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/annotation/OdDbObjectContextManager.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/hatch/OdDbHatch.h"

#include <QCoreApplication>

#include <optional>

namespace {

using Context = CLuObjectAnnotationContext;

// Bits of CMDACTIVE for a running script and a running AutoLISP expression; with either set,
// ShowAnnotationScaleBox stays quiet.
constexpr int kScriptRuns = 4;
constexpr int kExpressionRuns = 32;

/// Where the user's choices for resetting the scale list are kept: whether the system's list is taken, and the
/// scale-list file that is taken otherwise.
constexpr const char* kScalePreferences = "AnnotationScales";
constexpr const char* kUseSystemScaleList = "UseSystemScaleList";
constexpr const char* kScaleListFile = "ScaleListFile";

// A static inside the function exists from the first call on, so a dialog can be registered while
// other static objects are still being built. Until one is registered it is empty, which
// ResetDrawingScaleList tests.
CLuObjectAnnotationContext::ResetScaleListDialog& resetDialog()
{
    static CLuObjectAnnotationContext::ResetScaleListDialog ask;
    return ask;
}

std::function<void()>& scaleBox()
{
    static std::function<void()> show;
    return show;
}

// One matching bit on one loop is enough, so a caller may join several flags with "|"; a hatch
// without loops gives false.
bool hasLoopFlagged(const OdDbHatch& hatch, int flags)
{
    for (int index = 0; index < hatch.numLoops(); ++index) {
        if (hatch.loopTypeAt(index) & flags)
            return true;
    }
    return false;
}

} // namespace

void CLuObjectAnnotationContext::SetResetScaleListDialog(ResetScaleListDialog ask)
{
    resetDialog() = std::move(ask);
}

// Changes the list in memory only; true tells the caller that there are new contents to write
// back. False covers a missing dialog, a dialog that was not accepted and a file that was not
// read, and in each case the list is as it was.
bool CLuObjectAnnotationContext::ResetDrawingScaleList(OdSmartPtr<CLuDatabase> database, CLuScaleList& list,
                                                       bool keepXRefScales, QWidget* parent)
{
    if (!resetDialog()) {
        GetLuSystemServices()->WriteMessage(
            "\n" + QCoreApplication::translate("CLuObjectAnnotationContext",
                                               "The dialog that resets the scale list is not available."));
        return false;
    }
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    int type = database->get(OdVar::MEASUREMENT) == 0 ? CLuScaleList::kImperial : CLuScaleList::kMetric;
    const CLuString fileName = preferences.ReadString(kScalePreferences, kScaleListFile);
    // Until the user has chosen, the system's list is offered unless a file of the user's is set up: without one, the
    // file is a source that no reset can read.
    bool useSystemList = preferences.ReadInt(kScalePreferences, kUseSystemScaleList, fileName.isEmpty()) != 0;
    if (!resetDialog()(parent ? parent : GetLuSystemServices()->GetMainWindow(), type, useSystemList))
        return false;
    // A file that cannot be read changes nothing, and the caller must not write the list back as if it had been
    // reset; the choice is remembered all the same.
    const bool reset = ResetScaleList(list, type, useSystemList, fileName, keepXRefScales);
    // Written only when the dialog was accepted, as a number 0 or 1, the form in which ReadInt
    // fetches it above.
    preferences.Write(kScalePreferences, kUseSystemScaleList,
                      OdResBuf::newRb(OdResBuf::kRtInt32, std::int32_t(useSystemList)));
    if (!reset && fileName.isEmpty()) {
        GetLuSystemServices()->WriteMessage(
            "\n" + QCoreApplication::translate("CLuObjectAnnotationContext",
                                               "No scale list file is set up; the scale list is unchanged."));
    } else if (!reset) {
        GetLuSystemServices()->WriteMessage(
            "\n" +
            QCoreApplication::translate("CLuObjectAnnotationContext",
                                        "The scale list file \"%1\" cannot be read; the scale list is unchanged.")
                .arg(fileName));
    }
    return reset;
}

bool CLuObjectAnnotationContext::ResetScaleList(CLuScaleList& list, int type, bool useSystemList,
                                                const CLuString& fileName, bool keepXRefScales)
{
    // The source is a list of its own, so a failed load leaves the caller's list untouched. It is
    // optional because each branch builds it with other constructor arguments.
    std::optional<CLuScaleList> source;
    if (useSystemList) {
        source.emplace();
    } else {
        // A null database makes LoadFromDB return at once, which gives an empty list without
        // creating a new drawing.
        source.emplace(static_cast<CLuDatabase*>(nullptr), false, false);
        // A file that cannot be read would drop every scale that is not in use, and put nothing in their place.
        if (!source->LoadFromXML(fileName))
            return false;
        // LoadFromXML marks the unit scale as referenced; left in place, that mark would count as
        // use in the target and keep the entry through later resets.
        source->RemoveReferences(CLuScaleList::kBoth);
    }
    // The type picks what is taken from the source, while the target is the metric list, where a
    // list loaded from a drawing has its scales. Merging first drops what is not in use: with 1:1
    // in use and 1:7 unused, a source of 1:1 and 1:2 gives 1:1 and 1:2.
    list.UpdateScaleList(source->GetScaleList(static_cast<CLuScaleList::ScaleType>(type)), CLuScaleList::kMetric,
                         keepXRefScales, true);
    return true;
}

bool CLuObjectAnnotationContext::m_bInitAnnotationScaleBox = false;

void CLuObjectAnnotationContext::SetAnnotationScaleBox(std::function<void()> show)
{
    scaleBox() = std::move(show);
}

// The box comes up for the first annotative style or block that is passed in while the Model tab
// is shown and the current factor is still 1, and not again after that. A call that returns early
// does not set the flag, so a later object can still bring the box up.
void CLuObjectAnnotationContext::ShowAnnotationScaleBox(OdDbObjectId id)
{
    if (id.isNull() || m_bInitAnnotationScaleBox || !IsAnnotative(id))
        return;
    const OdDbDatabasePtr drawing = id.database();
    const CLuDatabasePtr database = drawing;
    if (!database || !database->get(OdVar::TILEMODE) ||
        (database->get(OdVar::CMDACTIVE) & (kScriptRuns | kExpressionRuns)))
        return;
    const OdDbObjectPtr object = id.openObject();
    if (!OdDbDimStyleTableRecord::cast(object) && !OdDbTextStyleTableRecord::cast(object) &&
        !OdDbBlockTableRecord::cast(object))
        return;
    if (database->get(OdVar::CANNOSCALEVALUE) != 1.0 || !scaleBox())
        return;
    scaleBox()();
    m_bInitAnnotationScaleBox = true;
}

// A result of 0 means that the name was not found and must not be divided by;
// HandleNewDimAnnotation turns it into 1.
double CLuObjectAnnotationContext::GetScaleValue(CLuDatabasePtr database, CLuString name)
{
    const OdDbAnnotationScalePtr scale = GetByName(database, name);
    return scale ? scale->getScale() : 0;
}

// Clears ANNOTATIVEDWG at the first annotative object found in model space and stops looking
// there. It never sets the variable, and the blocks of the layouts are not searched.
void CLuObjectAnnotationContext::ValidateAndFixANNOTATIVEDWG(CLuDatabase* database)
{
    if (!database->get(OdVar::ANNOTATIVEDWG))
        return;
    const OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
    for (const OdDbObjectIteratorPtr each = model->newIterator(); !each->done(); each->step()) {
        if (IsAnnotative(each->objectId())) {
            database->set(OdVar::ANNOTATIVEDWG, 0);
            return;
        }
    }
}

// The object has to be a hatch, as the pointer is used without a test. Only kIsAnnotative counts
// here, while AddAnnotativeContextToAssociativeHatchIfRequired accepts kIsAnnotativeBlock as well.
bool CLuObjectAnnotationContext::HasAnnotativeLoopInHatch(OdDbObjectId id)
{
    const OdDbObjectPtr object = id.openObject();
    if (!object)
        return false;
    const OdDbHatchPtr hatch = object;
    return hasLoopFlagged(*hatch, OdDbHatch::kIsAnnotative);
}

void CLuObjectAnnotationContext::AddAnnotativeContextToAssociativeHatchIfRequired(OdDbEntityPtr entity)
{
    const auto hatch = OdDbHatch::cast(entity);
    if (!hatch || !hatch->associative() ||
        !hasLoopFlagged(*hatch, OdDbHatch::kIsAnnotative | OdDbHatch::kIsAnnotativeBlock))
        return;
    const OdDbAnnotationScalePtr current = hatch->database() ? hatch->database()->cannoscale() : nullptr;
    const auto* scales = hatch->queryX<OdDbObjectContextInterface>();
    if (current && scales && !scales->hasContext(hatch, *current))
        odCheck(scales->addContext(hatch, *current));
}

// Gives made the scale that source is shown at and reports the factor of that scale. The factor is
// set before the first return, so the caller gets a value other than 0 in any case: 0.02 at 1:50,
// and 1 when no scale is found.
void CLuObjectAnnotationContext::HandleNewDimAnnotation(OdSmartPtr<OdDbDimension> source,
                                                        OdSmartPtr<OdDbDimension> made, double& factor)
{
    const CLuString name = Context(source->objectId()).GetCurrentScale();
    auto* database = static_cast<CLuDatabase*>(source->database());
    factor = GetScaleValue(database, name);
    if (factor == 0)
        factor = 1;
    const OdDbAnnotationScalePtr scale = name.isEmpty() ? nullptr : GetByName(database, name);
    const auto* scales = source->queryX<OdDbObjectContextInterface>();
    if (!scale || !scales || scales->hasContext(made, *scale))
        return;
    made->upgradeOpen();
    made->assertWriteEnabled();
    made->recordGraphicsModified();
    odCheck(scales->addContext(made, *scale));
    odDbRecomputeAnnotativeDimBlock(*made);
}
