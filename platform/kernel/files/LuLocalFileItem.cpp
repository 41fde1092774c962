#include "kernel/files/LuLocalFileItem.h"

#include <QFileInfo>

namespace {

/// Files that the user only passes on the way down a list are never read.
constexpr int kDelayMilliseconds = 150;

} // namespace

CLuLocalFileItem::CLuLocalFileItem(const CLuString& path) : m_path(path)
{
    m_delay.setSingleShot(true);
    m_delay.callOnTimeout([this] { LoadAndAnswer(); });
}

LuCommonFile::IItem::Type CLuLocalFileItem::GetType() const
{
    return QFileInfo(m_path).isDir() ? kFolder : kFile;
}

bool CLuLocalFileItem::RequestPreview(LuCommonFile::IItemReactor* reactor)
{
    if (!QFileInfo(m_path).isFile())
        return false;
    CancelPreview(reactor);
    m_waiting.push_back(reactor);
    m_delay.start(kDelayMilliseconds);
    return true;
}

void CLuLocalFileItem::CancelPreview(LuCommonFile::IItemReactor* reactor)
{
    std::erase(m_waiting, reactor);
    if (m_waiting.empty())
        m_delay.stop();
}

void CLuLocalFileItem::LoadAndAnswer()
{
    const auto self = shared_from_this();
    m_bitmap.Load(m_path);
    for (LuCommonFile::IItemReactor* reactor : std::vector(m_waiting)) {
        // An earlier answer may have cancelled it.
        if (std::erase(m_waiting, reactor))
            reactor->OnPreview(self);
    }
}
