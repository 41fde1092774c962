// The rows and columns of a multiple insert.

#include "insertion/LuInsertCommands.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/entities/blocks/OdDbMInsertBlock.h"

#include <optional>

namespace {

// Asks for the grid of a multiple insert and writes the answers into the reference as they are
// given. handleMInsert asks for rows, then columns, then only the spacings that those counts need.
// The row answer may be a distance or the first corner of a unit cell, and a cell settles both
// spacings at once.
QString tr(const char* text)
{
    return CLuInsertCommands::tr(text);
}

// The incoming count serves as the default. It is copied first because the same variable receives
// the answer.
int askCount(CLuUserIO& io, const char* text, int& count)
{
    const CLuUserIO::CLuRange<int> bounds{1, OdDbMInsertBlock::kMaxCount};
    const int defaultCount = count;
    return io.GetInt(io.FormatPromptWithDefault(tr(text), QString::number(count)), &defaultCount, &count, &bounds);
}

/// The distance between rows, or the first corner of a unit cell.
struct RowAnswer {
    int result = LuResult::kNormal;
    // Empty with a result of kNormal means that corner holds the first corner of a unit cell.
    std::optional<double> distance;
    OdGePoint3d corner;
};

RowAnswer askRowDistance(CLuUserIO& io)
{
    for (;;) {
        io.SetInputFlags(CLuUserIO::kNoEmpty | CLuUserIO::kArbitraryInput);
        RowAnswer answer;
        answer.result = io.GetPoint(io.FormatPrompt(tr("Specify distance between rows or specify unit cell (---)")),
                                    nullptr, nullptr, &answer.corner);
        // Only kKeyword brings typed text to parse; a point or a cancel goes back as it is.
        if (answer.result != LuResult::kKeyword)
            return answer;
        const CLuString typed = io.GetEnteredKeyword();
        double distance = 0;
        OdGePoint3d corner;
        // Tried before the point, so text that reads as both counts as a distance.
        if (io.GetUnitsFormatter()->ParseDistance(distance, typed) == LuResult::kNormal) {
            answer.distance = distance;
            answer.result = LuResult::kNormal;
            return answer;
        }
        if (io.GetUnitsFormatter()->ParsePoint(corner, typed) == LuResult::kNormal) {
            // A typed corner is in user coordinates and has to become a world point.
            answer.corner = io.GetDocument()->GetDatabase()->GetUserToWorld() * corner;
            answer.result = LuResult::kNormal;
            return answer;
        }
        io.PrintMessage(tr("Requires number or two 2D corner points."));
    }
}

} // namespace

int CLuInsertCommands::handleMInsert(CLuUserIO* userIO, OdSmartPtr<OdDbBlockReference> reference)
{
    // The reference must be a multiple insert, as the pointer is used without a test.
    const OdDbMInsertBlockPtr array = reference;
    CLuUserIO& io = *userIO;
    int rows = 1;
    int columns = 1;
    if (const int result = askCount(io, "Specify number of horizontal rows", rows); result != LuResult::kNormal)
        return result;
    // Stored before the next question, so a cancel there leaves the row count set.
    array->setRows(rows);
    if (const int result = askCount(io, "Specify number of vertical columns", columns); result != LuResult::kNormal)
        return result;
    array->setColumns(columns);

    if (rows >= 2) {
        const RowAnswer row = askRowDistance(io);
        if (row.result != LuResult::kNormal)
            return row.result;
        if (row.distance) {
            array->setRowSpacing(*row.distance);
        } else {
            io.SetInputFlags(CLuUserIO::kNoEmpty);
            OdGePoint3d opposite;
            const int result =
                io.GetCorner(io.FormatPrompt(tr("Specify opposite corner")), nullptr, &row.corner, &opposite);
            if (result != LuResult::kNormal)
                return result;
            // Signed, so that a cell drawn to the left or downwards grows the array that way.
            array->setColumnSpacing(opposite.x - row.corner.x);
            // Corners (2, 3) and (-1, 7) give a column spacing of -3 and a row spacing of 4.
            array->setRowSpacing(opposite.y - row.corner.y);
            // The cell has set the column spacing too, so the question below is skipped.
            return LuResult::kNormal;
        }
    }
    if (columns >= 2) {
        io.SetInputFlags(CLuUserIO::kNoEmpty);
        double distance = 0;
        const int result =
            io.GetDist(io.FormatPrompt(tr("Specify distance between columns (|||)")), nullptr, nullptr, &distance);
        if (result == LuResult::kNormal)
            array->setColumnSpacing(distance);
        return result;
    }
    return LuResult::kNormal;
}
