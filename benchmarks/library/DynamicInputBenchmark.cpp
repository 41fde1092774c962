#include "Ratio.h"
#include "dyninput/completion/LuAutocompleteContainer.h"
#include "dyninput/completion/LuAutocompleteHandler.h"
#include "dyninput/headsup/LuHeadsUpDisplayTracker.h"
#include "dyninput/headsup/LuQtLineTypeListWidgetBase.h"
#include "dyninput/headsup/LuQtLineWeightListWidgetBase.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/entities/curves/OdDbLine.h"

#include <QWidget>

namespace {

/// A document with a drawing area, active while it lives.
class OpenDocument {
public:
    OpenDocument() : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()))
    {
        m_view.resize(760, 560);
        m_view.show();
        m_document->SetViewWidget(&m_view);
        activate();
    }
    OpenDocument(const OpenDocument&) = delete;
    OpenDocument& operator=(const OpenDocument&) = delete;
    ~OpenDocument() { GetLuSystemServices()->GetDocuments()->CloseDocument(m_document); }

    void activate() { GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document); }
    CLuDocument* get() const { return m_document; }
    QWidget& view() { return m_view; }

private:
    QWidget m_view;
    CLuDocument* m_document;
};

/// A popup of its own on that many names, a tenth of which begin with "LI".
class Suggestions {
public:
    explicit Suggestions(int names)
    {
        CLuAutocompleteHandler& handler = *CLuAutocompleteHandler::getInstance();
        handler.removeItemList();
        for (int index = 0; index < names; ++index) {
            const QString name = QString(index % 10 ? "CMD%1" : "LI%1").arg(index, 5, 10, QChar('0'));
            handler.addItem(name, "_" + name, {}, CLuAutocompleteItem::kCommand);
        }
        m_popup = std::make_unique<CLuAutocompleteContainer>(&m_box);
        m_popup->pushWidgetInAutocomplete(&m_box);
    }

    /// What a few keys cost: each filters, measures, sorts and sizes the list again.
    void type()
    {
        for (const char* typed : {"l", "li", "li0", "li", "l"})
            m_popup->displayList(typed, false);
    }

private:
    QWidget m_box;
    std::unique_ptr<CLuAutocompleteContainer> m_popup;
};

/// Ten times the names. The target is a ratio of at most 15.
void SuggestNames(benchmark::State& state)
{
    const OpenDocument document;
    CLuAutocompleteHandler::create();
    {
        Suggestions many(2'000);
        Suggestions few(200);
        measureRatio(
            state, [&] { many.type(); }, [&] { few.type(); });
    }
    CLuAutocompleteHandler::destroy();
}

/// That many selected lines in a document of their own, with the heads-up lists.
class SelectedLines {
public:
    explicit SelectedLines(int count)
    {
        CLuDatabase* database = m_document.get()->GetDatabase();
        OdDbObjectIdArray ids;
        for (int index = 0; index < count; ++index) {
            const auto line = OdDbLine::createObject();
            line->setDatabaseDefaults(database);
            line->setStartPoint({index * 1.0, 0, 0});
            line->setEndPoint({index + 0.5, 1, 0});
            ids.append(database->AppendToActiveBlock(line));
        }
        m_document.get()->GetSelectionSet()->AddIds(ids);
        m_linetypes.show();
        m_lineweights.show();
        m_tracker.DocumentActivated(m_document.get());
    }

    void placeAndFill()
    {
        m_document.activate();
        benchmark::DoNotOptimize(m_tracker.getHeadsUpDlgPos());
        m_linetypes.fillList();
        m_lineweights.Update();
    }

private:
    OpenDocument m_document;
    CLuHeadsUpDisplayTracker m_tracker{m_document.get()};
    CLuQtLineTypeListWidgetBase m_linetypes{nullptr, m_document.get()->GetDatabase(), false, nullptr};
    CLuQtLineWeightListWidgetBase m_lineweights{nullptr, m_document.get()->GetDatabase(), false, nullptr};
};

/// Ten times the selected objects. The target is a ratio of at most 15.
void PlaceTheHeadsUpToolBar(benchmark::State& state)
{
    SelectedLines many(50'000);
    SelectedLines few(5'000);
    measureRatio(
        state, [&] { many.placeAndFill(); }, [&] { few.placeAndFill(); });
}

} // namespace

BENCHMARK(SuggestNames)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaceTheHeadsUpToolBar)->Iterations(5)->Unit(benchmark::kMillisecond);
