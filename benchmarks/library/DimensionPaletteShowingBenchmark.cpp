// Showing the dimension palette for 10,000 selected dimensions, against 1,000, the way a user does: the palette's
// tracker reads the selection, hands the dimensions over at its next update, and the palette fills every control and
// its favourites; hiding it again records the setting. The ratio should be at most 15.

#include "Ratio.h"
#include "dimensionpalette/LuDimPalletTracker.h"
#include "dimensionpalette/LuQtWidgetDimPallet.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"

#include <QWidget>

namespace {

constexpr int kPixels = 800;

/// A drawing of dimensions in rows, each with texts around its value, all of them selected.
class SelectedDimensions {
public:
    explicit SelectedDimensions(int count)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()))
    {
        m_view.resize(kPixels, kPixels);
        m_document->SetViewWidget(&m_view);
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        CLuDatabase& database = *m_document->GetDatabase();
        OdDbObjectIdArray ids;
        for (int index = 0; index < count; ++index) {
            const double x = double(index % 100) * 20;
            const double y = double(index / 100) * 20;
            const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
            dimension->setXLine1Point({x, y, 0});
            dimension->setXLine2Point({x + 10 + index % 7, y, 0});
            dimension->setDimLinePoint({x + 5, y + 5, 0});
            dimension->setDimpost(index % 2 ? "Typ\\P<> mm" : "<>");
            ids.append(database.AppendToActiveBlock(dimension));
        }
        m_document->GetViewManager()->SetSize({kPixels, kPixels});
        m_document->GetActiveView()->ZoomWindow({-10, -10, 0}, {2010, 2010, 0});
        m_document->GetSelectionSet()->AddIds(ids);
    }
    SelectedDimensions(const SelectedDimensions&) = delete;
    SelectedDimensions& operator=(const SelectedDimensions&) = delete;
    ~SelectedDimensions() { GetLuSystemServices()->GetDocuments()->CloseDocument(m_document); }

    void show()
    {
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        m_tracker.OnMainSelectionSetChanged();
        m_tracker.Update(nullptr, nullptr);
        LuQtWidgetDimPallet* palette = LuQtWidgetDimPallet::getPalette(m_document);
        benchmark::DoNotOptimize(palette->showPalette());
        palette->hidePalette(false);
    }

private:
    QWidget m_view;
    CLuDocument* m_document;
    CLuDimPalletTracker m_tracker;
};

void ShowPaletteForTenTimesTheSelectedDimensions(benchmark::State& state)
{
    {
        SelectedDimensions many(10'000);
        SelectedDimensions few(1'000);
        measureRatio(
            state, [&] { many.show(); }, [&] { few.show(); });
    }
    LuQtWidgetDimPallet::UnInitlize();
}

} // namespace

BENCHMARK(ShowPaletteForTenTimesTheSelectedDimensions)->Iterations(3)->Unit(benchmark::kMillisecond);
