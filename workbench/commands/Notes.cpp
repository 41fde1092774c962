#include "core/host/LuORVELQTGate.h"
#include "dimensions/LuDimUtils.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuInputContext.h"
#include "notes/LuNoteCellText.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/external/LuExternalEditor.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/commands/OdEdCommand.h"
#include "tables/LuTableUtils.h"
#include "textdialogs/notes/LuDlgMTextForTables.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/Placing.h"

#include <optional>

namespace workbench {
namespace {

using Editor = CLuNoteEditorTracker;

/// Hands the note's contents to the text editor program that MTEXTED names, when it names one: kNormal when the
/// program gave text back (the note then holds it), kCancel when it failed or left nothing, which it has said.
std::optional<int> editInProgram(OdDbEntity& entity)
{
    const OdDbMTextPtr note = OdDbMText::cast(&entity);
    CLuExternalEditor program;
    if (!note || !program.editorName())
        return std::nullopt;
    CLuString contents = note->contents();
    const int result = program.runExternalEditor(contents);
    if (result == CLuExternalEditor::kFailed)
        return LuResult::kCancel;
    if (result == CLuExternalEditor::kChanged)
        note->setContents(contents);
    return LuResult::kNormal;
}

/// Runs the in-place editor on the entity, or the text editor program of the user's setting on a note, or reads the
/// lines of a script into it; kNormal when it was accepted.
int edit(CLuCommandContext& context, OdDbEntityPtr entity, int mode)
{
    if (entity && mode != Editor::kSingleLineText) {
        if (const std::optional<int> result = editInProgram(*entity))
            return *result;
    }
    const OdGePlane plane = context.GetDatabase()->GetWorkingPlane();
    return GetNoteEditor(&context, entity, mode, 0, {}, nullptr, &plane, false);
}

/// Whether the note has any text to show.
bool hasText(const OdDbMText& note)
{
    const QString contents = note.contents();
    return !contents.isEmpty() && contents != "{}";
}

/// A note by two corners, edited in the mode given.
int placeNoteEditedAs(CLuCommandContext& context, int mode)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    const OdGePoint3d first = askPoint(io, "Specify first corner");
    const OdGePoint3d opposite = askOtherPoint(io, "Specify opposite corner", first);

    // The note hangs from the upper left corner of the two, in the working plane.
    const OdGePlane plane = database.GetWorkingPlane();
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    OdGePoint3d origin;
    plane.getCoordSystem(origin, xAxis, yAxis);
    const OdGeVector3d diagonal = opposite - first;
    const double across = diagonal.dotProduct(xAxis);
    const double up = diagonal.dotProduct(yAxis);
    const OdGePoint3d topLeft = first + xAxis * std::min(across, 0.0) + yAxis * std::max(up, 0.0);

    const OdDbMTextPtr note = OdDbMText::createObject();
    note->setDatabaseDefaults(&database);
    note->setNormal(plane.normal());
    note->setDirection(xAxis);
    note->setLocation(topLeft);
    note->setAttachment(OdDbMText::kTopLeft);
    note->setWidth(std::abs(across));
    note->setTextStyle(database.get(OdVar::TEXTSTYLE));
    note->setTextHeight(database.get(OdVar::TEXTSIZE));
    if (edit(context, note, mode) != LuResult::kNormal)
        throw OdEdCancel();
    if (hasText(*note))
        appendInItsStyle(database, note);
    return LuResult::kNormal;
}

int placeNote(CLuCommandContext& context)
{
    return placeNoteEditedAs(context, Editor::kMText);
}

int placeConfigurableNote(CLuCommandContext& context)
{
    return placeNoteEditedAs(context, Editor::kConfigurableMText);
}

int placeSingleLineText(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    const OdGePoint3d start = askPoint(io, "Specify start point of text");
    double height = database.get(OdVar::TEXTSIZE);
    const double usual = height;
    io.SetInputFlags(kPositive);
    unlessCancelled(io.GetDist("Specify height", &usual, &start, &height));
    double rotation = 0;
    const double none = 0;
    unlessCancelled(io.GetOrient("Specify rotation angle of text", &none, &start, &rotation));

    const OdGePlane plane = database.GetWorkingPlane();
    const OdDbTextPtr text = OdDbText::createObject();
    text->setDatabaseDefaults(&database);
    text->setNormal(plane.normal());
    text->setPosition(start);
    text->setHeight(height);
    text->setRotation(rotation);
    text->setTextStyle(database.get(OdVar::TEXTSTYLE));
    if (edit(context, text, Editor::kSingleLineText) != LuResult::kNormal)
        throw OdEdCancel();
    if (CLuNoteEditorTracker::holdsText(*text))
        appendInItsStyle(database, text);
    return LuResult::kNormal;
}

/// The text of the dimension's picture, in the world and attached at its middle; null when the picture shows none.
OdDbMTextPtr drawnTextOf(const OdDbDimension& dimension)
{
    const OdDbBlockTableRecordPtr picture = dimension.dimBlock();
    if (!picture)
        return {};
    for (const OdDbObjectId id : picture->entityIds()) {
        if (const OdDbMTextPtr drawn = id.openAs<OdDbMText>()) {
            const OdDbMTextPtr text = OdDbMText::cast(drawn->clone());
            text->transformBy(dimension.dimBlockTransform());
            text->setAttachmentMovingLocation(OdDbMText::kMiddleCenter);
            return text;
        }
    }
    return {};
}

/// The dimension's own text as a note for the editor, where and as the dimension draws it, or at its text position
/// in its text style and height where it draws none; "<>" stands for the measurement, which the note's xdata holds.
OdDbMTextPtr textToEditOf(CLuCommandContext& context, const OdDbDimensionPtr& dimension)
{
    OdDbMTextPtr text = drawnTextOf(*dimension);
    if (!text) {
        text = OdDbMText::createObject();
        text->setDatabaseDefaults(context.GetDatabase());
        text->setNormal(dimension->normal());
        OdGeVector3d horizontal = OdGeVector3d::kXAxis;
        horizontal.rotateBy(-dimension->horizontalRotation(), OdGeVector3d::kZAxis);
        text->setDirection(OdGeMatrix3d::planeToWorld(dimension->normal()) * horizontal);
        text->setTextStyle(dimension->dimtxsty());
        text->setTextHeight(dimension->dimtxt() * (dimension->dimscale() > 0 ? dimension->dimscale() : 1));
        text->setAttachment(OdDbMText::kMiddleCenter);
        text->setLocation(dimension->textPosition());
    }
    CLuDimUtils::SetMtextContents(dimension, &context, text);
    // The dimension owns the text, and a field that the text takes becomes the dimension's.
    if (const OdResBufPtr measurement = text->xData(CLuDimUtils::kMeasurementApp)) {
        const OdResBufPtr last = measurement->last();
        last->setNext(OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, OdString("dimensionHandle")))
            ->setNext(OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, dimension->getDbHandle().ascii()));
        text->setXData(measurement);
    }
    return text;
}

/// The whole text without a group around it all, which changes nothing in a note's text: "{a\Xb}" is "a\Xb".
QString withoutOuterGroup(const QString& contents)
{
    if (!contents.startsWith('{') || !contents.endsWith('}'))
        return contents;
    int depth = 0;
    for (int at = 0; at < contents.size(); ++at) {
        if (contents[at] == '\\') {
            ++at;
        } else if (contents[at] == '{') {
            ++depth;
        } else if (contents[at] == '}' && --depth == 0) {
            return at == contents.size() - 1 ? contents.mid(1, contents.size() - 2) : contents;
        }
    }
    return contents;
}

/// Edits the dimension's own text in place, the measurement shown where "<>" stands for it; the edited text becomes
/// the dimension's, which then draws it.
void editDimensionText(CLuCommandContext& context, const OdDbDimensionPtr& dimension)
{
    OdDbEntityPtr text = textToEditOf(context, dimension);
    const OdGePlane plane = context.GetDatabase()->GetWorkingPlane();
    if (GetNoteEditor(&context, text, Editor::kDimensionText, 0, {}, nullptr, &plane, false) != LuResult::kNormal)
        return;
    const OdString edited = withoutOuterGroup(OdDbMText::cast(text)->contents());
    if (edited != dimension->dimensionText())
        dimension->setDimensionText(edited);
}

int editNote(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuSelectionSet picked(context.GetDocument());
    picked.AddClassFilter(OdDbText::desc());
    picked.AddClassFilter(OdDbMText::desc());
    picked.AddClassFilter(OdDbDimension::desc());
    OdGePoint3d point;
    bool byPoint = false;
    const int result = unlessCancelled(io.DoEntsel("Select a text, note or dimension", &picked, nullptr, point, byPoint,
                                                   CLuSelectionSet::kRejectLocked));
    if (result != LuResult::kNormal || picked.GetIds().empty())
        return LuResult::kNormal;
    const OdDbEntityPtr entity = OdDbEntity::cast(picked.GetIds().first().openObject(OdDb::kForWrite));
    // A text picked at a word is edited from there; one chosen otherwise, from its start.
    const CLuEditPickScope pick(*context.GetDocument()->GetInputContext()->GetInputPointManager(),
                                byPoint ? std::optional(point) : std::nullopt);
    if (const OdDbDimensionPtr dimension = OdDbDimension::cast(entity))
        editDimensionText(context, dimension);
    else
        edit(context, entity, OdDbText::cast(entity) ? Editor::kSingleLineText : Editor::kMText);
    return LuResult::kNormal;
}

/// Edits the text of the table cell under the point in the table-cell dialog, from which Tab, Return and the arrows
/// go on to the other cells; a script types the cell's new text.
int editCellInDialog(CLuCommandContext& context, OdDbObjectId tableId, const OdGePoint3d& point)
{
    int row = -1;
    int column = -1;
    CLuTableUtils::getCellIndexFromPoint(tableId, point, row, column);
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    if (!table || row < 0 || column < 0)
        return LuResult::kNormal;
    const OdDbMTextPtr cell = OdDbMText::createObject();
    cell->setDatabaseDefaults(context.GetDatabase());
    CLuDlgMTextForTables::initCellText(tableId, row, column, cell);
    CLuUserIO& io = *context.GetUserIO();
    CLuDlgMTextForTables dialog(context.GetDocument(), &io, cell, tableId, table->tableStyle(), row, column,
                                LuTableCellText::rowCountAndFlow(*table, table->numRows()), table->numColumns(),
                                cell->color(), nullptr);
    if (!answersInDialogs(context)) {
        cell->setContents(askText(io, "Enter cell text"));
        return dialog.modifyTableFromKey(CLuDlgMTextForTables::kStoreAndFinish) ? LuResult::kNormal : LuResult::kCancel;
    }
    return dialog.exec() == QDialog::Accepted ? LuResult::kNormal : LuResult::kCancel;
}

/// Edits a note's contents, or a table cell's text, in the note dialog; a script types the new text, codes and all.
int editNoteInDialog(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuSelectionSet picked(context.GetDocument());
    picked.AddClassFilter(OdDbMText::desc());
    picked.AddClassFilter(OdDbTable::desc());
    OdGePoint3d point;
    bool byPoint = false;
    const int result = unlessCancelled(
        io.DoEntsel("Select a note or table cell", &picked, nullptr, point, byPoint, CLuSelectionSet::kRejectLocked));
    if (result != LuResult::kNormal || picked.GetIds().empty())
        return LuResult::kNormal;
    const OdDbObjectId chosen = picked.GetIds().first();
    if (chosen.openAs<OdDbTable>())
        return editCellInDialog(context, chosen, point);
    const OdDbMTextPtr note = OdDbMText::cast(chosen.openObject(OdDb::kForWrite));
    if (!note)
        return LuResult::kNormal;
    if (!answersInDialogs(context)) {
        note->setContents(askText(io, "Enter note contents"));
        return LuResult::kNormal;
    }
    CLuDlgMText dialog(context.GetDocument(), &io, note, 0, nullptr, false);
    return dialog.exec() == QDialog::Accepted ? LuResult::kNormal : LuResult::kCancel;
}

const CommandGroup
    group("Draw",
          {
              {"NOTE", "Note", "Places a note by two corners and edits its text", placeNote},
              {"MTEXT", "", "Places a note by two corners and edits its text", placeNote},
              {"MT", "", "Places a note by two corners and edits its text", placeNote},
              {"CONFIGURABLENOTE", "Note, configurable tool bar",
               "Places a note by two corners and edits it with the configurable tool bar", placeConfigurableNote},
              {"SIMPLENOTE", "Single-line text", "Places a single-line text and edits it", placeSingleLineText},
              {"TEXT", "", "Places a single-line text and edits it", placeSingleLineText},
              {"DT", "", "Places a single-line text and edits it", placeSingleLineText},
              {"EDITNOTE", "Edit text", "Edits a text, note or dimension's text in place", editNote},
              {"MTEXTDIALOG", "Edit note in a dialog", "Edits a note's contents in the note dialog", editNoteInDialog},
          });

} // namespace
} // namespace workbench
