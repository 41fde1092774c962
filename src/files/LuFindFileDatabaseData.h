#pragma once

#include "kernel/core/LuString.h"

#include <map>

/// The find-file data of one drawing: texts by name, which the host fills and reads. Empty when made.
class CLuFindFileDatabaseData {
public:
    using Data = std::map<CLuString, CLuString>;

    /// The map itself: what is added or removed through it stays so.
    Data& GetData() { return m_data; }
    const Data& GetData() const { return m_data; }

private:
    Data m_data;
};
