// Moving through a table of 1,000 by 20 cells with the arrow keys against one of 100 by 20: each key moves the
// edited cell and rebuilds what shows it (the ratio should be at most 2).

#include "Ratio.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuTableEditTracker.h"

#include <QKeyEvent>

#include <stdexcept>

namespace {

constexpr int kColumns = 20;
constexpr int kKeys = 90;

/// A document with one table, edited from its first cell, its tracker among the view's.
class EditedTable {
public:
    explicit EditedTable(int rows)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()))
    {
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setDatabaseDefaults(m_document->GetDatabase());
        table->setSize(rows, kColumns);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < kColumns; ++column)
                table->setTextString(row, column, 0, QString::number(row * kColumns + column));
        }
        m_table = m_document->GetDatabase()->AppendToActiveBlock(table);
        m_document->GetViewManager()->SetSize({800, 800});
        m_document->GetActiveView()->ZoomWindow({0, -20, 0}, {20, 0, 0});
        m_tracker.SetDocument(m_document);
        m_tracker.AddTableToCollection(m_table);
        m_document->GetInputContext()->AddTracker(&m_tracker);
    }
    ~EditedTable()
    {
        m_tracker.ClearEditors();
        m_document->GetInputContext()->RemoveTracker(&m_tracker);
        GetLuSystemServices()->GetDocuments()->CloseDocument(m_document);
    }
    EditedTable(const EditedTable&) = delete;
    EditedTable& operator=(const EditedTable&) = delete;

    void start() { m_tracker.ActivateEditor(m_table, {0, 0, 0, 0}, true); }

    /// Down, then as far Up again, so that every run starts from the first cell.
    void moveAbout()
    {
        for (int key = 0; key < kKeys; ++key)
            press(Qt::Key_Down);
        check(kKeys);
        for (int key = 0; key < kKeys; ++key)
            press(Qt::Key_Up);
        check(0);
    }

private:
    void press(Qt::Key key)
    {
        m_document->GetInputContext()->ProcessKeyEvent(QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    }

    void check(int row) const
    {
        CLuCellRange cell;
        m_tracker.activeEditor()->GetEditCells(cell);
        if (!(cell == CLuCellRange{row, 0, row, 0}))
            throw std::runtime_error("The keys did not move through the table.");
    }

    CLuDocument* m_document;
    OdDbObjectId m_table;
    CLuTableEditTracker m_tracker;
};

void ArrowKeysInATableOfTenTimesAsManyRows(benchmark::State& state)
{
    EditedTable large(1000);
    EditedTable small(100);
    measureRatio(
        state, [&] { large.start(); }, [&] { large.moveAbout(); }, [&] { small.start(); }, [&] { small.moveAbout(); });
}

} // namespace

BENCHMARK(ArrowKeysInATableOfTenTimesAsManyRows)->Iterations(5)->Unit(benchmark::kMillisecond);
