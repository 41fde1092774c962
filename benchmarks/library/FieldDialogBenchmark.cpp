// Opening the field dialog in a drawing of 100,000 entities, against one of 10,000: the dialog reads the drawing's
// summary and its system variables, and nothing of its entities, so the ratio should be at most 2. The same for
// evaluating a formula over a table's cells, which checks the table against the drawing's tables: with the
// document's table editing, which keeps them at hand, as the host runs it.

#include "Ratio.h"
#include "fields/LuDlgField.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/objects/OdDbSummaryInfo.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuTableEditTracker.h"

#include <QPlainTextEdit>

namespace {

/// An active drawing of lines, with a few custom properties.
class DrawingOfLines {
public:
    explicit DrawingOfLines(int count)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()))
    {
        CLuDatabase& database = *m_document->GetDatabase();
        OdDbSummaryInfo summary;
        summary.author = "ada";
        for (const char* key : {"Zone", "Approved", "Sheet"})
            summary.setCustomProperty(key, "yes");
        oddbPutSummaryInfo(&database, summary);
        m_tables.SetDocument(m_document);
        m_tables.DatabaseAttached(m_document, &database);
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setDatabaseDefaults(&database);
        table->setSize(3, 1);
        for (int row = 0; row < 3; ++row)
            table->setValue(row, 0, 0, OdValue(row + 1.0));
        const OdDbObjectId tableId = database.AppendToActiveBlock(table);
        m_formula = QString("Table(%1).Evaluate(Sum(A1:A3))").arg(tableId.getHandle().value());
        for (int index = 0; index < count; ++index) {
            const OdDbLinePtr line = OdDbLine::createObject();
            line->setEndPoint({double(index % 1000), double(index / 1000), 0});
            database.AppendToActiveBlock(line);
        }
    }
    DrawingOfLines(const DrawingOfLines&) = delete;
    DrawingOfLines& operator=(const DrawingOfLines&) = delete;
    ~DrawingOfLines()
    {
        m_tables.DatabaseDetached(m_document, m_document->GetDatabase());
        GetLuSystemServices()->GetDocuments()->CloseDocument(m_document);
    }

    void openDialog()
    {
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        const CLuDlgField dialog(nullptr, nullptr, CLuDlgField::eModeNormal);
        benchmark::DoNotOptimize(dialog.getField());
    }

    void evaluateFormula()
    {
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        CLuDlgField dialog(nullptr, nullptr, CLuDlgField::eModeNormal);
        dialog.findChild<QPlainTextEdit*>("ptextFormulaEdit")->setPlainText(m_formula);
        dialog.SlotEvaluateClicked();
        benchmark::DoNotOptimize(dialog.getField());
    }

private:
    CLuDocument* m_document;
    CLuTableEditTracker m_tables;
    QString m_formula;
};

void openFieldDialog(benchmark::State& state)
{
    DrawingOfLines large(100'000);
    DrawingOfLines small(10'000);
    measureRatio(
        state, [&] { large.openDialog(); }, [&] { small.openDialog(); });
}

BENCHMARK(openFieldDialog)->Iterations(5)->Unit(benchmark::kMillisecond);

void evaluateFormulaField(benchmark::State& state)
{
    DrawingOfLines large(100'000);
    DrawingOfLines small(10'000);
    measureRatio(
        state, [&] { large.evaluateFormula(); }, [&] { small.evaluateFormula(); });
}

BENCHMARK(evaluateFormulaField)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
