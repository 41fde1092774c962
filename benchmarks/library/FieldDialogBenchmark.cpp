// Opening the field dialog in a drawing of 100,000 entities, against one of 10,000: the dialog reads the drawing's
// summary and its system variables, and nothing of its entities, so the ratio should be at most 2.

#include "Ratio.h"
#include "fields/LuDlgField.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/objects/OdDbSummaryInfo.h"
#include "sdk/entities/curves/OdDbLine.h"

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
        for (int index = 0; index < count; ++index) {
            const OdDbLinePtr line = OdDbLine::createObject();
            line->setEndPoint({double(index % 1000), double(index / 1000), 0});
            database.AppendToActiveBlock(line);
        }
    }
    DrawingOfLines(const DrawingOfLines&) = delete;
    DrawingOfLines& operator=(const DrawingOfLines&) = delete;
    ~DrawingOfLines() { GetLuSystemServices()->GetDocuments()->CloseDocument(m_document); }

    void openDialog()
    {
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        const CLuDlgField dialog(nullptr, nullptr, CLuDlgField::eModeNormal);
        benchmark::DoNotOptimize(dialog.getField());
    }

private:
    CLuDocument* m_document;
};

void openFieldDialog(benchmark::State& state)
{
    DrawingOfLines large(100'000);
    DrawingOfLines small(10'000);
    measureRatio(
        state, [&] { large.openDialog(); }, [&] { small.openDialog(); });
}

BENCHMARK(openFieldDialog)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
