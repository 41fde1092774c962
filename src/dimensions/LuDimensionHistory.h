#pragma once

#include "kernel/documents/LuHistoryStack.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/OdDbObjectId.h"

#include <vector>

class CLuDatabase;

/// One entry of the dimension history: a dimension.
class CLuHistoryId : public CLuHistoryItem {
public:
    CLuHistoryId() = default;
    explicit CLuHistoryId(OdDbObjectId id) : m_id(id) {}

    OdDbObjectId GetId() const { return m_id; }

private:
    OdDbObjectId m_id;
};

/// The dimensions of one drawing that were made last, for baseline and continued dimensioning to start from. While
/// one of those commands runs, each new linear, angular or ordinate dimension goes on top of the earlier ones; one
/// made in any other way replaces the whole history. A dimension that is undone or erased while on top leaves it.
///
/// It follows its drawing as a reactor, from construction to destruction, and is not saved. The drawing that keeps it
/// among its history stacks destroys it first.
class CLuDimensionHistory : public CLuHistoryStack, public OdStaticRxObject<OdDbDatabaseReactor> {
public:
    static constexpr const char* kStackName = "DIMENSION";

    /// Without a database it is a plain stack.
    explicit CLuDimensionHistory(CLuDatabase* database);
    CLuDimensionHistory(const CLuDimensionHistory&) = delete;
    CLuDimensionHistory& operator=(const CLuDimensionHistory&) = delete;
    ~CLuDimensionHistory() override;

    /// That of the drawing, or null when the drawing keeps none.
    static CLuDimensionHistory* Of(const CLuDatabase* database);

    bool IsEmpty() const override { return m_items.empty(); }
    /// Null when it is empty.
    CLuHistoryItem* Top() override;
    /// Does nothing when it is empty.
    void Pop() override;
    /// Takes a copy of the dimension that an entry names; anything else is ignored.
    void Push(const CLuHistoryItem* item) override;
    int GetStackDepth() const { return static_cast<int>(m_items.size()); }
    void Clear() { m_items.clear(); }

    /// Whether a baseline or continue command runs in the active document, and that document shows this drawing.
    bool IsDimHistoryCommandOn(const OdDbDatabase* database) const;

    void objectAppended(const OdDbDatabase* database, const OdDbObject* object) override;
    void objectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased) override;
    void objectUnAppended(const OdDbDatabase* database, const OdDbObject* object) override;

private:
    bool IsOnTop(const OdDbObject* object) const;

    std::vector<CLuHistoryId> m_items;
    CLuDatabase* m_database;
};
