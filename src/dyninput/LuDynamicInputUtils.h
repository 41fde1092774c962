#pragma once

#include "kernel/core/LuString.h"

#include <vector>

/// What dynamic input reads from prompts and from the text typed into its boxes. Only static operations.
class CLuDynamicInputUtils {
public:
    CLuDynamicInputUtils() = delete;

    /// The keywords that a prompt offers, as "[Undo/Close]" or as rich text whose options are joined by " or " and
    /// whose selecting letters are underlined. With `withShortcuts` each entry is "shown text,answer": "Undo,Undo" for
    /// the bracketed form, "Undo,U" for an option with an underlined U; a rich option without underlined letters
    /// stays without a comma. Entries are not trimmed. Returns whether there is any.
    static bool parseKeywords(const CLuString& prompt, std::vector<CLuString>& keywords, bool withShortcuts);

    /// The text as a distance in the active drawing's units. `status` is LuResult::kNormal when it was read; without
    /// an active drawing nothing can be read. The value is 0 when the text was not read.
    static double getLinearText(CLuString text, int& status);
    /// The text as an angle in the active drawing's units, in radians; 0 when it cannot be read, which `status`
    /// tells when it is given.
    static double getAngleText(CLuString text, int* status = nullptr);
};
