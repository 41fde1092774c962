#include "Ratio.h"
#include "core/host/LuDrawableView.h"
#include "core/host/LuRenderBaseGate.h"
#include "core/host/LuRenderEngine.h"
#include "kernel/GridDrawing.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "layouts/LuZRENDERWidgetGL.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"

#include <QOpenGLContext>

namespace {

/// About 10,000 and 100,000 entities.
constexpr int kSmallSide = 100;
constexpr int kLargeSide = 317;

/// The library's own engine; the gate's other operations are not used here.
struct SoftwareGate : CLuRenderBaseGate {
    void BeginMultiDraw(CLuTrackerContext*, const OdDbObjectId&, int) override {}
    void EndMultiDraw(CLuTrackerContext*) override {}
    void DrawTripod(CLuTrackerContext*, const OdDbUcs&, QRgb) override {}
    void DrawPaperSpaceIcon(CLuTrackerContext*, QRgb) override {}
};

/// Every entity of a grid drawing in a 3D window of 800 x 600, its first frame rendered. Shown, the window gets Qt's
/// GL set-up and with it the OpenGL engine, where the platform gives a GL context.
class OrbitedGrid {
public:
    OrbitedGrid(int cellsOnSide, bool shown = false)
    {
        auto* documents = GetLuSystemServices()->GetDocuments();
        CLuDatabasePtr database = CLuDatabase::Create();
        fillWithGrid(*database, cellsOnSide);
        m_document = documents->AddDocument(database);
        documents->ActivateDocument(m_document);

        std::vector<OdGiDrawablePtr> drawables;
        const auto model = database->getModelSpaceId().openAs<OdDbBlockTableRecord>();
        for (OdDbObjectIteratorPtr each = model->newIterator(); !each->done(); each->step())
            drawables.push_back(each->entity().get());
        m_window = std::make_unique<CLuZRENDERWidgetGL>(nullptr, Qt::Window);
        m_window->resize(800, 600);
        m_window->Create(std::move(drawables), OdRxObjectPtr(m_document->GetActiveView()), 0xff000000);
        if (shown) {
            m_window->show();
            m_window->grabFramebuffer();
        } else {
            m_window->initializeGL();
            m_window->resizeGL(800, 600);
        }
        m_window->makeCurrent();
        m_window->Update();
    }
    ~OrbitedGrid()
    {
        m_window.reset();
        GetLuSystemServices()->GetDocuments()->CloseDocument(m_document);
    }

    /// Ten steps of a drag, each rendered.
    void orbit()
    {
        for (int step = 0; step < 10; ++step) {
            m_window->GetView()->Orbit(0.01, 0.02);
            m_window->Update();
        }
    }
    int sceneBuilds() const { return m_window->GetSceneCache()->GetBuildCount(); }
    bool hasOpenGL() const { return m_window->context() && m_window->context()->isValid(); }

private:
    CLuDocument* m_document;
    std::unique_ptr<CLuZRENDERWidgetGL> m_window;
};

/// Linear growth gives a ratio of 10. The scene cache is built once, by the first frame: an orbit that built it again
/// fails the benchmark.
void OrbitRenderWindow(benchmark::State& state)
{
    SoftwareGate gate;
    SetLuRenderBaseGate(&gate);
    {
        OrbitedGrid large(kLargeSide);
        OrbitedGrid small(kSmallSide);
        measureRatio(
            state, [&] { large.orbit(); }, [&] { small.orbit(); });
        if (large.sceneBuilds() != 1 || small.sceneBuilds() != 1)
            state.SkipWithError("an orbit built the scene cache again");
    }
    SetLuRenderBaseGate(nullptr);
}

/// The same with the OpenGL engine: a frame draws the uploaded vertex buffer and reads the picture back.
void OrbitRenderWindowOpenGL(benchmark::State& state)
{
    SoftwareGate gate;
    SetLuRenderBaseGate(&gate);
    {
        OrbitedGrid large(kLargeSide, true);
        OrbitedGrid small(kSmallSide, true);
        if (!large.hasOpenGL() || !small.hasOpenGL()) {
            state.SkipWithError("the platform gives no GL context: run with a display");
        } else {
            measureRatio(
                state, [&] { large.orbit(); }, [&] { small.orbit(); });
            if (large.sceneBuilds() != 1 || small.sceneBuilds() != 1)
                state.SkipWithError("an orbit built the scene cache again");
        }
    }
    SetLuRenderBaseGate(nullptr);
}

} // namespace

BENCHMARK(OrbitRenderWindow)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(OrbitRenderWindowOpenGL)->Iterations(3)->Unit(benchmark::kMillisecond);
