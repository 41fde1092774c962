/*
 * Makes random edits to a drawing and checks that undo and redo lead through exactly the states it
 * was in. The test parameter seeds one generator that makes the choices, so a failing seed can be
 * run again. The helpers find or create what an edit needs, edit runs one edit picked at random,
 * and the test groups several into an undo step and keeps a snapshot after it. At the end it walks
 * the steps back and forth twice, comparing snapshots.
 */
#include "DrawingTest.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/text/OdDbAttribute.h"

#include <random>

namespace {

class RandomEditing : public DrawingTest, public testing::WithParamInterface<int> {
protected:
    // Gives 0 to limit - 1. The limit must be above zero, as a remainder by zero is undefined.
    int below(int limit) { return static_cast<int>(m_random() % limit); }
    OdGePoint3d point() { return OdGePoint3d(below(1000) / 7.0, below(1000) / 7.0, 0); }
    // Only six names, N0 to N5, so that layers, blocks and groups often meet one that exists.
    OdString name() { return "N" + QString::number(below(6)); }

    // Adds an entity when there is none, which also keeps below from being called with 0. Asking
    // for an entity can thus change the drawing.
    OdDbObjectId anyEntity()
    {
        const OdDbObjectIdArray ids = drawing.entityIds();
        return ids.empty() ? drawing.add(newEntity()) : ids[below(ids.size())];
    }

    // Takes a table other than Layer for the block table, so only these two may be passed.
    OdDbObjectId anyRecord(OdDb::Table table, TestDrawing& in)
    {
        const OdString wanted = name();
        if (const OdDbObjectId found = in->findRecord(table, wanted))
            return found;
        return table == OdDb::Table::Layer ? in.addLayer(wanted) : in.addBlock(wanted);
    }

    // The entity is not yet in a database, but the reference case may already add a block to the
    // drawing. Vertices and attributes are there so that owned objects go through the edits too.
    OdDbEntityPtr newEntity()
    {
        switch (below(4)) {
        case 0: {
            const auto circle = OdDbCircle::createObject();
            circle->setCenter(point());
            circle->setRadius(1 + below(9));
            return circle;
        }
        case 1: {
            const auto polyline = OdDbPolyline::createObject();
            for (int index = 0; index < 3; ++index)
                polyline->addVertexAt(index, OdGePoint2d(point().x, point().y));
            return polyline;
        }
        case 2: {
            const auto polyline = OdDb2dPolyline::createObject();
            for (int index = 0; index < 3; ++index) {
                const auto vertex = OdDb2dVertex::createObject();
                vertex->setPosition(point());
                polyline->appendVertex(vertex);
            }
            return polyline;
        }
        default:
            const auto reference = OdDbBlockReference::createObject();
            reference->setBlockTableRecord(anyRecord(OdDb::Table::Block, drawing));
            reference->appendAttribute(OdDbAttribute::createObject());
            return reference;
        }
    }

    // The library lasts through the whole test, so a block imported again under the same name has
    // gained a line, and the clone either replaces the drawing's block or leaves it.
    void importBlock()
    {
        const OdDbObjectId block = anyRecord(OdDb::Table::Block, m_library);
        write(m_library.addLine({0, 0}, {1, 1}, block))->setLayer(anyRecord(OdDb::Table::Layer, m_library));
        OdDbIdMapping mapping;
        m_library->wblockCloneObjects({block}, drawing->getBlockTableId(), mapping,
                                      below(2) ? OdDb::kDrcReplace : OdDb::kDrcIgnore);
    }

    void changeGroup()
    {
        const auto groups = write<OdDbDictionary>(drawing->getGroupDictionaryId());
        const OdString key = name();
        if (!groups->has(key) || below(5) == 0)
            groups->setAt(key, OdDbGroup::createObject());
        const OdDbGroupPtr group = groups->getAt(key, OdDb::kForWrite);
        // Both picks may be the same entity, and the one removed next need not be in the group.
        group->append({anyEntity(), anyEntity()});
        group->remove(anyEntity());
        groups->setName(key, name());
    }

    void editAndRestore()
    {
        const OdDbEntityPtr entity = write(anyEntity());
        const OdRxObjectPtr backup = entity->clone();
        entity->setColorIndex(1 + below(255));
        entity->copyFrom(backup);
    }

    void inTransaction()
    {
        const auto before = drawing.snapshot();
        OdDbTransaction transaction(drawing.database());
        // Runs one to four edits. One of the 15 kinds of edit is a transaction again, so these
        // nest, but with 2.5 edits on average the nesting soon ends.
        for (int count = below(4); count >= 0; --count)
            edit();
        if (below(2))
            return transaction.commit();
        transaction.abort();
        EXPECT_EQ(drawing.snapshot(), before);
    }

    void edit()
    {
        const std::function<void()> edits[] = {
            [&] { drawing.add(newEntity()); },
            [&] { write(anyEntity())->transformBy(OdGeMatrix3d::rotation(below(6), OdGeVector3d::kZAxis, point())); },
            [&] { write(anyEntity())->setLayer(anyRecord(OdDb::Table::Layer, drawing)); },
            [&] { write(anyEntity())->setXData(xData(qPrintable(name()), below(100))); },
            [&] { attachNote(write(anyEntity()), below(100)); },
            [&] { write(anyEntity())->erase(); },
            [&] { write(anyEntity())->handOverTo(newEntity(), below(2), below(2)); },
            [&] {
                OdDbIdMapping mapping;
                drawing->deepCloneObjects({anyEntity(), anyEntity()}, drawing->getModelSpaceId(), mapping);
            },
            [&] {
                write<OdDbLayerTableRecord>(anyRecord(OdDb::Table::Layer, drawing))
                    ->setName("R" + QString::number(m_random()));
            },
            [&] { drawing->set(OdVar::LTSCALE, 1 + below(9)); },
            [&] { drawing->startUndoRecord(); },
            [&] { importBlock(); },
            [&] { changeGroup(); },
            [&] { editAndRestore(); },
            [&] { inTransaction(); },
        };
        // The choice goes by position, so adding or moving an entry changes what each seed does.
        edits[below(std::size(edits))]();
    }

    // Looks each layer up by its current name, to catch a name lookup that did not follow a rename
    // through undo or redo.
    void expectLayersAreFoundByName() const
    {
        for (const OdDbObjectId id : drawing->allObjectIds()) {
            if (const auto layer = id.openAs<OdDbLayerTableRecord>()) {
                EXPECT_EQ(drawing->findRecord(OdDb::Table::Layer, layer->getName()), id);
            }
        }
    }

private:
    std::mt19937 m_random{static_cast<unsigned>(GetParam())};
    TestDrawing m_library;
};

TEST_P(RandomEditing, IsUndoneAndRedoneThroughEveryStateItWasIn)
{
    history.markSaved();
    // Holds the starting state and one more for each undo step, so it is always one longer than
    // the list of steps.
    std::vector<DrawingSnapshot> states{drawing.snapshot()};
    for (int command = 0; command < 40; ++command) {
        // Now and then the drafter goes back and carries on from there.
        if (below(6) == 0 && drawing->hasUndo()) {
            drawing->undo();
            // Drops the state just left; what the undo restored must equal the one before it.
            states.pop_back();
            ASSERT_EQ(drawing.snapshot(), states.back());
        }
        {
            // Joins one to five edits into a single step, even when one of them starts an undo
            // record.
            const OdDbUndoHistory::Block block(history);
            for (int count = below(5); count >= 0; --count)
                edit();
        }
        // True only if the command added a step: with 3 states there were 2 steps, and a third
        // makes the numbers equal. A command without effect adds no state.
        if (history.undoNames().size() == std::ssize(states))
            states.push_back(drawing.snapshot());
    }

    ASSERT_GT(states.size(), 20u);
    ASSERT_NE(states.front(), states.back());

    // The second pass undoes what redo has restored, not the original edits.
    for (int pass = 0; pass < 2; ++pass) {
        // Begins one before the last, since the drawing is already in the last state.
        for (auto state = states.rbegin() + 1; state != states.rend(); ++state) {
            drawing->undo();
            ASSERT_EQ(drawing.snapshot(), *state);
            expectLayersAreFoundByName();
        }
        EXPECT_FALSE(drawing->hasUndo());
        EXPECT_FALSE(history.isModified());

        for (auto state = states.begin() + 1; state != states.end(); ++state) {
            drawing->redo();
            ASSERT_EQ(drawing.snapshot(), *state);
            expectLayersAreFoundByName();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditing, testing::Range(0, 8));

} // namespace
