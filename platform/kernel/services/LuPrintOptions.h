#pragma once

#include "kernel/core/LuString.h"

/// The application's options for the print log, which are kept with the preferences.
struct CLuPrintOptions {
    bool writeLog = false;
    bool appendToLog = true;
    CLuString logFolder{};

    static CLuPrintOptions Read();
    void Write() const;
};
