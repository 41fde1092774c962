#include "Ratio.h"
#include "files/LuAutoSaveHistory.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbLine.h"

namespace {

/// The active drawing, with its autosave marker, and a line that is changed again and again. Now and then the marker
/// is cleared, as an autosave does it.
class MarkedDrawing {
public:
    MarkedDrawing() : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()))
    {
        CLuDatabase* database = m_document->GetDatabase();
        auto history = std::make_unique<CLuAutoSaveHistory>(database);
        m_history = history.get();
        database->RegisterHistoryStack(CLuAutoSaveHistory::kStackName, std::move(history));
        const auto line = OdDbLine::createObject();
        line->setDatabaseDefaults(database);
        m_line = OdDbBlockTableRecordPtr(database->getModelSpaceId().safeOpenObject(OdDb::kForWrite))
                     ->appendOdDbEntity(line);
    }
    ~MarkedDrawing() { GetLuSystemServices()->GetDocuments()->CloseDocument(m_document); }

    void change(int times)
    {
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        const CLuAutoSaveInfo saved;
        for (int index = 0; index < times; ++index) {
            if (index % 1000 == 0)
                m_history->Push(&saved);
            OdDbLinePtr(m_line.safeOpenObject(OdDb::kForWrite))->setEndPoint(OdGePoint3d(index % 100, 1, 0));
        }
        if (!m_history->Top()->IsChanged())
            throw std::runtime_error("the changes were not marked");
    }

private:
    CLuDocument* m_document;
    CLuAutoSaveHistory* m_history;
    OdDbObjectId m_line;
};

/// Ten times the changes. The target is a ratio of at most 15.
void AutoSaveMarking(benchmark::State& state)
{
    MarkedDrawing drawing;
    measureRatio(
        state, [&] { drawing.change(1'000'000); }, [&] { drawing.change(100'000); });
}

} // namespace

BENCHMARK(AutoSaveMarking)->Iterations(3)->Unit(benchmark::kMillisecond);
