/*
 * Puts the questions and messages of the sheet operations to the user, and checks new names, hands
 * on the model's coordinate system and records changes. Requests return the result code of the
 * user input, while their answer comes back through a reference. Name checks report their own
 * refusals, so a caller that gets false has nothing more to tell. A record spans a change: it
 * notes the recorder's state when made and delivers its items when done.
 */
#include "layouts/LuLayoutRequests.h"

#include "layouts/LuLayoutControl.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuLayouts.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbViewportTable.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/entities/OdDbViewport.h"

#include <QCoreApplication>

namespace {

// Null when there is no document, no recorder or no recording under way, so callers test one
// pointer for all three.
CLuActionRecorder* activeRecorder()
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr;
    return recorder && recorder->IsRecording() ? recorder : nullptr;
}

} // namespace

bool LuLayoutRequests::IsReservedName(const CLuString& name)
{
    return GetLuResources()->HasReservedSheet() && name == kFirstSheet;
}

CLuString LuLayoutRequests::Tr(const char* text)
{
    return QCoreApplication::translate("CLuLayoutControl", text);
}

void LuLayoutRequests::Echo(const CLuString& text)
{
    // Encoded because echoed text may hold angle brackets, as "<Layout from template>" does.
    GetLuSystemServices()->WriteMessage(text.EncodeHTML());
}

void LuLayoutRequests::Tell(const CLuString& text)
{
    GetLuSystemServices()->MessageBox(text, GetLuResources()->GetProductName(), LuMessageFlag::kOk);
}

int LuLayoutRequests::AskName(CLuUserIO* userIO, CLuString& name)
{
    userIO->SetInputFlags(CLuUserIO::kNoEmpty);
    return userIO->GetString(true, {}, {}, &name);
}

int LuLayoutRequests::AskPosition(CLuUserIO* userIO, int& position)
{
    userIO->SetInputFlags(CLuUserIO::kNoEmpty);
    return userIO->GetInt({}, nullptr, &position);
}

void LuLayoutRequests::TellRefusal(int code, const CLuString& name)
{
    switch (code) {
    case LuLayouts::kModelKeepsItsName:
        Tell(Tr("May not rename model sheet."));
        break;
    case LuLayouts::kInvalidName:
        // The name is searched again to pick the text: the list of characters if it holds one of
        // them, the general message if it was refused for another reason.
        if (std::ranges::any_of(name, [](QChar c) { return LuLayouts::kInvalidCharacters.contains(c); }))
            Tell(Tr("The following characters are not valid in Sheet names: &lt;&gt;/\\&quot;:;?*|,=`").DecodeHTML());
        else
            Tell(Tr("Name \"%1\" is invalid.").arg(name));
        break;
    case LuLayouts::kNameInUse:
        Tell(Tr("Name \"%1\" already in use.").arg(name));
        break;
    default:
        Tell(Tr("Error in layout manager."));
    }
}

bool LuLayoutRequests::CheckNewName(CLuString& name)
{
    // Changes the caller's string, so the checks see the prepared name and the caller keeps it
    // even after a refusal. Whether the drawing already has a sheet of that name is not tested
    // here.
    CLuLayoutControl::PrepareLayoutName(name);
    if (LuLayouts::IsInvalidName(name)) {
        TellRefusal(LuLayouts::kInvalidName, name);
        return false;
    }
    if (IsReservedName(name)) {
        TellRefusal(LuLayouts::kNameInUse, name);
        return false;
    }
    return true;
}

void LuLayoutRequests::TakeModelUcs(const OdDbDatabase& database, OdDbViewport& viewport)
{
    const auto table = database.getViewportTableId().openAs<OdDbViewportTable>();
    const auto active = table ? table->getActiveViewportId().openAs<OdDbViewportTableRecord>() : nullptr;
    // Without an active model viewport the new one keeps the coordinate system it has.
    if (!active)
        return;
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    active->getUcs(origin, xAxis, yAxis);
    xAxis.normalize(OdGeTol(0));
    yAxis.normalize(OdGeTol(0));
    // Axes (2,0,0) and (0,3,0) become (1,0,0) and (0,1,0) and are taken; (1,0,0) with (1,1,0) is
    // not.
    if (xAxis.isPerpendicularTo(yAxis))
        viewport.setUcs(origin, xAxis, yAxis);
}

LuLayoutRequests::Record::Record(std::vector<CLuCustomActionData> items)
    : m_wasRecording(activeRecorder() != nullptr), m_items(std::move(items))
{}

void LuLayoutRequests::Record::Done()
{
    if (CLuActionRecorder* recorder = activeRecorder(); recorder && m_wasRecording)
        recorder->AddAction(LuActionKind::kLayout, std::move(m_items));
    // The items have been moved out by now, so a second call must add nothing.
    m_wasRecording = false;
}
