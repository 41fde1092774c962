/*
 * Checks the item model that shows a sheet set as a tree, and the items such a tree is made of. A
 * hand-made builder installs itself as the sheet-set interface, the model asks it for a pair of
 * trees while it is constructed, and the tests compare the model's answers with raw pointers into
 * those same trees. The builder and its trees must therefore be in place before the model. The
 * later tests use items without a model, or models that got no complete pair of trees.
 */
#include "fields/LuFieldSheetSetModel.h"
#include "kernel/fields/LuSheetSetInterface.h"

#include <QDir>

#include <gmock/gmock.h>

namespace {

using Item = CLuFieldSheetSetTreeItem;
using Model = CLuFieldSheetSetModel;
using testing::ElementsAre;

// The item comes from a plain new and nothing here deletes it, so it has to be handed to a parent
// or to a model. The property, path and last two texts are the same for each item, which lets a
// test check them on whichever item it likes.
Item* item(const char* title, Item::TreeItemType type, const char* id)
{
    return new Item(title, type, id, QIcon(), {{"Client", "Port"}}, "/sets/plan.dxf", "Ground", "Stair");
}

// Position -1 appends, so the children end up in the order they are written. Returning the parent
// lets calls nest, which is how a whole tree is built in one expression.
Item* with(Item* parent, std::initializer_list<Item*> children)
{
    for (Item* child : children)
        parent->insertChild(child, -1);
    return parent;
}

// Lists the direct children and does not descend, so a test sees the order of one level.
QStringList titlesBelow(Item& parent)
{
    QStringList titles;
    for (int index = 0; index < parent.childrenCount(); ++index)
        titles.append(parent.childAt(index)->getTitleName());
    return titles;
}

/// Hands out the trees that a test made, as a host's sheet-set manager would build them from a file.
class HandBuiltSheetSets : public CLuSheetSetInterface {
public:
    // Being constructed is what makes this object the current interface, so a model made earlier
    // finds none. The destructor clears it again, or the next test would reach a dead object.
    HandBuiltSheetSets() { Install(this); }
    ~HandBuiltSheetSets() override { Install(nullptr); }

    std::vector<CLuString> GetOpenedSheetSetPaths() const override { return {}; }
    Properties GetCustomProperties(OdDbDatabase*, bool) const override { return {}; }
    // The name is set even when the trees are null, which lets a test tell a failed build from one
    // that was never asked for. The returned pair holds the same pointers as the member, so the
    // test can still reach the items after the model has taken them.
    Trees buildNavigationTrees(const CLuString& path, CLuString& name, OdDbDatabase*) override
    {
        askedFor = path;
        name = "Harbour";
        return trees;
    }

    /// What the next build returns: the caller takes it over.
    Trees trees{nullptr, nullptr};
    CLuString askedFor;
};

// A subset with two sheets and a sheet beside it; a view group with a view in the other tree.
CLuSheetSetInterface::Trees harbour()
{
    return {with(item("Harbour", Item::eTreeItemSheetSet, "set"),
                 {with(item("Architecture", Item::eTreeItemSubset, "arch"),
                       {item("A-101", Item::eTreeItemSheet, "s-101"), item("A-102", Item::eTreeItemSheet, "s-102")}),
                  item("G-900", Item::eTreeItemSheet, "s-900")}),
            with(item("Harbour", Item::eTreeItemSheetSet, "set-views"),
                 {with(item("Details", Item::eTreeItemViewGroup, "details"),
                       {item("Stair", Item::eTreeItemSheetView, "v-1")})})};
}

// The order of the members matters: they are initialised from top to bottom, so the interface is
// installed first, then the trees are filled in, then the model builds from them, and last the
// references are bound. They are destroyed in reverse, so the model goes before the interface.
class SheetSetModel : public testing::Test {
protected:
    HandBuiltSheetSets sheetSets;
    // This member exists for its side effect: its initialiser fills the builder's trees before the
    // next member, the model, asks for them.
    const CLuSheetSetInterface::Trees built = sheetSets.trees = harbour();
    Model model{"/sets/Harbour.dst", nullptr};
    Item& sheetSet = *sheetSets.trees.first;
    Item& subset = *sheetSet.childAt(0);
    // Row 1 of the subset is A-102 with the identifier s-102; the expectations below rely on that
    // row and identifier.
    Item& sheet = *subset.childAt(1);
    Item& view = *sheetSets.trees.second->childAt(0)->childAt(0);
};

TEST_F(SheetSetModel, ShowsTheSheetsTreeUntilTheViewsTreeIsAskedFor)
{
    ASSERT_TRUE(model.isTreeModelValid());
    EXPECT_EQ(sheetSets.askedFor, "/sets/Harbour.dst");
    EXPECT_EQ(model.getSheetSetName(), "Harbour");
    // The one row at the top is the sheet-set item itself. Its two children, the subset and G-900,
    // appear one level further down, as the count below it shows.
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 1);
    const QModelIndex top = model.index(0, 0);
    EXPECT_EQ(model.getSheetSetNode(), &sheetSet);
    EXPECT_EQ(model.rowCount(top), 2);
    EXPECT_EQ(model.index(0, 0, top).data().toString(), "Architecture");

    int relaid = 0;
    // Counting the signal tells a real change of tree from a call that leaves the shown tree in
    // place.
    QObject::connect(&model, &QAbstractItemModel::layoutChanged, [&relaid] { ++relaid; });
    model.setRootNode(Model::eTreeTypeSheets);
    EXPECT_EQ(relaid, 0) << "the sheets tree is shown already";
    model.setRootNode(Model::eTreeTypeViews);
    EXPECT_EQ(relaid, 1);
    EXPECT_EQ(model.getSheetSetNode()->getObjectGid(), "set-views");
    EXPECT_EQ(model.rowCount(), 1);
    // Every other value shows the views tree as well.
    for (const Model::TreeType other : {Model::eTreeTypeViews, Model::eTreeTypeNone, static_cast<Model::TreeType>(7)})
        model.setRootNode(other);
    // The three calls in the loop ask for the views tree while it is already shown, so the count
    // stays at 1.
    EXPECT_EQ(relaid, 1);
}

TEST_F(SheetSetModel, GivesParentsTitlesAndIconsAsTheViewAsksForThem)
{
    const QModelIndex top = model.index(0, 0);
    // Reads from the inside out: row 0 below the sheet set is Architecture, and row 1 below that
    // is A-102.
    const QModelIndex inSubset = model.index(1, 0, model.index(0, 0, top));
    // The sheet set does have a parent item, the model's root, but that item is not shown, so the
    // view must get an invalid index here.
    EXPECT_FALSE(model.parent(top).isValid());
    EXPECT_FALSE(model.parent(QModelIndex()).isValid());
    EXPECT_EQ(model.parent(inSubset), model.index(0, 0, top));
    // An index carries the pointer to its item, which is how the model gets from an index back to
    // the tree.
    EXPECT_EQ(model.parent(inSubset).internalPointer(), &subset);
    EXPECT_EQ(inSubset.internalPointer(), &sheet);
    // The sheet set has rows 0 and 1 and a single column 0, so row 2 and column 1 are each one
    // past the end.
    EXPECT_FALSE(model.index(2, 0, top).isValid());
    EXPECT_FALSE(model.index(0, 1, top).isValid());

    EXPECT_EQ(model.data(inSubset, Qt::DisplayRole).toString(), "A-102");
    EXPECT_TRUE(model.data(inSubset, Qt::DecorationRole).canConvert<QIcon>());
    for (const int role : {2, -1})
        EXPECT_FALSE(model.data(inSubset, role).isValid()) << role;
    // Indexes compare equal when row, column, pointer and model agree, so the row passed in must
    // be the item's true place in its parent, here 1.
    EXPECT_EQ(model.newModelIndex(&sheet, sheet.itemIndexInParent()), inSubset);
}

TEST_F(SheetSetModel, FindsAPartOnlyInTheTreeShown)
{
    EXPECT_EQ(model.getNodeWithObjectId("s-102"), &sheet);
    EXPECT_EQ(model.getNodeWithObjectId("set"), &sheetSet) << "the sheet-set item is below the top item";
    EXPECT_EQ(model.getNodeWithObjectId("v-1"), nullptr);
    EXPECT_EQ(model.getNodeWithObjectId(""), nullptr) << "the top item, whose identifier is empty, is never compared";
    // Identifiers are compared with regard to case.
    EXPECT_EQ(model.getNodeWithObjectId("S-102"), nullptr);

    model.setRootNode(Model::eTreeTypeViews);
    EXPECT_EQ(model.getNodeWithObjectId("s-102"), nullptr);
    EXPECT_EQ(model.getNodeWithObjectId("v-1"), &view);

    // A search that has found something stops.
    Item* found = &sheet;
    // The identifier does occur in the tree shown, so the unchanged pointer proves the early stop.
    // A caller that wants a real search must start from a null pointer.
    model.findNodeWithObjectId(model.getRootNode(), &found, "v-1");
    EXPECT_EQ(found, &sheet);
}

TEST_F(SheetSetModel, KnowsTheSheetSetAboveEachPart)
{
    EXPECT_EQ(model.getRootNode()->itemIndexInParent(), -1);
    EXPECT_EQ(sheet.itemIndexInParent(), 1);
    // The walk upwards ends at the sheet-set item, which answers with itself. The root above it
    // has no such item and gives null.
    EXPECT_EQ(sheet.parentRootNode(), &sheetSet);
    EXPECT_EQ(sheetSet.parentRootNode(), &sheetSet);
    EXPECT_EQ(view.parentRootNode(), sheetSets.trees.second);
    EXPECT_EQ(model.getRootNode()->parentRootNode(), nullptr);
    EXPECT_EQ(sheet.getSheetDwgPath(), "/sets/plan.dxf");
    EXPECT_EQ(sheet.getCustomPropList().front().first, "Client");
    EXPECT_FALSE(view.isViewAssociatedToViewport());
}

TEST(SheetSetTreeItem, InsertsBeforeAPositionOrAtTheEnd)
{
    struct Row {
        int position;
        std::vector<const char*> titles;
    };
    // With two children present, -1 and 2 both append, while 0 and 1 put the new item before the
    // child at that place.
    const Row rows[] = {
        {-1, {"a", "b", "new"}}, {2, {"a", "b", "new"}}, {0, {"new", "a", "b"}}, {1, {"a", "new", "b"}}};
    for (const Row& row : rows) {
        Item parent(Item::eTreeItemSheetSet);
        with(&parent, {item("a", Item::eTreeItemSheet, "1"), item("b", Item::eTreeItemSheet, "2")});
        Item* added = item("new", Item::eTreeItemSheet, "3");
        parent.insertChild(added, row.position);
        EXPECT_THAT(titlesBelow(parent), testing::ElementsAreArray(row.titles)) << row.position;
        EXPECT_EQ(added->getParent(), &parent);
        EXPECT_EQ(parent.childAt(3), nullptr);
        // Here -1 is simply out of range and gives null, although insertChild takes it to mean the
        // end.
        EXPECT_EQ(parent.childAt(-1), nullptr);
    }
}

TEST(SheetSetTreeItem, SortsSheetsBeforeSubsetsKeepingTheOrderOfEachKind)
{
    Item sheets(Item::eTreeItemSheetSet);
    with(&sheets, {item("subset 1", Item::eTreeItemSubset, "1"), item("sheet 1", Item::eTreeItemSheet, "2"),
                   item("subset 2", Item::eTreeItemSubset, "3"), item("sheet 2", Item::eTreeItemSheet, "4"),
                   item("sheet 3", Item::eTreeItemSheet, "5")});
    // The kinds are mixed on purpose: the sheets at places 1, 3 and 4 move to 0, 1 and 2 in the
    // same order, and the subsets follow as 3 and 4.
    sheets.sortChildren();
    EXPECT_THAT(titlesBelow(sheets), ElementsAre("sheet 1", "sheet 2", "sheet 3", "subset 1", "subset 2"));

    Item views(Item::eTreeItemSheetSet);
    with(&views, {item("group", Item::eTreeItemViewGroup, "1"), item("view 1", Item::eTreeItemSheetView, "2"),
                  item("view 2", Item::eTreeItemSheetView, "3")});
    views.sortChildren();
    EXPECT_THAT(titlesBelow(views), ElementsAre("view 1", "view 2", "group"));
    EXPECT_EQ(views.childAt(2)->itemIndexInParent(), 2) << "the parent's list is the sorted one";
}

TEST(SheetSetModelWithoutTrees, IsInvalidAndStillKeepsThePathWithNativeSeparators)
{
    const CLuString path = "/sets/sub folder/Harbour.dst";
    const auto expectInvalid = [&](Model& model) {
        EXPECT_FALSE(model.isTreeModelValid());
        EXPECT_EQ(model.rowCount(), 0);
        EXPECT_EQ(model.columnCount(), 0);
        EXPECT_EQ(model.getRootNode(), nullptr);
        EXPECT_EQ(model.getSheetSetNode(), nullptr);
        EXPECT_EQ(model.getNodeWithObjectId("s-101"), nullptr);
        EXPECT_FALSE(model.index(0, 0).isValid());
        // The path survives a failed build. The expected text comes from the same Qt conversion,
        // so the check holds whichever separator the platform uses.
        EXPECT_EQ(model.getSheetSetFilePath(), QDir::toNativeSeparators(path));
    };
    {
        // This model has to be made before the builder below exists, because that builder installs
        // itself.
        Model model(path, nullptr);
        expectInvalid(model);
        EXPECT_TRUE(model.getSheetSetName().isEmpty()) << "no interface was asked";
    }

    // A builder that fails may name the set; one that returns a single tree gets it taken from it, not kept.
    HandBuiltSheetSets sheetSets;
    sheetSets.trees = {nullptr, nullptr};
    Model unread(path, nullptr);
    expectInvalid(unread);
    EXPECT_EQ(unread.getSheetSetName(), "Harbour");
    sheetSets.trees = {item("Harbour", Item::eTreeItemSheetSet, "set"), nullptr};
    Model half(path, nullptr);
    expectInvalid(half);
}

} // namespace
