#include "dyninput/reactors/LuDynamicInputEditorReactor.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "kernel/documents/LuDocument.h"

#include <algorithm>
#include <array>

namespace {

/// The variables that dynamic input keeps a copy of, as the editor names them.
constexpr std::array kCachedVariables{"ELEVATION",   "DYNDIGRIP",     "DYNDIVIS",    "DYNMODE",
                                      "DYNPICOORDS", "DYNPIFORMAT",   "DYNPIVIS",    "DYNPROMPT",
                                      "DYNTOOLTIPS", "TEMPOVERRIDES", "TOOLTIPMERGE"};

} // namespace

void CLuDynamicInputEditorReactor::sysVarChanged(OdDbDatabase*, const OdString& name)
{
    if (!m_pTracker)
        return;
    const bool dynMode = name == "DYNMODE";
    // While LISP-defined commands run, only switching dynamic input on or off counts.
    if (m_pTracker->m_nNestingCount > 0 && !dynMode)
        return;
    if (std::ranges::none_of(kCachedVariables, [&](const char* cached) { return name == cached; }))
        return;
    CLuDocument* document = m_pTracker->document();
    if (!document || document != ACTIVE_DOCUMENT())
        return;
    m_pTracker->updateSystemVariables(document);
    if (dynMode) {
        m_pTracker->updateMenu();
        m_pTracker->updateInputBoxesVisibility();
        m_pTracker->updateSelectionMap();
    }
}

void CLuDynamicInputEditorReactor::lispEnded(OdEdCommandContext*)
{
    if (m_pTracker)
        m_pTracker->clearValues(true);
}
