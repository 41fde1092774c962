#pragma once

#include "kernel/core/LuString.h"

/// Cuts a text into the fields between its commas, one at a time.
class CLuCommandsBaseStringCutter {
public:
    explicit CLuCommandsBaseStringCutter(CLuString text) : m_text(std::move(text)) {}

    /// The text up to the next comma, which it passes. Returns true when no comma followed: this was the last field.
    bool GetNext(CLuString& field);

private:
    CLuString m_text;
    int m_position = 0;
};
