/*
 * Measures how two jobs of the tool bar boxes grow with the drawing: rebuilding a layer box for
 * 5,000 layers against 500, and recolouring 100,000 selected lines against 10,000. Both drawings
 * of a pair are alive at once, and the boxes are handed no document, so each measured call
 * activates its own document first. The documents and boxes are built before the measuring starts
 * and are used again in each round.
 */
#include "Ratio.h"
#include "controls/colour/LuQtStandardColorComboBox.h"
#include "controls/layers/LuQtDetailedLayerComboBox.h"
#include "controls/layers/LuQtDetailedLayerStateComboBox.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/layerfilters/OdLyLayerFilterManager.h"
#include "sdk/database/tables/OdDbLayerState.h"
#include "sdk/database/tables/OdDbLayerStateManager.h"
#include "sdk/database/tables/OdDbLayerTable.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/curves/OdDbLine.h"

#include <QWidget>

namespace {

/// A document of its own, active while it is measured.
class Document {
public:
    Document() : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create())) {}
    ~Document() { GetLuSystemServices()->GetDocuments()->CloseDocument(m_document); }
    // The destructor closes the document, so a copy would close it a second time.
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    CLuDatabase* database() const { return m_document->GetDatabase(); }
    CLuDocument* document() const { return m_document; }
    void activate() const { GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document); }

private:
    CLuDocument* m_document;
};

/// Layers "L0", "L1" ... of which every third is off, with a filter of the off ones current.
class LayeredDocument : public Document {
public:
    explicit LayeredDocument(int layers)
    {
        const auto table = database()->getLayerTableId().openAs<OdDbLayerTable>(OdDb::kForWrite);
        for (int index = 0; index < layers; ++index) {
            const auto layer = OdDbLayerTableRecord::createObject();
            layer->setName(QString("L%1").arg(index));
            layer->setIsOff(index % 3 == 0);
            layer->setColor(OdCmColor::fromIndex(1 + index % 200));
            table->add(layer);
        }
        const OdLyLayerFilterManagerPtr manager = odlyGetLayerFilterManager(database());
        OdLyLayerFilterPtr root, current;
        manager->getFilters(root, current);
        const OdLyLayerFilterPtr off = OdLyLayerFilter::createObject();
        off->setName("Off");
        // The name test also lets in layers that are on. Of L0 to L499 it passes 167 that are off
        // and 75 more named L1 and so on, 242 in all; of L0 to L4999 it passes 2,409, so the
        // filtered list grows about tenfold too.
        off->setFilterExpression("OFF==TRUE OR NAME==\"L1*\"");
        root->addNested(off.get());
        manager->setFilters(root, off);
    }
};

/// The rebuild that each resize of the box and each switch of a layer makes.
void RebuildDetailedLayerBox(benchmark::State& state)
{
    const auto measure = [](int layers) {
        // The captures are made when measure is called, so filling the layer table and creating
        // the box stay out of the callable that is timed.
        return [document = std::make_shared<LayeredDocument>(layers),
                box = std::make_shared<CLuQtDetailedLayerComboBox>(nullptr, nullptr, true, true)] {
            document->activate();
            box->Update();
            benchmark::DoNotOptimize(box->count());
        };
    };
    measureRatio(state, measure(5'000), measure(500));
}

/// Lines, all selected, in a document whose tool bar has every box of this kind.
class SelectedLines : public Document {
public:
    explicit SelectedLines(int count)
    {
        for (int index = 0; index < count; ++index) {
            const auto line = OdDbLine::createObject();
            line->setDatabaseDefaults(database());
            line->setEndPoint({1, double(index), 0});
            m_lines.append(database()->AppendToActiveBlock(line));
        }
        OdDbLayerStateManager(database()).saveLayerState("Plan", OdDbLayerState::kAll);
    }

    // The colour alternates, Red on the first call and Blue on the next, so that each call picks a
    // different colour from the last. Selecting the lines and clearing the selection are timed
    // along with the change.
    void recolor()
    {
        activate();
        document()->GetSelectionSet()->AddIds(m_lines);
        m_color.box->Update();
        // The row is looked up by its text after Update. A text that is not in the box gives -1,
        // which would leave no row chosen.
        const int row = m_color.box->findText(m_red ? "Blue" : "Red");
        m_red = !m_red;
        m_color.box->setCurrentIndex(row);
        document()->GetSelectionSet()->Clear();
    }

private:
    struct Boxes {
        // Declared first, because the boxes below are built with its address.
        QWidget toolbar;
        CLuQtStandardColorComboBox* box = new CLuQtStandardColorComboBox(&toolbar, nullptr, true);
        CLuQtDetailedLayerComboBox* layers = new CLuQtDetailedLayerComboBox(&toolbar, nullptr, true, true);
        CLuQtDetailedLayerStateComboBox* states = new CLuQtDetailedLayerStateComboBox(&toolbar, nullptr, true);
        // By now the boxes exist, so showing the parent shows them too; a child added to a visible
        // parent would need a show of its own.
        Boxes() { toolbar.show(); }
    };

    OdDbObjectIdArray m_lines;
    // Built before the constructor's body appends the lines, and destroyed before the base class
    // closes the document.
    Boxes m_color;
    bool m_red = false;
};

void ColorManySelectedObjects(benchmark::State& state)
{
    SelectedLines many(100'000);
    SelectedLines few(10'000);
    measureRatio(
        state, [&] { many.recolor(); }, [&] { few.recolor(); });
}

} // namespace

BENCHMARK(RebuildDetailedLayerBox)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(ColorManySelectedObjects)->Iterations(5)->Unit(benchmark::kMillisecond);
