// The table editor itself: making it, the edited range and what it rebuilds, and its end.

#include "tables/LuTableEditor.h"

#include "core/host/LuCustomEvent.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "properties/LuPropertyAddionalSelectionEvent.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/runtime/OdAssert.h"
#include "sdk/runtime/OdError.h"
#include "sdk/runtime/OdRxClass.h"
#include "tables/LuRibbonContextualStateTable.h"
#include "tables/LuTableEditTracker.h"
#include "tables/LuTableSelection.h"
#include "tables/ui/LuTableEditorUIImpl.h"
#include "trackers/tables/LuTableEditQuery.h"

#include <QCoreApplication>
#include <QWidget>

ODRX_DEFINE_MODULE_MEMBERS(CLuTableEditor, OdRxObject, "CLuTableEditor", "");

std::map<int, bool> CLuTableEditor::m_activeEditors;
CLuTableEditor* CLuTableEditor::m_pActiveEditor = nullptr;
bool CLuTableEditor::m_bSkipLastKeyboardInput = false;

namespace {

/// The kernel's document number is 16 bits wide; the map keys by it.
int documentKey(const CLuDocument* document)
{
    return static_cast<std::uint16_t>(document->GetNumber());
}

using LuTableSelection::isValid;

const char* const kLockIcon = ":/images/layer_manager/layer_locked.png";

/// The pixels above a table's top-left corner at which its tool bar floats: the bar and a gap beneath it.
constexpr int kToolBarLift = 70;
/// The gap above a bar that floats below the table, where there is no room above it in the view.
constexpr int kToolBarGapBelow = 21;

/// Whole pixels of a point that may lie far off the view, beyond what an integer holds: held to a distance that no
/// placement reaches, it keeps its side of the view.
int wholePixels(double pixels)
{
    constexpr double kFarOff = 1 << 24;
    return static_cast<int>(std::clamp(pixels, -kFarOff, kFarOff));
}

} // namespace

bool IsTableEditActive(CLuDocument* document)
{
    return CLuTableEditor::IsInTableEdit(document);
}

CLuTableEditor::CLuTableEditor() : m_contentLockedIcon(kLockIcon), m_formatLockedIcon(kLockIcon) {}

void CLuTableEditor::addRef()
{
    OdDbDatabaseReactor::addRef();
}

void CLuTableEditor::release()
{
    OdDbDatabaseReactor::release();
}

OdSmartPtr<CLuTableEditor> CLuTableEditor::createObject(OdDbObjectId tableId, const CLuCellRange& range,
                                                        bool interactive)
{
    if (!OdDbTable::cast(tableId.safeOpenObject()))
        throw OdError(eNotThatKindOfClass);

    const OdSmartPtr<CLuTableEditor> editor = OdRxObjectImpl<CLuTableEditor, CLuTableEditor>::createObject();
    editor->m_tableId = tableId;
    editor->m_bUpdateRequired = false;
    editor->m_bInteractive = interactive;
    // The document of the table, which need not be the active one: a selection changes in any open drawing.
    CLuDocumentManager* const documents = GetLuSystemServices()->GetDocuments();
    CLuDocument* const owner = documents ? documents->GetDocument(tableId.database()) : nullptr;
    editor->m_pDocument = owner ? owner : ACTIVE_DOCUMENT();
    CLuDocument* const document = editor->m_pDocument;
    if (document) {
        editor->m_pSelectionSet = std::make_unique<CLuSelectionSet>(document);
        editor->m_pSelectionSet->AddIds({tableId});
    }
    if (const OdDbEntityPtr entity = OdDbEntity::cast(tableId.openObject()))
        editor->m_layerId = entity->layerId();
    if (document && document->GetDatabase())
        document->GetDatabase()->addReactor(editor.get());

    // The user interface of an interactive editor is made here, before the first range is shown.
    if (interactive) {
        editor->m_pEditorUI = std::make_unique<CLuTableEditorUIImpl>(editor.get());
        editor->m_pEditorUI->createUI();
        editor->announce(CLuPropertyAddionalSelectionEvent::kAdded);
    }

    editor->SetEditCells(range);
    editor->m_bContentEditMode = false;

    editor->m_pHighlightState =
        std::make_unique<CLuHighlightSettings::SaveState>(CLuHighlightSettings::GetInstance(document));
    if (CLuHighlightSettings::GetInstance(document))
        editor->m_pHighlightState->SetCustomHighlightCallback(editor.get());
    return editor;
}

CLuTableEditor::~CLuTableEditor()
{
    const bool busy = m_bBusy;
    m_bBusy = true;
    if (m_pDocument)
        m_activeEditors.erase(documentKey(m_pDocument));
    m_editCells = CLuCellRange();
    CLuDatabase* const database = m_pDocument ? m_pDocument->GetDatabase() : nullptr;
    if (database)
        database->removeReactor(this);
    if (m_pActiveEditor == this)
        m_pActiveEditor = nullptr;
    if (m_bInteractive && m_pEditorUI)
        m_pEditorUI->showToolBar(false, {});
    m_pEditorUI.reset();
    if (m_bInteractive) {
        announce(CLuPropertyAddionalSelectionEvent::kRemoved);
        announce(LuEvent::kRefreshProperties);
    }
    // The ribbon's table state names this editor only while it lives; it goes with the editor, document or not.
    if (const CLuRibbonContextualStateTable* state = CLuRibbonContextualStateTable::Of(m_pDocument);
        state && state->GetTableData().m_editor == this) {
        CLuRibbonContextualState::Set(m_pDocument, nullptr);
        if (QWidget* window = GetLuSystemServices()->GetMainWindow()) {
            CLuCustomEvent cleared(LuEvent::kUpdateTrackers, ACTIVE_DOCUMENT(), nullptr);
            QCoreApplication::sendEvent(window, &cleared);
        }
    }
    m_pSelectionSet.reset();
    m_pHighlightState.reset();
    m_pSavedTable.release();
    m_bBusy = busy;
}

void CLuTableEditor::announce(int eventType)
{
    QWidget* window = GetLuSystemServices()->GetMainWindow();
    if (!m_bInteractive || !window)
        return;
    if (eventType == LuEvent::kRefreshProperties) {
        QCoreApplication::postEvent(window, new QEvent(static_cast<QEvent::Type>(eventType)));
        return;
    }
    CLuPropertyAddionalSelectionEvent event(eventType, this);
    QCoreApplication::sendEvent(window, &event);
}

bool CLuTableEditor::isActive() const
{
    return isValid(m_editCells);
}

void CLuTableEditor::SetEditCells(const CLuCellRange& range)
{
    m_editCells = range;
    m_cellGrips.clear();
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    if (!table)
        return;
    const bool valid = isValid(m_editCells);
    if (valid && (m_editCells.m_rightColumn >= table->numColumns() || m_editCells.m_bottomRow >= table->numRows()))
        return;

    const bool busy = m_bBusy;
    m_bBusy = true;
    normalizeCellRange(*table, m_editCells);
    // The next auto-fill repeats what is edited now, however the range came about, but for a fill drag's own steps.
    if (!m_bSequenceDragging)
        m_sequenceSourceCells = m_editCells;
    if (CLuRibbonContextualStateTable* state = CLuRibbonContextualStateTable::Of(ACTIVE_DOCUMENT()))
        state->GetTableData().m_range = m_editCells;
    OdGeExtents3d toolBarExtents;
    rebuildDrawables(table, toolBarExtents);

    if (!valid) {
        if (m_bInteractive) {
            if (m_pEditorUI)
                m_pEditorUI->showToolBar(false, {});
            announce(CLuPropertyAddionalSelectionEvent::kRemoved);
        }
        if (m_pDocument)
            m_activeEditors.erase(documentKey(m_pDocument));
    } else {
        if (m_pDocument)
            m_activeEditors[documentKey(m_pDocument)] = true;
        m_pActiveEditor = this;
        if (m_bInteractive) {
            if (m_pEditorUI && !m_bContentEditMode)
                m_pEditorUI->showToolBar(true, toolBarPosition(toolBarExtents));
            m_bUpdateRequired = true;
        }
    }
    announce(LuEvent::kRefreshProperties);
    m_bBusy = busy;
}

QPoint CLuTableEditor::toolBarPosition(const OdGeExtents3d& extents) const
{
    CLuView* const view = m_pDocument ? m_pDocument->GetActiveView() : nullptr;
    QWidget* const widget = m_pDocument ? m_pDocument->GetViewWidget() : nullptr;
    if (!view || !extents.isValidExtents())
        return {};
    const OdGePoint3d& low = extents.minPoint();
    const OdGePoint3d& high = extents.maxPoint();
    const QPointF corner = view->WorldToScreen({low.x, high.y, low.z});
    int y = wholePixels(corner.y()) - kToolBarLift;
    // Lifted out of a view that shows the table at its top, the bar would stand over the table's first rows.
    if (y < 0 && widget) {
        double bottom = corner.y();
        for (const OdGePoint3d& point :
             {OdGePoint3d(low.x, low.y, low.z), OdGePoint3d(high.x, low.y, low.z), OdGePoint3d(high.x, high.y, low.z)})
            bottom = std::max(bottom, view->WorldToScreen(point).y());
        // A bar shown for the first time may get its title bar above the point it goes to, as the main window's.
        const QWidget* main = widget->window();
        const int decoration = main->frameGeometry().height() - main->height();
        if (wholePixels(bottom) + decoration + kToolBarLift <= widget->height())
            y = wholePixels(bottom) + decoration + kToolBarGapBelow;
    }
    const QPoint position(std::max(0, wholePixels(corner.x())), std::max(0, y));
    return widget ? widget->mapToGlobal(position) : position;
}

bool CLuTableEditor::IsOnLockedLayer() const
{
    const OdDbEntityPtr entity = OdDbEntity::cast(m_tableId.openObject());
    if (!entity)
        return false;
    const OdSmartPtr<OdDbLayerTableRecord> layer = entity->layerId().openAs<OdDbLayerTableRecord>();
    return layer && layer->isLocked();
}

void CLuTableEditor::normalizeCellRange(CLuCellRange& range) const
{
    if (const OdDbTablePtr table = m_tableId.openAs<OdDbTable>())
        normalizeCellRange(*table, range);
}

void CLuTableEditor::normalizeCellRange(const OdDbTable& table, CLuCellRange& range)
{
    range = LuTableSelection::wholeBlocks(table, range);
}

OdGePoint3dArray CLuTableEditor::getCellRangeExtents(const OdSmartPtr<OdDbTable>& table, const CLuCellRange& range)
{
    return table ? LuTableSelection::outline(*table, range) : OdGePoint3dArray();
}

CLuCellRange CLuTableEditor::getLinkedCellRange(OdDbObjectId tableId)
{
    // The bit of value 4 is the one looked for here, whatever other callers call it.
    constexpr int kMarked = 4;
    CLuCellRange found;
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    if (!table)
        return found;
    for (int row = 0; row < table->numRows(); ++row) {
        for (int column = 0; column < table->numColumns(); ++column) {
            if (!(table->cellState(row, column) & kMarked))
                continue;
            if (found.m_topRow < 0) {
                found = {row, column, row, column};
                continue;
            }
            found.m_bottomRow = std::max(found.m_bottomRow, row);
            found.m_rightColumn = std::max(found.m_rightColumn, column);
        }
    }
    return found;
}

CLuCellRange CLuTableEditor::linkedCells()
{
    if (m_linkedCells.revision != m_tableRevision)
        m_linkedCells = {m_tableRevision, getLinkedCellRange(m_tableId)};
    return m_linkedCells.cells;
}

CLuSelectionSet* CLuTableEditor::Entities() const
{
    return m_pDocument == ACTIVE_DOCUMENT() && !m_tableId.isNull() ? m_pSelectionSet.get() : nullptr;
}

bool CLuTableEditor::HasCustomHighlight(const OdDbFullSubentPath& path) const
{
    const OdDbObjectIdArray& ids = path.objectIds();
    return !ids.empty() && ids.last() == m_tableId;
}

void CLuTableEditor::objectModified(const OdDbDatabase* database, const OdDbObject* object)
{
    if (!m_pDocument || database != m_pDocument->GetDatabase() || !object)
        return;
    // What the editor keeps of its table is out of date after any change, its own included.
    if (object->objectId() == m_tableId)
        ++m_tableRevision;
    if (m_bBusy)
        return;
    if (object->objectId() == m_tableId) {
        if (!object->isErased()) {
            SetEditCells(m_editCells);
            return;
        }
        // The tracker may let go of the last reference to this editor; keep it until the call is over.
        const OdSmartPtr<CLuTableEditor> self(this);
        CLuTableEditTracker::RemoveEditor(m_pDocument, m_tableId);
        return;
    }
    // Cells of a locked layer cannot be resized or filled.
    const OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::cast(object);
    if (layer && object->objectId() == m_layerId && layer->isLocked())
        m_cellGrips.clear();
}

void CLuTableEditor::goodbye(const OdDbDatabase*)
{
    // An editor goes with its document, before the drawing; hearing this means one outlived it.
    OdAssert("a table editor outlives its drawing", __FILE__, __LINE__);
}

bool CLuTableEditor::IsInTableEdit(CLuDocument* document)
{
    if (!document)
        return false;
    const auto found = m_activeEditors.find(documentKey(document));
    return found != m_activeEditors.end() && found->second;
}
