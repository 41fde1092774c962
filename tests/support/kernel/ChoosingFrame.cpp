/*
 * Puts itself in place of the application's main frame for its lifetime and answers file dialogs
 * from prepared paths, recording each request first.
 */
#include "support/kernel/ChoosingFrame.h"

#include "kernel/services/LuSystemServices.h"

// The previous frame is fetched before this one is installed, so that the destructor can put it
// back. Nested frames must therefore end in reverse order.
ChoosingFrame::ChoosingFrame(QString path) : m_always(std::move(path)), m_before(GetLuSystemServices()->GetMainFrame())
{
    GetLuSystemServices()->SetMainFrame(this);
}

ChoosingFrame::ChoosingFrame(QStringList paths, int kind)
    : m_answers(std::move(paths)), m_kind(kind), m_before(GetLuSystemServices()->GetMainFrame())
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
    requests.push_back({title, folder, filter, forSaving, {}, -1});
    return nextAnswer();
}

CLuString ChoosingFrame::ChooseFileOver(WId window, const CLuString& title, const CLuString& folder,
                                        const CLuString& filter, bool forSaving)
{
    requests.push_back({title, folder, filter, forSaving, {}, -1, window});
    return nextAnswer();
}

CLuString ChoosingFrame::ChooseFileOfType(const CLuString& title, const CLuString& folder, const QStringList& filters,
                                          int& filterIndex, bool forSaving)
{
    // Recorded before `filterIndex` is overwritten, so the request keeps the kind the dialog
    // started with.
    requests.push_back({title, folder, filters.value(filterIndex), forSaving, filters, filterIndex});
    if (m_kind)
        filterIndex = *m_kind;
    return nextAnswer();
}

QString ChoosingFrame::nextAnswer()
{
    if (m_always)
        return *m_always;
    // Once the list has run out, the empty path stands for a cancelled dialog.
    return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
}
