/*
 * Tracks for each document which ranges of its command history are still to be logged, and writes
 * them out. SetLogFileHistoryCounter opens a range when logging goes on and closes it when logging
 * goes off. SaveHistory closes the last range at the current line count, writes them all and,
 * while logging lasts, opens a new one from there. Both work on the shared records and add none
 * themselves.
 */
#include "core/logs/LuCommandLog.h"

#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"

#include <QFile>

std::vector<LuDocHistoryIndex> LuDocHistoryIndex::s_vecDHC;
bool LuDocHistoryIndex::s_bHistoryFileOpened = false;

namespace {

using Range = LuDocHistoryIndex::Range;

LuDocHistoryIndex* recordOf(const CLuDocument& document)
{
    auto& records = LuDocHistoryIndex::s_vecDHC;
    const auto found = std::ranges::find(records, document.GetNumber(), &LuDocHistoryIndex::documentNumber);
    return found == records.end() ? nullptr : &*found;
}

bool writeLog(const CLuString& path, const QStringList& lines)
{
    QFile file(path);
    // The flag belongs to the run and not to a path: the first file opened is emptied, and any
    // opened later is appended to.
    const QFile::OpenMode mode = LuDocHistoryIndex::s_bHistoryFileOpened ? QFile::Append : QFile::WriteOnly;
    if (!file.open(mode | QFile::Text))
        return false;
    LuDocHistoryIndex::s_bHistoryFileOpened = true;
    return lines.isEmpty() || (file.write(lines.join('\n').append('\n').toUtf8()) >= 0 && file.flush());
}

} // namespace

void SaveHistory(CLuDocument* document, const CLuString& path)
{
    if (!document)
        return;
    LuDocHistoryIndex* record = recordOf(*document);
    const bool logging = odGetVar(OdVar::LOGFILEMODE) != 0;
    std::vector<Range> ranges = record ? record->ranges : std::vector<Range>();
    if (ranges.empty() && !logging)
        return;

    const CLuCommandLine& history = *document->GetCommandLine();
    const int lineCount = history.GetLineCount();
    if (ranges.empty())
        ranges.emplace_back();
    if (ranges.back().end == Range::kOpen)
        ranges.back().end = lineCount;
    QStringList lines;
    for (const Range& range : ranges)
        lines += history.GetLines(range.first, range.end);

    // The end was set in a copy, so after a failed write the record still has its open range and a
    // later call writes the same lines again.
    if (!writeLog(path, lines) || !record)
        return;
    record->ranges.clear();
    if (logging)
        record->ranges.push_back({lineCount, Range::kOpen});
}

void SetLogFileHistoryCounter(bool oldMode, bool newMode)
{
    if (oldMode == newMode)
        return;
    for (LuDocHistoryIndex& record : LuDocHistoryIndex::s_vecDHC) {
        const CLuDocument* document = GetLuSystemServices()->GetDocuments()->GetDocument(record.documentNumber);
        if (!document)
            continue;
        // Switched on at 10 lines and off at 15, the record holds {9, 15}.
        const int lineCount = document->GetCommandLine()->GetLineCount();
        // The log begins with the line that switched it on.
        if (newMode)
            record.ranges.push_back({std::max(lineCount - 1, 0), Range::kOpen});
        else if (record.ranges.empty())
            record.ranges.push_back({0, lineCount});
        else
            record.ranges.back().end = lineCount;
        // With no line at all, the range would look as if it were still open.
        if (!newMode && lineCount == 0)
            record.ranges.clear();
    }
}
