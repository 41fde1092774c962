/*
 * Checks the preview widgets by rendering them to images and measuring where pixels of a given
 * kind lie. The Preview fixture shows a widget of 200 by 100 and keeps a small sample drawing in a
 * database of its own, which tests pass on directly or save to a temporary folder and load as a
 * file. Further tests go through the file dialog, with its preview, name completion and default
 * extension. The item preview tests use SlowItem, which lets them decide when a picture arrives
 * and so try late and outdated answers.
 */
#include "kernel/documents/LuDatabase.h"
#include "kernel/editing/LuCustBlockUtils.h"
#include "kernel/editing/LuDynamicBlockGrips.h"
#include "kernel/files/LuLocalFileItem.h"
#include "kernel/views/LuDisplayColors.h"
#include "kernel/views/LuRasterImage.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "support/workbench/WorkbenchTest.h"
#include "widgets/previews/LuItemPreviewWidget.h"
#include "widgets/previews/LuItemPreviewWidgetFactory.h"
#include "widgets/previews/LuPreviewWidget.h"
#include "workbench/window/FileDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

namespace {

QImage filled(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Unites one-pixel rectangles, starting from a null QRect that adds nothing to the union. Hits at
// (2, 3) and (5, 3) give QRect(2, 3, 4, 1); no hit gives an empty rectangle, which the tests read
// as nothing drawn.
template <class Predicate>
QRect boundsWhere(const QImage& image, Predicate holds)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (holds(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Counts every pixel that differs from the background, so corner marks widen the result just as
// the drawing's own lines do.
QRect inkOf(const QImage& image)
{
    return boundsWhere(image, [](QColor pixel) { return pixel != GetLuDisplayColors()->GetModelBackgroundColor(); });
}

class Preview : public WorkbenchTest {
protected:
    Preview()
    {
        widget.resize(200, 100);
        widget.show();
        // The extents are square and away from the origin, so a fitted preview has to be both
        // moved and scaled.
        sample.withLines({{{100, 100}, {110, 110}}});
    }

    QImage picture() { return widget.grab().toImage(); }

    QString savedSample() const
    {
        sampleDatabase->SaveFile(folder.filePath("sample.dxf"));
        return folder.filePath("sample.dxf");
    }

    CLuPreviewWidget widget;
    CLuDatabasePtr sampleDatabase = CLuDatabase::Create();
    // Built from sampleDatabase, so it has to stay declared after it: members are initialised in
    // the order of declaration.
    TestDrawing sample{sampleDatabase};
    QTemporaryDir folder;
};

TEST_F(Preview, CentresARasterAndKeepsItThroughAResizeIfAsked)
{
    const auto red = [&] { return boundsWhere(picture(), [](QColor pixel) { return pixel == Qt::red; }); };
    const auto raster = CLuRasterImage::createObject();
    raster->SetImage(filled(100, 100, Qt::red));
    ASSERT_TRUE(widget.LoadPreview(raster, false));
    // Centred at its own size: (200 - 100) / 2 = 50 on the left. After the resize the same margin
    // is at the top, without a second load.
    EXPECT_EQ(red(), QRect(50, 0, 100, 100));
    widget.resize(100, 200);
    EXPECT_EQ(red(), QRect(0, 50, 100, 100));

    EXPECT_FALSE(widget.CreatePreview(nullptr, true, true, true));
    EXPECT_EQ(picture().pixelColor(50, 100), QColor(Qt::black));

    // A failed load leaves nothing of the drawing shown before.
    ASSERT_TRUE(widget.CreatePreview(sampleDatabase, true, true, true));
    EXPECT_FALSE(widget.LoadPreview(CLuRasterImage::createObject(), true));
    EXPECT_TRUE(boundsWhere(picture(), [](QColor pixel) { return pixel != Qt::black; }).isEmpty());
}

TEST_F(Preview, FitsADrawingWithAMarginAtEverySize)
{
    ASSERT_TRUE(widget.CreatePreview(sampleDatabase, true, true, true));
    for (const QSize size : {QSize(200, 100), QSize(240, 480)}) {
        widget.resize(size);
        const QRect ink = inkOf(picture());
        // The sample is square, so the shorter side of the widget decides: 100 / 1.2 is about 83
        // at first, and 240 / 1.2 = 200 after the resize. The tolerance absorbs line width and
        // rounding.
        EXPECT_NEAR(ink.width(), std::min(size.width(), size.height()) / 1.2, 3);
        EXPECT_LE((ink.center() - widget.rect().center()).manhattanLength(), 3);
    }
}

TEST_F(Preview, AWideDrawingFillsAWideWidget)
{
    sample.withLines({{{100, 100}, {300, 100}}});
    widget.resize(360, 60);
    ASSERT_TRUE(widget.CreatePreview(sampleDatabase, true, true, true));
    // Here the width decides: 200 units over 300 pixels make 1.5 pixels a unit, so the 10 units of
    // height that the fixture's diagonal may add need only 15 of the 60 pixels.
    EXPECT_NEAR(inkOf(picture()).width(), 360 / 1.2, 3);
}

TEST_F(Preview, FitsADrawingThatHasNoHeightOrNoWidth)
{
    widget.resize(120, 120);
    for (const OdGePoint3d end : {OdGePoint3d(50, 0, 0), OdGePoint3d(0, 50, 0)}) {
        const CLuDatabasePtr flat = CLuDatabase::Create();
        TestDrawing{flat}.withLines({{{0, 0}, {end.x, end.y}}});
        ASSERT_TRUE(widget.CreatePreview(flat, true, true, true));
        const QRect ink = inkOf(picture());
        // One extent is zero, so the scale has to come from the other alone. An exact fit is 120 /
        // 1.2 = 100 pixels; the limits ask for more than half the widget and no overflow of the
        // margin.
        EXPECT_THAT(std::max(ink.width(), ink.height()), testing::AllOf(testing::Gt(60), testing::Lt(104)));
        EXPECT_LE((ink.center() - widget.rect().center()).manhattanLength(), 3);
    }
}

TEST_F(Preview, MarksADrawingThatIsAnnotativeAsAWhole)
{
    for (const bool annotative : {true, false}) {
        sampleDatabase->set(OdVar::ANNOTATIVEDWG, annotative);
        ASSERT_TRUE(widget.CreatePreview(sampleDatabase, true, true, true));
        // The fitted sample begins near x (200 - 83) / 2, about 58, so ink left of 5 can only be
        // the mark. The second turn shows that the mark goes away again in the same widget.
        EXPECT_EQ(inkOf(picture()).left() < 5, annotative);
    }
}

TEST_F(Preview, KeepsThinLinesOfAPictureThatItShrinks)
{
    QImage image = filled(300, 150, Qt::black);
    for (int y = 0; y < image.height(); ++y)
        image.setPixelColor(151, y, Qt::white);
    const auto raster = CLuRasterImage::createObject();
    raster->SetImage(image);
    ASSERT_TRUE(widget.LoadPreview(raster, false));
    // Shrinking 300 columns to about 100 keeps roughly one in three, so plain sampling could skip
    // the single white column at some widths. Ten neighbouring widths shift the sampling positions
    // to bring that out.
    for (int width = 100; width < 110; ++width) {
        widget.resize(width, width);
        const QImage row = picture().copy(0, width / 2, width, 1);
        EXPECT_FALSE(boundsWhere(row, [](QColor pixel) { return pixel != Qt::black; }).isEmpty()) << width;
    }
}

TEST_F(Preview, DrawsBlocksAndTransientsAndMarksTheCorners)
{
    const OdDbObjectId block = drawing.addBlock("Post");
    drawing.addLine({0, 0}, {0, 10}, block);
    const auto show = [&] {
        EXPECT_TRUE(widget.CreatePreviewForDrawable(database(), block.openObject().get(), nullptr));
        return inkOf(picture());
    };
    // A block fills the widget more tightly than a whole drawing, which would take only 100 / 1.2,
    // about 83 pixels.
    EXPECT_GT(show().height(), 90);
    EXPECT_LT(show().width(), 4);

    {
        // The scope ends the write access before show opens the same block again.
        const OdDbObjectPtr record = block.safeOpenObject(OdDb::kForWrite);
        record->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(record, true);
    }
    // The vertical line sits in the middle, near x 100. Ink left of 5 is therefore the annotative
    // mark, and a right edge below 110 shows that the other corner is still empty.
    EXPECT_LT(show().left(), 5);
    EXPECT_LT(show().right(), 110);
    widget.ForceDrawCustomSymbol(true);
    EXPECT_GT(show().right(), 190);

    const auto line = OdDbLine::createObject();
    line->setEndPoint({10, 0, 0});
    // A second widget keeps the symbol forced above out of the measured width.
    CLuPreviewWidget other;
    other.resize(200, 100);
    other.CreatePreviewForDrawable(database(), line.get(), nullptr);
    EXPECT_GT(inkOf(other.grab().toImage()).width(), 180);
}

TEST_F(Preview, MarksABlockWithParameters)
{
    const OdDbObjectId block = drawing.addBlock("Valve");
    drawing.addLine({0, 0}, {0, 10}, block);
    const auto marked = [&] {
        EXPECT_TRUE(widget.CreatePreviewForDrawable(database(), block.openObject().get(), nullptr));
        return inkOf(picture()).right() > 190;
    };
    EXPECT_FALSE(marked());

    CLuDynamicBlockGrips::Write(*block.openAs<OdDbBlockTableRecord>(OdDb::kForWrite), {{{0, 5, 0}}});
    EXPECT_TRUE(marked());
}

/// A host whose block tools made the blocks given.
class HostBlocks : public CLuCustBlockUtils {
public:
    // Registers itself for as long as it lives, and the destructor clears the registration whoever
    // made it, so only one instance should exist at a time.
    explicit HostBlocks(OdDbObjectIdArray made) : m_made(std::move(made)) { Install(this); }
    ~HostBlocks() override { Install(nullptr); }

    // The one answer that matters to these tests; the visibility state methods report that there
    // are none.
    bool IsCustomBlockDefinition(OdDbObjectId block, int) const override { return m_made.contains(block); }
    unsigned GetVisibilityStateCount(OdDbObjectId) const override { return 0; }
    CLuString GetVisibilityStateName(OdDbObjectId, unsigned) const override { return {}; }
    unsigned GetCurrentVisibilityState(OdDbObjectId) const override { return 0; }
    void SetCurrentVisibilityState(OdDbObjectId, unsigned) override {}

private:
    OdDbObjectIdArray m_made;
};

/// The orange mark in the bottom right corner: "*" for a block with parameters, "CB" for one of the host's blocks.
QString cornerMark(const QImage& picture)
{
    // Searches the whole picture by colour range, so the drawing itself must not contain orange.
    // (255, 128, 0) counts, while pure red fails on green and yellow exceeds its upper limit.
    const QRect mark = boundsWhere(picture, [](QColor pixel) {
        return pixel.red() > 200 && pixel.green() > 60 && pixel.green() < 190 && pixel.blue() < 80;
    });
    // The marks are told apart by width alone: 10 pixels read as the asterisk, 24 as the two
    // letters.
    constexpr int kWidestAsterisk = 16;
    return mark.isEmpty() ? "" : mark.width() > kWidestAsterisk ? "CB" : "*";
}

TEST_F(Preview, MarksTheHostsOwnBlocksUnlessTheyHaveParameters)
{
    const OdDbObjectId valve = drawing.addBlock("Valve");
    const OdDbObjectId post = drawing.addBlock("Post");
    for (const OdDbObjectId block : {valve, post})
        drawing.addLine({0, 0}, {0, 10}, block);
    const auto mark = [&](OdDbObjectId block) {
        EXPECT_TRUE(widget.CreatePreviewForDrawable(database(), block.openObject().get(), nullptr));
        return cornerMark(picture());
    };
    EXPECT_EQ(mark(valve), "");

    const HostBlocks host({valve});
    EXPECT_EQ(mark(valve), "CB");
    EXPECT_EQ(mark(post), "");
    CLuDynamicBlockGrips::Write(*valve.openAs<OdDbBlockTableRecord>(OdDb::kForWrite), {{{0, 5, 0}}});
    // Parameters take precedence over the host's claim, and forcing the symbol does not change
    // that. A block with neither gets the host's letters once the symbol is forced.
    EXPECT_EQ(mark(valve), "*");
    widget.ForceDrawCustomSymbol(true);
    EXPECT_EQ(mark(valve), "*");
    EXPECT_EQ(mark(post), "CB");
}

TEST_F(Preview, ShowsAFileAndIsEmptyAfterOneThatIsNoDrawing)
{
    ASSERT_TRUE(widget.LoadPreview(savedSample()));
    // Cutting 40 pixels off each side keeps marks in the corners out of the measurement; the
    // sample, about 83 pixels wide, still fits in the remaining 120.
    EXPECT_GT(inkOf(picture().copy(40, 0, 120, 100)).width(), 80);

    QFile text(folder.filePath("notes.dxf"));
    text.open(QIODevice::WriteOnly);
    text.write("no drawing");
    text.close();
    EXPECT_FALSE(widget.LoadPreview(text.fileName()));
    EXPECT_EQ(picture().pixelColor(100, 50), QColor(Qt::black));
}

TEST_F(Preview, TheOpenDialogShowsTheFileThatIsClicked)
{
    savedSample();
    // Stands before the dialog so that it exists when the dialog is built and is destroyed after
    // it.
    const CLuItemPreviewWidgetFactory factory;
    workbench::FileDialog dialog(nullptr, "Open", folder.path(), "Drawings (*.dxf)", false);
    dialog.setViewMode(QFileDialog::List);
    dialog.show();
    const auto* list = dialog.findChild<QListView*>("listView");
    // The file list is filled in the background, so the row has to appear before it can be
    // clicked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == 1; }));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0, list->rootIndex())).center());

    const auto picture = [&] {
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            // Picks the preview out of all the labels in the dialog. Until it holds a picture, the
            // lambda gives a null image, which the wait below polls for.
            if (dynamic_cast<const CLuItemPreviewWidget*>(label))
                return label->pixmap(Qt::ReturnByValue).toImage();
        }
        return QImage();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picture().isNull(); }));
    EXPECT_FALSE(inkOf(picture()).isEmpty());
}

TEST_F(Preview, TheNamesOfferedForATypedOneGoWithTheOpenDialog)
{
    // Both names begin with the letters typed below, so there is something to offer. Opening for
    // writing is enough to create the files; they stay empty.
    for (const char* name : {"alpha.dxf", "alpine.dxf"}) {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
    }
    workbench::FileDialog dialog(nullptr, "Open", folder.path(), "Drawings (*.dxf)", false);
    dialog.show();
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(name && name->completer());
    const auto* list = dialog.findChild<QListView*>("listView");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == 2; }));
    name->setFocus();
    QTest::keyClicks(name, "alp");
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->completer()->popup()->isVisible(); }));

    // Whatever is typed once the dialog has gone belongs to the window under it, not to a list left open.
    dialog.hide();
    EXPECT_FALSE(name->completer()->popup()->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(Preview, ANameTypedForSavingWithoutAnExtensionTakesTheKindsOne)
{
    workbench::FileDialog dialog(nullptr, "Save", folder.path(), "Drawings (*.dxf)", true);
    dialog.selectFile("plan");
    EXPECT_EQ(dialog.selectedFiles(), QStringList{folder.filePath("plan.dxf")});
}

TEST_F(Preview, AFileDoesNotAnswerAWidgetThatHasGone)
{
    const auto item = std::make_shared<CLuLocalFileItem>(savedSample());
    CLuItemPreviewWidgetFactory().CreateInternal()->SetItem(item);
    // Runs the event loop long enough for a pending answer to arrive. The item is still held here,
    // so a preview made after all would show up in it.
    QTest::qWait(250);
    EXPECT_TRUE(item->GetPreview().isNull());
}

/// An item that answers when the test says, even after it was told not to.
struct SlowItem : LuCommonFile::IItem, std::enable_shared_from_this<SlowItem> {
    Type GetType() const override { return type; }
    QImage GetPreview() const override { return picture; }
    // Only remembers who asked and reports success for a non-null asker; no picture comes until
    // the test calls answer. Cancelling keeps the asker, so an answer can still reach it
    // afterwards.
    bool RequestPreview(LuCommonFile::IItemReactor* asker) override { return (reactor = asker); }
    void CancelPreview(LuCommonFile::IItemReactor*) override { cancelled = true; }

    // Needs an earlier RequestPreview, as reactor is null until then, and an item owned by a
    // shared_ptr for shared_from_this. The picture is stored before the call, so the receiver can
    // fetch it from within OnPreview.
    void answer(int width, int height)
    {
        picture = filled(width, height, Qt::red);
        reactor->OnPreview(shared_from_this());
    }

    Type type = kFile;
    QImage picture;
    LuCommonFile::IItemReactor* reactor = nullptr;
    bool cancelled = false;
};

TEST(ItemPreview, WaitsForThePictureOfTheCurrentItemOnlyAndReducesIt)
{
    CLuItemPreviewWidget widget;
    const auto earlier = std::make_shared<SlowItem>();
    const auto current = std::make_shared<SlowItem>();
    widget.SetItem(earlier);
    widget.SetItem(current);
    EXPECT_TRUE(earlier->cancelled);
    EXPECT_EQ(widget.sizeHint(), QSize(200, 200));
    EXPECT_EQ(widget.findChildren<QWidget*>().size(), 1);

    current->answer(1024, 512);
    // An answer from the replaced item has to leave the size of the current picture alone.
    earlier->answer(50, 50);
    // The longer side is reduced to 256 in proportion: 1024 by 512 is divided by 4. Below, 299 *
    // 256 / 300 is about 255.1 and gives 255, and 200 by 100 is not enlarged.
    EXPECT_EQ(widget.sizeHint(), QSize(256, 128));
    EXPECT_TRUE(widget.findChildren<QWidget*>().isEmpty());
    current->answer(300, 299);
    EXPECT_EQ(widget.sizeHint(), QSize(256, 255));
    current->answer(200, 100);
    EXPECT_EQ(widget.sizeHint(), QSize(200, 100));
}

TEST(ItemPreview, SaysWhenThereIsNoPictureAndStillTakesALateOne)
{
    CLuItemPreviewWidget widget;
    EXPECT_TRUE(widget.SetPlaceholderText("Choose"));
    EXPECT_EQ(widget.text(), "Choose");

    const auto item = std::make_shared<SlowItem>();
    item->type = SlowItem::kFolder;
    EXPECT_TRUE(widget.SetItem(item));
    EXPECT_EQ(widget.text(), "No preview available");

    // Nothing is said while the picture is awaited.
    item->type = SlowItem::kFile;
    EXPECT_TRUE(widget.SetItem(item));
    EXPECT_EQ(widget.text(), " ");
    auto* timeout = widget.findChild<QTimer*>();
    EXPECT_EQ(timeout->interval(), 15000);
    // Changing the interval of a running timer restarts it, so it fires on the next pass of the
    // event loop instead of after 15 seconds.
    timeout->setInterval(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget.text() == "No preview available"; }));
    item->answer(20, 10);
    EXPECT_EQ(widget.sizeHint(), QSize(20, 10));
}

} // namespace
