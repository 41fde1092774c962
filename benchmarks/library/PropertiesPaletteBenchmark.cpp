// Filling the properties palette for a large selection of five classes. The target is a ratio of at most 15.

#include "Ratio.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "properties/LuPropertiesWindow.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/text/OdDbText.h"
#include "workbench/properties/HostProperties.h"

namespace {

constexpr int kFew = 10'000;
constexpr int kMany = 100'000;

// The remainder by 5 picks the class, so five consecutive indexes give one of each, and a second
// remainder varies some of the sizes. Index 7 gives 7 % 5 = 2, an arc centred at x = 7 with end
// angle 1 + 7 % 2 = 2.
OdDbEntityPtr entityOfKind(int index)
{
    const double offset = index;
    switch (index % 5) {
    case 0: {
        const auto line = OdDbLine::createObject();
        line->setEndPoint({offset, 1.0 + index % 7, 0});
        return line;
    }
    case 1: {
        const auto circle = OdDbCircle::createObject();
        circle->setCenter({offset, 0, 0});
        circle->setRadius(1 + index % 3);
        return circle;
    }
    case 2: {
        const auto arc = OdDbArc::createObject();
        arc->setCenter({offset, 0, 0});
        arc->setRadius(2);
        arc->setEndAngle(1 + index % 2);
        return arc;
    }
    case 3: {
        const auto polyline = OdDbPolyline::createObject();
        polyline->addVertexAt(0, {offset, 0});
        polyline->addVertexAt(1, {offset, 1.0 + index % 5});
        return polyline;
    }
    default: {
        const auto text = OdDbText::createObject();
        text->setTextString(QString::number(index));
        text->setHeight(1);
        return text;
    }
    }
}

/// A document whose objects are all selected, and a shown palette.
class SelectedDocument {
public:
    // documents() is static, so it can be called here before the member is set. The pointer is a
    // plain one: the document lasts until the destructor closes it through the manager.
    explicit SelectedDocument(int count) : m_document(documents()->AddDocument(CLuDatabase::Create()))
    {
        OdDbObjectIdArray ids;
        for (int index = 0; index < count; ++index) {
            const OdDbEntityPtr entity = entityOfKind(index);
            entity->setDatabaseDefaults(m_document->GetDatabase());
            ids.append(m_document->GetDatabase()->AppendToActiveBlock(entity));
        }
        // The ids go in with one call after the loop, not with a call for each entity.
        m_document->GetSelectionSet()->AddIds(ids);
    }
    ~SelectedDocument() { documents()->CloseDocument(m_document); }

    // Each call makes its own document active first, so a run that follows the other size includes
    // the change of document. The exception keeps a palette that listed nothing from passing as a
    // fast one.
    void fill(CLuPropertiesWindow& palette)
    {
        documents()->ActivateDocument(m_document);
        palette.ForcedUpdate();
        if (palette.GetSelectedEntities().empty())
            throw std::runtime_error("nothing listed");
    }

private:
    static CLuDocumentManager* documents() { return GetLuSystemServices()->GetDocuments(); }

    CLuDocument* m_document;
};

void FillPaletteForFiveClasses(benchmark::State& state)
{
    // Declared first, so it is destroyed last: this handle is held until the palette and then both
    // documents are gone.
    const std::shared_ptr<void> published = workbench::PublishHostProperties();
    SelectedDocument many(kMany);
    SelectedDocument few(kFew);
    CLuPropertiesWindow palette;
    palette.resize(400, 800);
    palette.show();
    measureRatio(
        state, [&] { many.fill(palette); }, [&] { few.fill(palette); });
}

} // namespace

BENCHMARK(FillPaletteForFiveClasses)->Iterations(5)->Unit(benchmark::kMillisecond);
