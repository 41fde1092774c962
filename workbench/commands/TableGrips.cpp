// The drag of a cell grip of the table being edited: an edge grip sizes rows or columns, the fill grip fills cells.

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuKeywordArray.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuTableAutoFill.h"
#include "tables/LuTableEditTracker.h"
#include "tables/LuTableGripTracker.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <QCursor>
#include <QWidget>

#include <optional>

namespace workbench {
namespace {

/// The ways of filling that the auto-fill option menu offers, by the keywords of the command line.
struct FillChoice {
    const char* keyword;
    int options;
};
constexpr FillChoice kFillChoices[] = {
    {"FillSeries", CLuTableAutoFill::kChoiceFillSeries},
    {"FillSeriesWithoutFormatting", CLuTableAutoFill::kChoiceFillSeriesWithoutFormatting},
    {"CopyCells", CLuTableAutoFill::kChoiceCopyCells},
    {"CopyCellsWithoutFormatting", CLuTableAutoFill::kChoiceCopyCellsWithoutFormatting},
    {"FormattingOnly", CLuTableAutoFill::kChoiceFormattingOnly},
};

CLuString globalName(const FillChoice& choice)
{
    return CLuString("_") + choice.keyword;
}

/// The way of filling that the fill just made should have taken, chosen where the user can see the cells: the option
/// menu at the cursor, or, where answers are given ahead (a script), the next answer when it names one; anything else
/// is left for the next command. None keeps the fill as it is, and so does a drawing that no one looks at.
std::optional<int> chooseFill(CLuDocument& document, CLuUserIO& io, CLuTableEditor& editor)
{
    CLuInputQueue& queue = *document.GetInputQueue();
    if (!queue.HasDriver() && queue.GetSize() == 0) {
        const QWidget* view = document.GetViewWidget();
        if (!view || !view->isVisible())
            return std::nullopt;
        editor.ShowSequenceOptionContextMenu(QCursor::pos());
        return CLuTableEditor::getCellSequenceOptionType();
    }

    const int made = CLuTableEditor::getCellSequenceOptionType();
    CLuKeywordArray keywords;
    CLuString current;
    for (const FillChoice& choice : kFillChoices) {
        keywords.push_back(globalName(choice), choice.keyword);
        if (choice.options == made)
            current = globalName(choice);
    }
    io.SetKeywords(0, keywords);
    io.SetInputFlags(CLuUserIO::kArbitraryInput);
    CLuString answer;
    if (io.GetKeyword("Fill the cells as", current, &answer) != LuResult::kNormal)
        return std::nullopt;
    for (const FillChoice& choice : kFillChoices) {
        if (answer == globalName(choice)) {
            CLuTableEditor::setCellSequenceOptionType(choice.options);
            return choice.options;
        }
    }
    queue.PushFront({CLuAnswer::Typed(answer)});
    return std::nullopt;
}

bool fillsBeyond(const CLuCellRange& filled, const CLuCellRange& seeds)
{
    return filled.m_topRow < seeds.m_topRow || filled.m_leftColumn < seeds.m_leftColumn ||
           filled.m_bottomRow > seeds.m_bottomRow || filled.m_rightColumn > seeds.m_rightColumn;
}

/// Fills the cells from the seeds to the drag's end, then offers the other ways of filling: one chosen fills the same
/// cells again that way, in the same undo step.
void fillByDrag(CLuDocument& document, CLuUserIO& io, CLuTableEditor& editor, const OdGePoint3d& start,
                const OdGePoint3d& end)
{
    const CLuCellRange seeds = editor.GetSequenceSourceCells();
    CLuCellRange dragged;
    editor.GetEditCells(dragged);
    const auto fill = [&] {
        OdGePoint3d points[] = {start, end};
        CLuCellRange filled;
        editor.Select(CLuTableEditor::kHitFillDrag, points, false, filled);
        editor.SetEditCells(filled);
        return filled;
    };
    OdDbTransaction firstFill(document.GetDatabase());
    const int made = CLuTableEditor::getCellSequenceOptionType();
    if (!CLuTableEditor::IsDragGripsEnabled() || !fillsBeyond(fill(), seeds)) {
        firstFill.commit();
        return;
    }
    const std::optional<int> chosen = chooseFill(document, io, editor);
    if (!chosen || *chosen == made) {
        firstFill.commit();
        return;
    }
    firstFill.abort();
    // Back to where the drag ended, for the second fill to cover the same cells from the same seeds.
    editor.setIsSequenceDragging(true);
    editor.SetEditCells(dragged);
    editor.SetSequenceSourceCells(seeds);
    fill();
}

/// Started by a press on a cell grip, with the grip's point as its first answer; the next point is where it goes.
int dragTableGrip(CLuCommandContext& context)
{
    CLuDocument* document = context.GetDocument();
    CLuUserIO& io = *context.GetUserIO();
    const OdGePoint3d start = askPoint(io, "Specify grip point");
    const OdSmartPtr<CLuTableEditor> editor = CLuTableEditTracker::GetEditor(document, {}, CLuCellRange(), false);
    if (!editor) {
        io.PrintMessage("No table is being edited.");
        return LuResult::kNormal;
    }
    CLuCellRange cells;
    editor->GetEditCells(cells);
    CLuTableGripTracker preview(start, editor->GetTableId());
    if (preview.gripIndex() < 0) {
        io.PrintMessage("No cell grip is there.");
        return LuResult::kNormal;
    }
    OdGePoint3d point;
    const int result = io.GetPoint(preview.dragMode() ? "Specify the last cell to fill" : "Specify stretch point",
                                   nullptr, &start, &point, &preview);
    if (result != LuResult::kNormal) {
        // A fill drag that is given up leaves the cells as they were.
        editor->setIsSequenceDragging(false);
        editor->SetEditCells(cells);
        return unlessCancelled(result);
    }

    if (preview.dragMode()) {
        fillByDrag(*document, io, *editor, start, point);
        return LuResult::kNormal;
    }
    OdGePoint3dArray grips;
    preview.getCellGrips(grips);
    if (const OdDbTablePtr table = editor->GetTableId().openAs<OdDbTable>(OdDb::kForWrite))
        preview.movePointsAtCell(table, point - start, cells.m_topRow, cells.m_leftColumn, cells.m_bottomRow,
                                 cells.m_rightColumn, grips);
    return LuResult::kNormal;
}

const CommandGroup group("Tables", {{"TABLEGRIP", "", "Drags a cell grip of the table being edited", dragTableGrip,
                                     CLuCommand::kKeepsSelection, "_TABLEGRIP"}});

} // namespace
} // namespace workbench
