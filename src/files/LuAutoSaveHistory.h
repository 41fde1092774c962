#pragma once

#include "kernel/documents/LuHistoryStack.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/runtime/OdRxObject.h"

#include <deque>

class CLuDatabase;

/// One entry of the autosave marker: whether the drawing has changed since the host last cleared it.
class CLuAutoSaveInfo : public CLuHistoryItem {
public:
    CLuAutoSaveInfo() = default;
    explicit CLuAutoSaveInfo(bool changed) : m_changed(changed) {}

    void Init() { m_changed = false; }
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

    bool operator==(const CLuAutoSaveInfo& other) const { return m_changed == other.m_changed; }

private:
    bool m_changed = false;
};

/// The marker that tells the host's autosave whether a drawing has changed: a stack of `CLuAutoSaveInfo` and, while it
/// lives, a reactor of its drawing that sets the top flag of the stack registered as "AUTOSAVE" whenever an object of
/// the active drawing is appended, modified or erased. Reading and clearing the marker are the host's.
///
/// It must be destroyed before its drawing, which it leaves as it goes.
class CLuAutoSaveHistory : public CLuHistoryStack, public OdStaticRxObject<OdDbDatabaseReactor> {
public:
    /// The name under which the host registers the stack that changes mark.
    static constexpr const char* kStackName = "AUTOSAVE";

    explicit CLuAutoSaveHistory(CLuDatabase* database);
    ~CLuAutoSaveHistory() override;
    CLuAutoSaveHistory(const CLuAutoSaveHistory&) = delete;
    CLuAutoSaveHistory& operator=(const CLuAutoSaveHistory&) = delete;

    bool IsEmpty() const override { return m_items.empty(); }
    /// Takes a copy of a `CLuAutoSaveInfo` (another kind throws std::bad_cast), unless it equals the top item.
    void Push(const CLuHistoryItem* item) override;
    void Pop() override;
    CLuAutoSaveInfo* Top() override;
    int GetStackDepth() const { return static_cast<int>(m_items.size()); }

    /// The drawing's "AUTOSAVE" stack, or null while none is registered.
    CLuHistoryStack* EvaluateCache();

    void objectAppended(const OdDbDatabase* database, const OdDbObject* object) override;
    void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;
    void objectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased) override;

private:
    /// The active drawing's database, or null when the notifying one is not it.
    static const CLuDatabase* activeDatabase(const OdDbDatabase* database);
    static void mark(CLuHistoryStack& stack);

    std::deque<CLuAutoSaveInfo> m_items;
    CLuDatabase* m_database;
};
