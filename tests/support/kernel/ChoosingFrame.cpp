#include "support/kernel/ChoosingFrame.h"

#include "kernel/services/LuSystemServices.h"

ChoosingFrame::ChoosingFrame(QString path) : m_path(std::move(path)), m_before(GetLuSystemServices()->GetMainFrame())
{
    GetLuSystemServices()->SetMainFrame(this);
}

ChoosingFrame::~ChoosingFrame()
{
    GetLuSystemServices()->SetMainFrame(m_before);
}

CLuString ChoosingFrame::ChooseFile(const CLuString& title, const CLuString& folder, const CLuString& filter,
                                    bool forSaving)
{
    requests.push_back({title, folder, filter, forSaving});
    return m_path;
}
