/*
 * Checks the tree of CLuPnGSheetItem nodes: the kind and check state a node gets from its type,
 * and how nodes move between parents. Nodes are built on the heap under a parent, or with none and
 * then handed to insertChild, and the tests read the order back through dataOf. Deleting a parent
 * deletes its children, so tests delete no child themselves, and a root on the stack takes its
 * tree with it.
 */
#include "files/LuPnGSheetItem.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

std::vector<QString> dataOf(CLuPnGSheetItem& node)
{
    std::vector<QString> texts;
    for (const CLuPnGSheetItem* child : node.getChildren())
        texts.push_back(child->data());
    return texts;
}

TEST(PackAndGoTree, KindsAndCheckStates)
{
    const struct {
        EPnGSheetTtemType type;
        int kind;
        bool checked;
    } cases[] = {
        {ePnGNone, 0, false}, {ePnGSheet, 4, false}, {ePnGLayout, 16, true}, {EPnGSheetTtemType(5), ePnGMixed, false}};
    // The last row casts 5 to the enum to get the mixed kind from a number outside the named
    // types.
    for (const auto& [type, kind, checked] : cases) {
        CLuPnGSheetItem node("a", type, nullptr, "source", "Layout1");
        EXPECT_EQ(node.itemType(), kind) << type;
        EXPECT_EQ(node.isChecked(), checked) << type;
        // Two toggles must lead back to the starting state, whichever that was.
        node.toggle();
        node.toggle();
        EXPECT_EQ(node.isChecked(), checked);
    }
}

TEST(PackAndGoTree, ChildrenGoWhereTheyAreInsertedAndLeaveTheirOldParent)
{
    CLuPnGSheetItem root("root", ePnGSheetSet, nullptr, {}, {});
    CLuPnGSheetItem* a = new CLuPnGSheetItem("a", ePnGSheet, &root, {}, {});
    new CLuPnGSheetItem("b", ePnGSheet, &root, {}, {});
    EXPECT_EQ(root.itemIndexInParent(), -1);
    EXPECT_EQ(a->itemIndexInParent(), 0);

    EXPECT_EQ(root.insertChild(new CLuPnGSheetItem("first", ePnGSheet, nullptr, {}, {}), 0), 0);
    // Only three children stand at this point, so index 7 appends, yet the call returns the 7 it
    // was given.
    EXPECT_EQ(root.insertChild(new CLuPnGSheetItem("seventh", ePnGSheet, nullptr, {}, {}), 7), 7);
    // An index of -1 appends as well and is returned as -1, the same value a refused insertion
    // gives.
    EXPECT_EQ(root.insertChild(new CLuPnGSheetItem("last", ePnGSheet, nullptr, {}, {}), -1), -1);
    EXPECT_THAT(dataOf(root), ElementsAre("first", "a", "b", "seventh", "last"));

    CLuPnGSheetItem* other = root.getChildren().back();
    other->insertChild(a, 0);
    EXPECT_EQ(root.childrenCount(), 4);
    EXPECT_EQ(a->parent(), other);
    EXPECT_EQ(a->itemIndexInParent(), 0);

    // A child inserted again moves, and stands once.
    root.insertChild(root.getChildren().front(), -1);
    EXPECT_THAT(dataOf(root), ElementsAre("b", "seventh", "last", "first"));
}

TEST(PackAndGoTree, ANodeCannotBecomeItsOwnDescendant)
{
    CLuPnGSheetItem root("root", ePnGSheetSet, nullptr, {}, {});
    auto* sheet = new CLuPnGSheetItem("sheet", ePnGSheet, &root, {}, {});
    auto* layout = new CLuPnGSheetItem("layout", ePnGLayout, sheet, {}, {});
    // A refused insertion must leave both sides as they were, which the parent and the counts
    // below confirm.
    EXPECT_EQ(layout->insertChild(&root, 0), -1);
    EXPECT_EQ(layout->insertChild(layout, 0), -1);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(layout->childrenCount(), 0);
    EXPECT_EQ(sheet->childrenCount(), 1);
}

// The sanitizers' run finds a node freed twice or never.
TEST(PackAndGoTree, DeletingTheRootAfterMovesFreesTheWholeTree)
{
    auto* root = new CLuPnGSheetItem("root", ePnGSheetSet, nullptr, {}, {});
    auto* sheet = new CLuPnGSheetItem("sheet", ePnGSheet, root, {}, {});
    auto* other = new CLuPnGSheetItem("other", ePnGSheet, root, {}, {});
    auto* layout = new CLuPnGSheetItem("layout", ePnGLayout, sheet, {}, {});
    other->insertChild(layout, 0);
    // Here other moves below its former sibling and carries layout along.
    sheet->insertChild(other, 0);
    EXPECT_THAT(dataOf(*root), ElementsAre("sheet"));
    EXPECT_THAT(dataOf(*sheet), ElementsAre("other"));
    EXPECT_THAT(dataOf(*other), ElementsAre("layout"));
    delete root;
}

} // namespace
