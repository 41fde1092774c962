/*
 * Checks that the parameters and grips of a dynamic block survive being stored on its block table
 * record, and that storing them is what makes a reference to the block dynamic. The fixture gives
 * each test a fresh drawing with one plain block; a test writes through a record opened for
 * writing, then reads through a newly opened one. The same record also carries a separate list of
 * insertion grips, which must not disturb the graph.
 */
#include "kernel/editing/LuDynamicBlockGrips.h"
#include "kernel/editing/LuModuleDynBlocks.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "support/sdk/TestDrawing.h"

#include <gtest/gtest.h>

namespace {

using Graph = CLuModuleDynBlocks::Graph;
using ParameterKind = CLuModuleDynBlocks::ParameterKind;
using GripKind = CLuModuleDynBlocks::GripKind;

class DynamicBlockParameters : public testing::Test {
protected:
    DynamicBlockParameters()
    {
        blockId = drawing.addBlock("DOOR");
        drawing.addLine({0, 0}, {10, 0}, blockId);
    }

    OdSmartPtr<OdDbBlockTableRecord> block(OdDb::OpenMode mode = OdDb::kForRead) const
    {
        return blockId.openAs<OdDbBlockTableRecord>(mode);
    }

    static Graph doorGraph()
    {
        Graph graph;
        // The fourth value is the tied point: the linear parameter has none, the constraint is
        // tied at (0, 2, 0).
        graph.parameters = {{ParameterKind::kLinear, {0, 0, 0}, {10, 0, 0}, std::nullopt},
                            {ParameterKind::kConstraint, {0, 0, 0}, {0, 5, 0}, OdGePoint3d(0, 2, 0)}};
        // The last value of a grip is an index into the parameters above, so their order matters:
        // 0 is the linear one, 1 the constraint, and the rotation grip belongs to none.
        graph.grips = {{GripKind::kLinear, {10, 0, 0}, 0u},
                       {GripKind::kOther, {0, 5, 0}, 1u},
                       {GripKind::kRotation, {3, 3, 0}, std::nullopt}};
        return graph;
    }

    TestDrawing drawing;
    OdDbObjectId blockId;
};

TEST_F(DynamicBlockParameters, ABlockWithoutParametersHasNoGraph)
{
    EXPECT_FALSE(CLuModuleDynBlocks::ReadGraph(*block()).has_value());

    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    drawing.add(reference);
    EXPECT_FALSE(CLuModuleDynBlocks::IsDynamicBlock(*reference));
}

TEST_F(DynamicBlockParameters, ReadsBackWhatWasWrittenAndMakesTheReferenceDynamic)
{
    // The pointer opened for writing is a temporary, released at the end of this statement, before
    // the record is opened again for reading.
    CLuModuleDynBlocks::WriteGraph(*block(OdDb::kForWrite), doorGraph());

    EXPECT_EQ(CLuModuleDynBlocks::ReadGraph(*block()), doorGraph());
    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    drawing.add(reference);
    EXPECT_TRUE(CLuModuleDynBlocks::IsDynamicBlock(*reference));
}

TEST_F(DynamicBlockParameters, InsertionGripsAndParametersKeepEachOther)
{
    const std::vector<CLuDynamicBlockGrips::Grip> insertion = {{{10, 0, 0}, 2, true, true},
                                                               {{0, 5, 0}, 1, false, true}};
    CLuDynamicBlockGrips::Write(*block(OdDb::kForWrite), insertion);
    CLuModuleDynBlocks::WriteGraph(*block(OdDb::kForWrite), doorGraph());
    EXPECT_EQ(CLuDynamicBlockGrips::Read(*block()), insertion);

    // Now the other way round: rewriting the insertion grips replaces the old list, two becoming
    // one, and leaves the graph alone.
    CLuDynamicBlockGrips::Write(*block(OdDb::kForWrite), {insertion.front()});
    EXPECT_EQ(CLuModuleDynBlocks::ReadGraph(*block()), doorGraph());
    EXPECT_EQ(CLuDynamicBlockGrips::Read(*block())->size(), 1u);
}

TEST_F(DynamicBlockParameters, AGripTellsItsParameterOnlyWhenTheGraphHasIt)
{
    Graph graph = doorGraph();
    // Index 7 points past the two parameters, yet the grip is still written and read back as the
    // fourth one.
    graph.grips.push_back({GripKind::kXY, {1, 1, 0}, 7u});
    CLuModuleDynBlocks::WriteGraph(*block(OdDb::kForWrite), graph);

    // Kept in a local because parameterOf returns a pointer into the graph's own parameters, which
    // the address comparison below relies on.
    const Graph read = *CLuModuleDynBlocks::ReadGraph(*block());
    EXPECT_EQ(read.parameterOf(read.grips[0]), &read.parameters[0]);
    EXPECT_EQ(read.parameterOf(read.grips[1])->tiedPoint, OdGePoint3d(0, 2, 0));
    EXPECT_EQ(read.parameterOf(read.grips[2]), nullptr);
    EXPECT_EQ(read.parameterOf(read.grips[3]), nullptr);
}

} // namespace
