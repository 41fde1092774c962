/*
 * Two checks that ask the user before a large selection becomes a hatch boundary, one in a message
 * box and one on the command line. Both return true to go on and false to stop, and neither asks
 * when m_showWarnings is off. Their limits are separate: the box reads a system variable, the
 * prompt uses a constant.
 */
#include "boundary/LuBoundaryCalculator.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuKeywordArray.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuDbExtension.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/variables/OdVar.h"

#include <QCoreApplication>

namespace {

/// Above this many objects the command-line question is asked.
constexpr unsigned kPromptLimit = 1000;

QString tr(const char* text)
{
    return QCoreApplication::translate("CLuBoundaryCalculator", text);
}

QString trCommand(const char* text)
{
    return QCoreApplication::translate("CLuCommand", text);
}

} // namespace

bool CLuBoundaryCalculator::WarningDialog(unsigned int count)
{
    if (!m_showWarnings)
        return true;
    // An empty selection stops the work, though only while warnings are on, since the test above
    // returns first.
    if (count == 0)
        return false;
    // The limit itself still passes: with the variable at 500, 500 objects go through and 501
    // bring up the box.
    if (count <= static_cast<unsigned>(odGetVar(OdVar::HPOBJWARNING)))
        return true;
    const CLuString caption = tr("Hatch Object Limit Exceeded");
    const CLuString text = tr("More then %1 hatch boundary objects are selected.\nCreating this hatch object can be "
                              "time consuming.\nDo you want to proceed?")
                               .arg(static_cast<unsigned>(odGetVar(OdVar::HPOBJWARNING)));
    bool answer = true;
    CLuDbExtension::StaticExecuteInMainThread([&] {
        const int reply =
            GetLuSystemServices()->MessageBox(text, caption, LuMessageFlag::kOkCancel | LuMessageFlag::kWarning);
        // The reply is written through a reference and returned right after the call, so the call
        // must not come back before the box is closed.
        answer = reply != LuMessageAnswer::kCancel;
    });
    return answer;
}

bool CLuBoundaryCalculator::WarningPrompt(unsigned int count)
{
    if (!m_showWarnings || count <= kPromptLimit)
        return true;
    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuUserIO* io = document ? document->GetUserIO() : nullptr;
    if (io)
        io->PrintMessage(trCommand("%1 selected,").arg(count));
    // Without a document or its command line nobody can answer, so the work goes on.
    if (!io)
        return true;
    CLuKeywordArray keywords;
    keywords.push_back("_Yes", trCommand("Yes"));
    keywords.push_back("_No", trCommand("No"));
    io->SetKeywords(0, keywords);
    // keywords[1] is No, so the default shown must stay the same as the "_No" passed to GetKeyword
    // below.
    const CLuString prompt =
        io->FormatPromptWithDefault(trCommand("Do you really want to do this?"), keywords[1].local);
    CLuString keyword;
    // Any result but a normal one, such as a cancelled prompt, counts as No.
    if (io->GetKeyword(prompt, "_No", &keyword) != LuResult::kNormal)
        return false;
    return keyword.iCompare("_No") != 0;
}
