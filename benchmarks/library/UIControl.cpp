/*
 * Times a control's value change over many objects, half of them on a locked layer, in a large
 * document against a small one. Both documents are built once, outside the timed steps. Each step
 * activates its document, hands a fresh control the objects through the selection or an override
 * list, reports the change and clears the selection.
 */
#include "Ratio.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuModalResponder.h"
#include "sdk/database/tables/OdDbLayerTable.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "widgets/controls/LuUIControl.h"

namespace {

// Ten times apart: linear growth gives a ratio near 10, quadratic growth near 100.
constexpr int kFew = 5'000;
constexpr int kMany = 50'000;

/// A control that walks its objects at every invalidation, which is the most that one may do.
class EagerControl : public CLuUIControl {
public:
    EagerControl() : CLuUIControl(nullptr, false) {}

    void UpdateInternal() override { Update(); }
    void Update() override
    {
        // DoNotOptimize keeps the compiler from dropping a loop whose results nobody uses.
        for (const OdDbObjectId id : GetIdArray())
            benchmark::DoNotOptimize(id.isValid());
        m_invalid = false;
    }
};

/// A document of lines, every other one on a locked layer.
class HalfLockedDocument {
public:
    explicit HalfLockedDocument(int count)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()))
    {
        CLuDatabase* database = m_document->GetDatabase();
        const auto layer = OdDbLayerTableRecord::createObject();
        layer->setName("Locked");
        database->getLayerTableId().openAs<OdDbLayerTable>(OdDb::kForWrite)->add(layer);
        for (int index = 0; index < count; ++index) {
            const auto line = OdDbLine::createObject();
            line->setDatabaseDefaults(database);
            // Odd indices go to the layer, so 5,000 lines leave 2,500 on it, alternating with the
            // others in m_ids.
            if (index % 2)
                line->setLayer(layer->objectId());
            m_ids.append(database->AppendToActiveBlock(line));
        }
        layer->setIsLocked(true);
    }
    ~HalfLockedDocument() { GetLuSystemServices()->GetDocuments()->CloseDocument(m_document); }

    void changeValue(bool selected)
    {
        // Both documents stay open during the benchmark, so each call must make its own the active
        // one.
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        EagerControl control;
        if (selected)
            m_document->GetSelectionSet()->AddIds(m_ids);
        else
            control.SetIdsOverride(m_ids);
        control.ValueModified();
        // Leaves nothing selected, so the next call adds its ids to an empty selection.
        m_document->GetSelectionSet()->Clear();
    }

private:
    CLuDocument* m_document;
    OdDbObjectIdArray m_ids;
};

/// Over the selection, and over a control's own list. The target is a ratio of at most 15.
void ChangeValueOfHalfLockedObjects(benchmark::State& state)
{
    const bool selected = state.range(0);
    // A named local, so it outlives both documents and every timed step.
    const CLuModalResponder dismissWarnings([](QDialog&) {});
    HalfLockedDocument many(kMany);
    HalfLockedDocument few(kFew);
    measureRatio(
        state, [&] { many.changeValue(selected); }, [&] { few.changeValue(selected); });
}

} // namespace

BENCHMARK(ChangeValueOfHalfLockedObjects)
    ->ArgName("selected")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
