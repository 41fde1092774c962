#include "Ratio.h"
#include "kernel/GridDrawing.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuSystemServices.h"
#include "widgets/previews/LuPreviewWidget.h"

namespace {

/// About 10,000 and 100,000 entities.
constexpr int kSmallSide = 100;
constexpr int kLargeSide = 317;

class PreviewedGrid {
public:
    explicit PreviewedGrid(int cellsOnSide)
    {
        fillWithGrid(*m_database, cellsOnSide);
        m_widget.CreatePreview(m_database.get(), false, true, true);
        m_widget.show();
    }

    /// As when the user drags a corner: many sizes go by before the next paint.
    void resizeAndRender()
    {
        for (int side = 300; side <= 400; side += 10)
            m_widget.resize(side, side);
        m_widget.RenderPreview();
    }

private:
    CLuDatabasePtr m_database = CLuDatabase::Create();
    CLuPreviewWidget m_widget;
};

/// Linear growth gives a ratio of 10.
void ResizePreviewOfLargeDrawing(benchmark::State& state)
{
    // Without an active document a preview shows only its background.
    auto* documents = GetLuSystemServices()->GetDocuments();
    CLuDocument* document = documents->AddDocument(CLuDatabase::Create());
    documents->ActivateDocument(document);

    PreviewedGrid large(kLargeSide);
    PreviewedGrid small(kSmallSide);
    measureRatio(
        state, [&] { large.resizeAndRender(); }, [&] { small.resizeAndRender(); });
    documents->CloseDocument(document);
}

} // namespace

BENCHMARK(ResizePreviewOfLargeDrawing)->Iterations(5)->Unit(benchmark::kMillisecond);
