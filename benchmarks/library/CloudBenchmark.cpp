#include "Ratio.h"
#include "boundary/clouds/LuCloudBase.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

namespace {

/// A cloud along a zigzag with one segment for each arc, so that the outline grows with the cloud.
class CloudAlongZigzag {
public:
    explicit CloudAlongZigzag(int arcs)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()))
    {
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        for (int index = 0; index <= arcs; ++index)
            m_outline->addVertexAt(index, {3.0 * index, 4.0 * (index % 2)});
        m_cloud = m_document->GetDatabase()->AppendToActiveBlock(OdDbPolyline::createObject());
        m_settings.m_dRadius = 2.5; // a segment of the zigzag is five long
    }
    ~CloudAlongZigzag() { GetLuSystemServices()->GetDocuments()->CloseDocument(m_document); }

    void lay()
    {
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        CLuCloudBase engine;
        engine.setTempCurve(m_outline);
        engine.setBaseCurve(m_cloud.safeOpenObject(OdDb::kForWrite));
        engine.setCloudSetting(m_settings);
        if (engine.cloudBaseMain(true) != LuResult::kNormal)
            throw std::runtime_error("no cloud");
    }

private:
    CLuDocument* m_document;
    OdDbPolylinePtr m_outline = OdDbPolyline::createObject();
    OdDbObjectId m_cloud;
    CLOUDLINE_COMMAND_DATA m_settings{nullptr};
};

/// Ten times the arcs. The target is a ratio of at most 15.
void LayCloud(benchmark::State& state)
{
    CloudAlongZigzag large(10'000);
    CloudAlongZigzag small(1'000);
    measureRatio(
        state, [&] { large.lay(); }, [&] { small.lay(); });
}

} // namespace

BENCHMARK(LayCloud)->Iterations(20)->Unit(benchmark::kMillisecond);
