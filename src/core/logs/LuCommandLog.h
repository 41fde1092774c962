#pragma once

#include <vector>

class CLuDocument;
class CLuString;

/// Which lines of a document's command history are still to be logged.
struct LuDocHistoryIndex {
    struct Range {
        /// The end of a range while logging goes on.
        static constexpr int kOpen = 0;

        int first = 0;
        /// The line after its last.
        int end = kOpen;
    };

    int documentNumber = 0;
    std::vector<Range> ranges{};

    /// The host adds a record for each document.
    static std::vector<LuDocHistoryIndex> s_vecDHC;
    /// The first log of a run starts its file afresh, and all later ones append.
    static bool s_bHistoryFileOpened;
};

/// Writes the lines of the history that were said while LOGFILEMODE was on and are not written yet. They stay to be
/// written when the file cannot be.
void SaveHistory(CLuDocument* document, const CLuString& path);
/// Notes for every document that LOGFILEMODE has changed.
void SetLogFileHistoryCounter(bool oldMode, bool newMode);
