// Undo in a drawing of 300 tables that each hold a formula, against the same undo in one of 300 tables of plain
// numbers. After an undo, every table with a formula or a field is laid out anew to compare its texts with its block;
// the `ratio` is what that comparison adds to the undo.

#include "Ratio.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/runtime/commands/OdEdCommand.h"
#include "tables/LuTableEditTracker.h"

#include <stdexcept>

namespace {

constexpr int kTables = 300;
constexpr int kRows = 5;
constexpr int kColumns = 3;

/// The undo command, as the command stack's reactors see it end.
class UndoCommand : public OdEdCommand {
public:
    OdString groupName() const override { return "BENCHMARK"; }
    OdString globalName() const override { return "_U"; }
    void execute(OdEdCommandContext*) override {}
    void addRef() override {}
    void release() override {}
};

/// A document of tables in a row, each with the last cell of its first column a formula or a number, and its
/// table-edit tracker.
class TableDrawing {
public:
    explicit TableDrawing(bool formulas)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create())),
          m_database(m_document->GetDatabase())
    {
        for (int index = 0; index < kTables; ++index) {
            const OdDbTablePtr table = OdDbTable::createObject();
            table->setDatabaseDefaults(m_database);
            table->setSize(kRows, kColumns);
            table->setPosition({40.0 * index, 0, 0});
            for (int row = 0; row + 1 < kRows; ++row) {
                for (int column = 0; column < kColumns; ++column)
                    table->setTextString(row, column, 0, QString::number(row * kColumns + column + index));
            }
            if (formulas)
                table->setFormula(kRows - 1, 0, 0, QStringLiteral("=A2+A3"));
            else
                table->setTextString(kRows - 1, 0, 0, QStringLiteral("9"));
            m_tracker.AddTableToCollection(m_database->AppendToActiveBlock(table));
        }
        m_tracker.SetDocument(m_document);
    }
    ~TableDrawing() { GetLuSystemServices()->GetDocuments()->CloseDocument(m_document); }
    TableDrawing(const TableDrawing&) = delete;
    TableDrawing& operator=(const TableDrawing&) = delete;

    /// A step for the undo to take back.
    void addLine()
    {
        m_database->startUndoRecord();
        const OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint({10, 10, 0});
        m_database->AppendToActiveBlock(line);
    }

    void undo()
    {
        if (!m_database->hasUndo())
            throw std::runtime_error("There was nothing to undo.");
        m_database->undo();
        UndoCommand command;
        m_tracker.commandEnded(&command, nullptr);
    }

private:
    CLuDocument* m_document;
    CLuDatabase* m_database;
    CLuTableEditTracker m_tracker;
};

void UndoBeside300TablesWithFormulasAgainstWithout(benchmark::State& state)
{
    TableDrawing formulas(true);
    TableDrawing numbers(false);
    measureRatio(
        state, [&] { formulas.addLine(); }, [&] { formulas.undo(); }, [&] { numbers.addLine(); },
        [&] { numbers.undo(); });
}

} // namespace

BENCHMARK(UndoBeside300TablesWithFormulasAgainstWithout)->Iterations(10)->Unit(benchmark::kMillisecond);
