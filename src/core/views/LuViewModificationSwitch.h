#pragma once

#include "kernel/documents/LuDatabase.h"

#include <optional>

class CLuDocument;

/// Sets the drawing's view-modification value to 1 for a scope in which the user pans or zooms a sheet from inside
/// a locked viewport. Anywhere else, and without a document, it changes nothing.
class CLuViewModificationSwitch {
public:
    explicit CLuViewModificationSwitch(CLuDocument* document);
    CLuViewModificationSwitch(const CLuViewModificationSwitch&) = delete;
    CLuViewModificationSwitch& operator=(const CLuViewModificationSwitch&) = delete;
    ~CLuViewModificationSwitch();

private:
    CLuDatabasePtr m_database;
    std::optional<std::int16_t> m_saved;
};
