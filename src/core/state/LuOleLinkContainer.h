#pragma once

#include "sdk/database/OdDbObjectId.h"

#include <map>

class CLuDatabase;

/// The linked OLE objects of all drawings, each under a number from 1 on that is never used again.
class CLuOleLinkContainer {
public:
    static CLuOleLinkContainer* GetLuLinkContainer();

    void Enable(bool enable) { m_enabled = enable; }
    bool IsEnabled() const { return m_enabled; }

    /// Ignored while disabled, and for anything but a linked OLE frame.
    void Add(OdDbObjectId id);
    /// Must be called before the drawing is destroyed.
    void RemoveAll(CLuDatabase* database);
    /// Steps from the link of that number to the drawing's next one; from 0 to its first.
    bool GetNextLink(CLuDatabase* database, int& number, OdDbObjectId& id) const;
    /// Null when the drawing has no such link.
    OdDbObjectId GetLinkObject(CLuDatabase* database, int number) const;

private:
    std::map<const OdDbDatabase*, std::map<OdDbObjectId, int>> m_links;
    bool m_enabled = true;
};
