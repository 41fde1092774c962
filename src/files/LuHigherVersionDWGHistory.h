#pragma once

#include "kernel/documents/LuHistoryStack.h"

#include <cstdint>
#include <deque>

class CLuDatabase;

/// One marker of a drawing that came from a newer version of the program. Its meaning is the host's.
class CLuHigherVersionInfo : public CLuHistoryItem {
public:
    explicit CLuHigherVersionInfo(std::uint8_t value = 0) : m_value(value) {}

    std::uint8_t GetValue() const { return m_value; }
    bool operator==(const CLuHigherVersionInfo& other) const { return m_value == other.m_value; }

private:
    std::uint8_t m_value;
};

/// The markers of one drawing, as the host pushes and pops them. No two neighbours on the stack are equal: a marker
/// equal to the top one is not pushed.
class CLuHigherVersionDWGHistory : public CLuHistoryStack {
public:
    explicit CLuHigherVersionDWGHistory(CLuDatabase* database) : m_database(database) {}

    bool IsEmpty() const override { return m_values.empty(); }
    /// Takes a copy of a `CLuHigherVersionInfo`; another kind throws std::bad_cast.
    void Push(const CLuHistoryItem* item) override;
    void Pop() override;
    CLuHigherVersionInfo* Top() override { return m_values.empty() ? nullptr : &m_values.back(); }
    int GetStackDepth() const { return static_cast<int>(m_values.size()); }

    CLuDatabase* GetDatabase() const { return m_database; }

private:
    std::deque<CLuHigherVersionInfo> m_values;
    CLuDatabase* m_database;
};
