// The table-edit tracker: which table is edited, and who hears the view's events.

#include "tables/LuTableEditTracker.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuEntityVisibility.h"
#include "kernel/views/LuView.h"
#include "sdk/database/OdDbGripData.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTableIterator.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/runtime/OdError.h"
#include "sdk/runtime/commands/OdEdCommand.h"
#include "sdk/runtime/commands/OdEditor.h"
#include "tables/LuRibbonContextualStateTable.h"
#include "tables/LuTableSelection.h"
#include "tables/LuTableUtils.h"
#include "trackers/grips/LuGripPointSetEx.h"

#include <QPainter>

#include <array>
#include <map>
#include <optional>

int CLuTableEditTrackerBase::m_iInitDone = 0;
std::map<CLuDocument*, CLuTableEditTracker*> CLuTableEditTracker::m_Trackers;

namespace {

const CLuRequest* requestOf(const CLuHitTestInfo& hit)
{
    const CLuDocument* document = hit.GetDocument();
    return document ? document->GetUserIO()->GetRequest() : nullptr;
}

/// A command asks for objects: a click into a table picks the table instead of editing its cells.
bool isPickingObjects(const CLuHitTestInfo& hit)
{
    const CLuRequest* request = requestOf(hit);
    return request && request->WantsEntities();
}

/// A command follows the mouse with trackers of its own, as one that drags the view does: its presses are its own,
/// and a cell chosen by one would take the letters typed next as its text.
bool isTrackedByCommand(const CLuHitTestInfo& hit)
{
    const CLuRequest* request = requestOf(hit);
    return request && request->kind == CLuRequest::Kind::Tracked;
}

using LuTableSelection::isValid;

/// A command flag that lets a command run while a table is edited.
constexpr int kKeepsTableEdit = 0x8000000;

/// The commands that leave the table edit open; the global names, with their underscore.
bool keepsTableEdit(const OdString& name)
{
    static const std::array<const char*, 8> kKept = {"_SNAPGRIP",  "_PROPERTIES",    "_HIDEPROPERTIES", "_PAN_INTERNAL",
                                                     "_EDITTABLE", "_EDITTABLECELL", "_HELP",           "_TABLEGRIP"};
    return std::ranges::any_of(kKept, [&](const char* kept) { return name.compare(kept, Qt::CaseInsensitive) == 0; });
}

bool isTable(const OdDbObject* object)
{
    return object && object->isKindOf(OdDbTable::desc());
}

} // namespace

// The rubber band

void CLuTableEditorSelectionTracker::StartDragging(const OdGePoint3d& point)
{
    m_dragging = true;
    m_start = m_end = point;
}

void CLuTableEditorSelectionTracker::UpdateDragging(const OdGePoint3d& point)
{
    if (m_dragging)
        m_end = point;
}

void CLuTableEditorSelectionTracker::GetDraggingPoints(OdGePoint3d& start, OdGePoint3d& end) const
{
    start = m_start;
    end = m_end;
}

void CLuTableEditorSelectionTracker::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (!context || !context->GetView())
        return;
    if (const OdSmartPtr<CLuTableEditor> editor =
            CLuTableEditTracker::GetEditor(context->GetDocument(), {}, CLuCellRange(), false))
        editor->Draw(context, true);
}

void CLuTableEditorSelectionTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    if (hit) {
        if (const OdSmartPtr<CLuTableEditor> editor =
                CLuTableEditTracker::GetEditor(hit->GetDocument(), {}, CLuCellRange(), false))
            editor->DrawCursorIcon(context, hit);
    }
    QPainter* painter = context->GetPainter();
    const CLuView* view = context->GetView();
    if (!m_dragging || !painter || !view)
        return;
    // The band is upright on the screen, however the table lies.
    const QRectF band = QRectF(view->WorldToScreen(m_start), view->WorldToScreen(m_end)).normalized();
    painter->save();
    painter->setPen(QPen(QColor::fromRgb(context->GetTrackerColor()), 1, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(band);
    painter->restore();
}

// The table collection

void CLuTableEditTrackerBase::CLuTableCollection::objectAppended(const OdDbDatabase*, const OdDbObject* object)
{
    if (isTable(object))
        insert(object->objectId());
}

void CLuTableEditTrackerBase::CLuTableCollection::objectReAppended(const OdDbDatabase*, const OdDbObject* object)
{
    if (isTable(object))
        insert(object->objectId());
}

void CLuTableEditTrackerBase::CLuTableCollection::objectUnAppended(const OdDbDatabase*, const OdDbObject* object)
{
    if (isTable(object))
        erase(object->objectId());
}

void CLuTableEditTrackerBase::CLuTableCollection::objectErased(const OdDbDatabase*, const OdDbObject* object,
                                                               bool erased)
{
    if (!isTable(object))
        return;
    if (erased)
        erase(object->objectId());
    else
        insert(object->objectId());
}

// The tracker

CLuTableEditTrackerBase::CLuTableEditTrackerBase() : CLuTracker("CLuTableEditTracker")
{
    if (m_iInitDone++ == 0) {
        CLuTableEditor::rxInit();
        CLuTableCellBoundary::rxInit();
        CLuTableBorder::rxInit();
        CLuTableBorderCell::rxInit();
    }
}

CLuTableEditTrackerBase::~CLuTableEditTrackerBase()
{
    // The editors go before the classes that they are made of.
    m_editors.clear();
    if (--m_iInitDone == 0) {
        CLuTableCellBoundary::rxUninit();
        CLuTableBorder::rxUninit();
        CLuTableBorderCell::rxUninit();
        CLuTableEditor::rxUninit();
    }
}

OdSmartPtr<CLuTableEditor> CLuTableEditTrackerBase::activeEditor() const
{
    if (m_editors.size() != 1 || !m_editors.first()->isActive())
        return nullptr;
    return m_editors.first();
}

void CLuTableEditTrackerBase::ClearEditors()
{
    // An editor's end may reach back into the tracker; the list is empty by then.
    const OdArray<OdSmartPtr<CLuTableEditor>> ending = std::exchange(m_editors, {});
    m_redraw = m_redraw || !ending.empty();
}

bool CLuTableEditTrackerBase::ActivateEditor(OdDbObjectId table, const CLuCellRange& range, bool interactive)
{
    if (!isValid(range))
        return false;
    ClearEditors();
    const OdSmartPtr<CLuTableEditor> editor = CLuTableEditor::createObject(table, range, interactive);
    CLuDocument* const document = ACTIVE_DOCUMENT();
    if (document && interactive) {
        CLuCellRange edited;
        editor->GetEditCells(edited);
        CLuRibbonContextualState::Set(document,
                                      std::make_unique<CLuRibbonContextualStateTable>(table, edited, editor.get()));
    }
    m_editors.append(editor);
    m_redraw = true;
    return true;
}

void CLuTableEditTrackerBase::CreateEditors(const OdDbObjectIdArray& tables)
{
    for (const OdDbObjectId& table : tables)
        m_editors.append(CLuTableEditor::createObject(table, CLuCellRange(), false));
    m_redraw = m_redraw || !tables.empty();
}

void CLuTableEditTrackerBase::CreateTableCollection(OdSmartPtr<CLuDatabase> database)
{
    if (!database)
        return;
    // Every table follows a style, and its block is in a space or a block of the drawing: walk them all once.
    const OdSmartPtr<OdDbBlockTable> blocks = database->getBlockTableId().openAs<OdDbBlockTable>();
    if (!blocks)
        return;
    for (OdDbSymbolTableIteratorPtr block = blocks->newIterator(); !block->done(); block->step()) {
        const OdSmartPtr<OdDbBlockTableRecord> record = OdDbBlockTableRecord::cast(block->object());
        if (!record)
            continue;
        for (OdDbObjectIteratorPtr entity = record->newIterator(); !entity->done(); entity->step()) {
            if (isTable(entity->object().get()))
                m_tables.insert(entity->objectId());
        }
    }
}

bool CLuTableEditTrackerBase::isLeftToGrips(CLuTrackerContext* context, CLuHitTestInfo* hit,
                                            const OdGePoint3d& point) const
{
    CLuDocument* const document = hit->GetDocument();
    const CLuView* const view = context->GetView();
    if (const CLuSelectionSet* gripped = CLuGripPointSetEx::GetGripSelectionSet(document);
        gripped && !gripped->IsEmpty() && view) {
        const OdDbObjectPtr first = gripped->GetIds().first().openObject();
        if (first && !isTable(first.get()))
            return false;
        if (first) {
            // A grip of the table itself, under the pick box, belongs to grip editing unless this table is edited.
            OdGePoint3dArray grips;
            OdDbTable::cast(first)->getGripPoints(grips);
            const double aperture = odGetVar(OdVar::PICKBOX);
            const QPointF cursor = view->WorldToScreen(point);
            const bool onGrip = std::ranges::any_of(grips, [&](const OdGePoint3d& grip) {
                const QPointF away = view->WorldToScreen(grip) - cursor;
                return std::max(std::abs(away.x()), std::abs(away.y())) <= aperture;
            });
            const OdSmartPtr<CLuTableEditor> active = activeEditor();
            if (onGrip && (!active || active->GetTableId() != first->objectId()))
                return true;
        }
    }
    if (const CLuGripPointSetEx* grips = CLuGripPointSetEx::GetInstance(document))
        return !grips->FindByStatus(OdDbGripOperations::kHoverGrip).empty() ||
               !grips->FindByStatus(OdDbGripOperations::kHotGrip).empty();
    return false;
}

bool CLuTableEditTrackerBase::dragHeaders(CLuHitTestInfo* hit, const OdGePoint3d& point)
{
    if (activeEditor() || m_editors.empty() || !m_pSelectionTracker)
        return false;
    CLuTableEditorSelectionTracker& band = *m_pSelectionTracker;
    if (!band.IsDragging()) {
        if (!hit->WasPressed(Qt::LeftButton))
            return false;
        for (int index = 0; index < m_editors.size(); ++index) {
            CLuTableEditor::TableHitTestInfo info;
            const CLuTableEditor::HitType under = m_editors[index]->HitTest(point, info);
            if (under == CLuTableEditor::kHitNothing)
                continue;
            // A press on a cell is a click into the table, not a header drag.
            if (under == CLuTableEditor::kHitCell)
                return false;
            band.StartDragging(point);
            RedrawEditors();
            m_hitType = under;
            m_editorIndex = index;
            m_draggedTable = m_editors[index]->GetTableId();
            return true;
        }
        return false;
    }
    if (hit->HasCursorMoved()) {
        if (hit->IsButtonDown(Qt::LeftButton))
            band.UpdateDragging(point);
        else
            band.StopDragging();
        RedrawEditors();
        return false;
    }
    if (!hit->WasReleased(Qt::LeftButton))
        return false;
    band.UpdateDragging(point);
    band.StopDragging();
    RedrawEditors();
    // The headers dragged over are those of the table the drag began on, wherever its editor now stands.
    if (m_editorIndex >= unsigned(m_editors.size()) || m_editors[m_editorIndex]->GetTableId() != m_draggedTable) {
        const auto same = std::ranges::find_if(m_editors, [&](const OdSmartPtr<CLuTableEditor>& editor) {
            return editor->GetTableId() == m_draggedTable;
        });
        if (same == m_editors.end())
            return false;
        m_editorIndex = unsigned(same - m_editors.begin());
    }
    OdGePoint3d points[2];
    band.GetDraggingPoints(points[0], points[1]);
    const OdSmartPtr<CLuTableEditor> dragged = m_editors[m_editorIndex];
    CLuCellRange range;
    if (!dragged->Select(CLuTableEditor::HitType(m_hitType), points, hit->IsShiftKeyDown(), range))
        return false;
    CLuDocument* const document = hit->GetDocument();
    if (document && document->GetSelectionSet())
        document->GetSelectionSet()->Clear();
    ActivateEditor(dragged->GetTableId(), range, true);
    return true;
}

void CLuTableEditTrackerBase::RedrawEditors() const
{
    CLuDocument* const document = GetTrackedDocument();
    if (!document)
        return;
    // The view keeps what a tracker drew until it is asked to draw it again.
    document->GetInputContext()->RedrawTracker(this);
    if (m_pSelectionTracker)
        document->GetInputContext()->RedrawTracker(m_pSelectionTracker);
}

void CLuTableEditTrackerBase::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (!context || !context->GetView())
        return;
    for (const OdSmartPtr<CLuTableEditor>& editor : m_editors)
        editor->Draw(context, false);
}

bool CLuTableEditTrackerBase::activateTableAt(CLuHitTestInfo* hit, const OdGePoint3d& point, bool clearSelection)
{
    OdDbObjectIdArray candidates;
    CLuDocument* const document = hit->GetDocument();
    CLuTableEditor::SelectTablesByPoint(document, point, candidates);
    for (const OdDbObjectId& id : candidates) {
        const OdDbTablePtr table = id.openAs<OdDbTable>();
        CLuCellRange cell;
        if (!table || !CLuTableEditor::SelectCellsByPoint(document, point, table, cell))
            continue;
        if (clearSelection && document->GetSelectionSet())
            document->GetSelectionSet()->Clear();
        ActivateEditor(id, cell, true);
        if (const OdSmartPtr<CLuTableEditor> editor = activeEditor())
            editor->EventFilter(hit);
        return true;
    }
    return false;
}

void CLuTableEditTrackerBase::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    m_handled = false;
    if (m_tables.empty() || hit->IsPointRequest() || isPickingObjects(*hit) || isTrackedByCommand(*hit) ||
        !AcceptInteractiveInput())
        return;
    const bool press = hit->WasPressed(Qt::LeftButton);
    const OdGePoint3d point = CLuTableUtils::HitTestPoint(hit);
    const bool withControl = press && hit->IsControlKeyDown();
    if (press && !withControl && isLeftToGrips(context, hit, point))
        return;

    const std::weak_ptr<const int> alive = m_lifetime;
    if (!withControl) {
        try {
            if (dragHeaders(hit, point))
                m_handled = true;
            else
                handOver(hit, press, point);
        } catch (const OdError& error) {
            // A view event has no caller to hand the failure to: the user is told, and the event is used up.
            if (CLuDocument* document = hit->GetDocument())
                document->GetUserIO()->PrintMessage(error.description());
            if (alive.expired())
                return;
            m_handled = true;
        }
    }
    if (alive.expired())
        return;

    if (m_redraw) {
        if (CLuDocument* document = GetTrackedDocument())
            document->GetInputContext()->RedrawTracker(this);
        m_redraw = false;
    }
}

void CLuTableEditTrackerBase::handOver(CLuHitTestInfo* hit, bool press, const OdGePoint3d& point)
{
    const std::weak_ptr<const int> alive = m_lifetime;
    const OdSmartPtr<CLuTableEditor> active = activeEditor();
    const auto activate = [&](bool clearSelection) {
        const bool taken = activateTableAt(hit, point, clearSelection);
        if (!alive.expired())
            m_handled = taken;
    };
    if (!active) {
        if (press)
            activate(true);
        return;
    }
    const bool taken = active->EventFilter(hit);
    if (alive.expired())
        return;
    m_handled = taken;
    if (!m_handled && press) {
        ClearEditors();
        activate(false);
    } else if (!m_handled && hit->IsEscapePressed()) {
        ClearEditors();
        m_handled = true;
    }
}

void CLuTableEditTrackerBase::OnMainSelectionSetChanged()
{
    m_redraw = true;
    ClearEditors();
    CLuDocument* const document = GetTrackedDocument();
    if (m_tables.empty() || !document || !document->GetSelectionSet())
        return;
    for (const OdDbObjectId& id : document->GetSelectionSet()->GetIds()) {
        const OdDbTablePtr table = id.openAs<OdDbTable>();
        if (table && CLuUtils::IsEntityEffectivelyVisible(table))
            m_editors.append(CLuTableEditor::createObject(id, CLuCellRange(), false));
    }
}

// The tracker of a document

CLuTableEditTracker::CLuTableEditTracker()
{
    GetLuSystemServices()->GetDocuments()->AddReactor(this);
    odedEditor()->addReactor(this);
}

CLuTableEditTracker::~CLuTableEditTracker()
{
    odedEditor()->removeReactor(this);
    GetLuSystemServices()->GetDocuments()->RemoveReactor(this);
    if (m_database)
        m_database->removeReactor(&tables());
    ClearEditors();
    const auto mine = std::ranges::find_if(m_Trackers, [this](const auto& entry) { return entry.second == this; });
    if (mine != m_Trackers.end())
        m_Trackers.erase(mine);
}

void CLuTableEditTracker::SetDocument(CLuDocument* document)
{
    if (!document)
        return;
    m_Trackers[document] = this;
    m_document = document;
}

CLuTableEditTracker* CLuTableEditTracker::GetTracker(CLuDocument* document)
{
    const auto found = m_Trackers.find(document);
    return document && found != m_Trackers.end() ? found->second : nullptr;
}

OdSmartPtr<CLuTableEditor> CLuTableEditTracker::GetEditor(CLuDocument* document, OdDbObjectId table, CLuCellRange range,
                                                          bool contentEdit)
{
    CLuTableEditTracker* const tracker = GetTracker(document);
    if (!tracker)
        return nullptr;
    const OdSmartPtr<CLuTableEditor> active = tracker->activeEditor();
    if (table.isNull())
        return active;
    if (isValid(range)) {
        if (active && active->GetTableId() == table) {
            active->SetEditCells(range);
            return active;
        }
        tracker->ActivateEditor(table, range, false);
        const OdSmartPtr<CLuTableEditor> made = tracker->activeEditor();
        if (made && contentEdit)
            made->SetContentEditMode();
        return made;
    }
    tracker->CreateEditors({table});
    return tracker->GetEditors().empty() ? nullptr : tracker->GetEditors().first();
}

bool CLuTableEditTracker::RemoveEditor(CLuDocument* document, OdDbObjectId table)
{
    CLuTableEditTracker* const tracker = GetTracker(document);
    if (!tracker)
        return false;
    return tracker->removeEditorOf(table);
}

bool CLuTableEditTrackerBase::removeEditorOf(OdDbObjectId table)
{
    const auto found =
        std::ranges::find_if(m_editors, [&](const auto& editor) { return editor->GetTableId() == table; });
    if (found == m_editors.end())
        return false;
    // The editor may end with its removal, and reach back here; it is out of the list by then.
    const OdSmartPtr<CLuTableEditor> removed = *found;
    m_editors.removeAt(static_cast<int>(found - m_editors.begin()));
    m_redraw = true;
    return true;
}

bool CLuTableEditTracker::isTableContainsField(OdDbObjectId tableId) const
{
    const OdDbTablePtr table = tableId.isValid() ? tableId.openAs<OdDbTable>() : OdDbTablePtr();
    if (!table)
        return false;
    for (int row = 0; row < table->numRows(); ++row) {
        for (int column = 0; column < table->numColumns(); ++column) {
            for (int content = 0; content < table->numContents(row, column); ++content) {
                if (table->contentType(row, column, content) == OdDb::kCellContentTypeField)
                    return true;
            }
        }
    }
    return false;
}

void CLuTableEditTracker::DatabaseAttached(CLuDocument* document, CLuDatabase* database)
{
    if (GetTracker(document) != this || !database)
        return;
    CreateTableCollection(database);
    database->addReactor(&tables());
    m_database = database;
}

void CLuTableEditTracker::DatabaseDetached(CLuDocument* document, CLuDatabase* database)
{
    if (GetTracker(document) != this || !database)
        return;
    ClearTableCollection();
    database->removeReactor(&tables());
    if (m_database == database)
        m_database = nullptr;
}

void CLuTableEditTracker::DocumentToBeDeactivated(CLuDocument* document)
{
    if (document == ACTIVE_DOCUMENT() && activeEditor())
        ClearEditors();
}

void CLuTableEditTracker::commandWillStart(OdEdCommand* command, OdEdCommandContext*)
{
    const OdSmartPtr<CLuTableEditor> active = activeEditor();
    if (!active || !command)
        return;
    const OdString name = command->globalName();
    if (name.compare("_TABLEGRIP", Qt::CaseInsensitive) == 0)
        active->SetTableGripCommand(true);
    if (!keepsTableEdit(name) && !(command->flags() & kKeepsTableEdit))
        ClearEditors();
}

namespace {

/// Where a text of a table's block is drawn, in the block's coordinates: the middle of its box, placed by its
/// attachment as the cells lay their texts out, along the table's own axes. Its attachment point may lie on the edge
/// it shares with the next cell, as an answer aligned to a side without a margin does; the middle lies inside its
/// own cell. A text turned in its cell is placed as before its turn, which keeps it in the cell that turns it.
OdGePoint3d middleOf(const OdDbMText& text)
{
    const int attachment = text.attachment() - OdDbMText::kTopLeft;
    const int horizontal = attachment % 3;
    const int vertical = attachment / 3;
    const double width = text.width() > 0 ? text.width() : text.actualWidth();
    return text.location() + OdGeVector3d((1 - horizontal) * width / 2, (vertical - 1) * text.actualHeight() / 2, 0);
}

/// The texts that the parts, in the table's block coordinates, show in the cells holding fields, by cell; a merged
/// cell is known by its first.
std::map<std::pair<int, int>, std::vector<OdString>> fieldTextsOf(const OdDbTable& table,
                                                                  const OdDbEntityPtrArray& parts)
{
    const OdGeMatrix3d toWorld = table.blockTransform();
    std::map<std::pair<int, int>, std::vector<OdString>> texts;
    for (const OdDbEntityPtr& part : parts) {
        const OdDbMTextPtr text = OdDbMText::cast(part);
        if (!text)
            continue;
        const std::optional<std::pair<int, int>> cell = table.cellAt(toWorld * middleOf(*text));
        if (!cell)
            continue;
        OdCellRange merged{cell->first, cell->second, cell->first, cell->second};
        table.isMergedCell(cell->first, cell->second, &merged);
        const int row = merged.topRow;
        const int column = merged.leftColumn;
        for (int content = 0; content < table.numContents(row, column); ++content) {
            if (table.contentType(row, column, content) == OdDb::kCellContentTypeField) {
                texts[{row, column}].push_back(text->text());
                break;
            }
        }
    }
    return texts;
}

/// Whether the table's cells that hold fields, worked out now, show texts other than its block does. A block that
/// shows the same is kept: made anew, it would take new handles outside undo, and undo would no longer lead back to
/// the drawing. So is one that differs only in cells without fields, as a block read from a file may: undo did not
/// change what they show, and a block made anew would differ from the one the drawing was opened with.
bool showsOtherTexts(OdDbObjectId tableId)
{
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    if (!table)
        return false;
    const OdDbBlockTableRecordPtr block = table->blockTableRecord().openAs<OdDbBlockTableRecord>();
    if (!block)
        return true;
    OdDbEntityPtrArray shown;
    for (OdDbObjectIteratorPtr each = block->newIterator(); !each->done(); each->step())
        shown.append(each->entity());
    // The table lays its texts out where it stands; they are taken back into its block's coordinates, where the
    // block's own lie, so that both are judged along the table's axes.
    OdDbEntityPtrArray now;
    if (table->explode(now) != eOk)
        return true;
    const OdGeMatrix3d toBlock = table->blockTransform().inverse();
    for (const OdDbEntityPtr& part : now) {
        if (const OdDbMTextPtr text = OdDbMText::cast(part); text && text->transformBy(toBlock) != eOk)
            return true;
    }
    return fieldTextsOf(*table, now) != fieldTextsOf(*table, shown);
}

} // namespace

void CLuTableEditTracker::commandEnded(OdEdCommand* command, OdEdCommandContext*)
{
    if (const OdSmartPtr<CLuTableEditor> active = activeEditor())
        active->SetTableGripCommand(false);
    if (!command || (command->globalName() != "_U" && command->globalName() != "_UNDO"))
        return;
    // Undo brings back cells whose fields were worked out for another state of the drawing.
    for (const OdDbObjectId& id : GetTableCollection()) {
        if (!isTableContainsField(id))
            continue;
        if (showsOtherTexts(id))
            id.openAs<OdDbTable>(OdDb::kForWrite)->recomputeTableBlock(true);
    }
}

void CLuTableEditTracker::commandCancelled(OdEdCommand*, OdEdCommandContext*)
{
    if (const OdSmartPtr<CLuTableEditor> active = activeEditor())
        active->SetTableGripCommand(false);
}
