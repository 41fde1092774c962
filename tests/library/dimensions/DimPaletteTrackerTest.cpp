#include "dimensionpalette/LuDimPaleteManager.h"
#include "dimensionpalette/LuDimPalletTracker.h"
#include "dimensionpalette/LuDimWidgetIcon.h"
#include "dimensionpalette/LuQtWidgetDimPallet.h"
#include "dimensions/palette/LuDimDataController.h"
#include "dimensions/palette/LuDimFavoriteManager.h"
#include "kernel/commands/LuCommand.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/commands/OdEdCommand.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/DrawingSnapshot.h"

#include <QPainter>
#include <QTextEdit>
#include <QTimer>

namespace {

using namespace testing;
using Ids = CLuDimPalletTracker::DimIds;

/// A command that only has a name, as the command stack's reactors see it.
class NamedCommand : public OdEdCommand {
public:
    explicit NamedCommand(const char* name) : m_name(name) {}
    OdString groupName() const override { return "TEST"; }
    OdString globalName() const override { return m_name; }
    void execute(OdEdCommandContext*) override {}
    void addRef() override {}
    void release() override {}

private:
    OdString m_name;
};

/// A command as the command state runs it, under its flags, doing `body`.
class HostCommand : public CLuCommand {
public:
    HostCommand(const char* name, int flags, std::function<void()> body = {})
        : CLuCommand(name, flags), m_body(std::move(body))
    {}

    int Execute(CLuCommandContext*) override
    {
        if (m_body)
            m_body();
        return LuResult::kNormal;
    }

private:
    std::function<void()> m_body;
};

class DimPaletteTracker : public DocumentTest {
protected:
    ~DimPaletteTracker() override
    {
        switchPalette(true);
        LuQtWidgetDimPallet::UnInitlize();
    }

    /// A horizontal dimension of length 10 whose line is at `y`.
    OdDbObjectId dimensionAt(double y, OdDbObjectId layer = {})
    {
        const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point({0, y, 0});
        dimension->setXLine2Point({10, y, 0});
        dimension->setDimLinePoint({5, y + 3, 0});
        if (layer)
            dimension->setLayer(layer);
        return drawing.add(dimension);
    }

    void select(const Ids& ids) { document->GetSelectionSet()->Select(ids); }

    static void switchPalette(bool on)
    {
        const auto value = OdResBuf::newRb(OdResBuf::kRtInt32, std::int32_t(on ? 1 : 0));
        GetLuSystemServices()->GetPreferences()->Write("DimensionPalette", "Enabled", value);
    }

    void update(CLuHitTestInfo* hit = nullptr)
    {
        CLuTrackerContext context(document, document->GetActiveView());
        tracker.Update(&context, hit);
    }

    /// Draws the tracker onto an image as large as the view.
    QImage drawn()
    {
        QImage image(1280, 800, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CLuTrackerContext context(document, document->GetActiveView(), &painter);
        tracker.DrawTracker(&context, nullptr);
        return image;
    }

    OdGeExtents3d textOf(const OdDbObjectId& id) const { return tracker.getDimensionTextExtents(id); }

    /// Runs a command as the user's typing does: its undo step, the command stack's reactors and all.
    void run(const char* name, int flags, std::function<void()> body = {})
    {
        HostCommand command(name, flags, std::move(body));
        document->GetCommandState()->Run(&command);
    }
    /// As the host's U and REDO: no step of their own.
    void undoByCommand()
    {
        run("_U", CLuCommand::kNoUndoStep, [&] {
            OdDbUndoHistory& history = database()->undoHistory();
            {
                const OdDbUndoHistory::Block closing(history);
            }
            database()->undo();
        });
    }
    void redoByCommand()
    {
        run("_REDO", CLuCommand::kNoUndoStep, [&] {
            if (database()->hasRedo())
                database()->redo();
        });
    }

    /// Types into one of the palette's text fields, as a person does.
    static void typeInto(const char* name, const QString& text)
    {
        auto* field = LuQtWidgetDimPallet::existingPalette()->findChild<QTextEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(field) << name;
        field->setFocus();
        for (const QChar c : text)
            field->textCursor().insertText(c);
    }

    /// The recent-settings dictionaries in the drawing, listed or not, and whether the drawing lists one.
    std::pair<long, bool> recentDictionaries() const
    {
        const QStringList lines = DrawingSnapshot(*database()).lines();
        const long found = std::count_if(lines.begin(), lines.end(), [](const QString& line) {
            return line.contains(" AcDbDictionary in ") && line.contains(R"(1001="LU_DIMP_RECENT_VERSION")");
        });
        return {found, CLuDimFavoriteManager::getInstance()->isRecentListDictCreated({})};
    }
    int recentCount() const
    {
        const auto recent = CLuDimFavoriteManager::getInstance()->getRecentItems();
        const int count = recent ? int(recent->size()) : 0;
        if (recent)
            qDeleteAll(*recent);
        return count;
    }

    CLuDimPalletTracker tracker;
    CLuDimWidgetIcon& icon = *tracker.getWidgetIcon();
};

TEST_F(DimPaletteTracker, HandsTheSelectedDimensionsOverAtTheNextUpdate)
{
    const OdDbObjectId first = dimensionAt(0);
    const OdDbObjectId second = dimensionAt(-10);
    const OdDbObjectId line = drawing.addLine({0, 5}, {5, 5});
    select({first, line, second});
    tracker.processSelectionSet(nullptr, false);

    EXPECT_EQ(tracker.displayState(), CLuDimPalletTracker::kSelected);
    EXPECT_THAT(tracker.pendingDimensions(), ElementsAre(first, second));
    EXPECT_TRUE(icon.getDimensionIds().empty()) << "not from inside a notification";
    // The last selected dimension's text first: its upper right corner, where the icon fits.
    EXPECT_TRUE(icon.getLocation().isEqualTo(textOf(second).maxPoint()));

    update();
    EXPECT_THAT(icon.getDimensionIds(), ElementsAre(first, second));
    EXPECT_TRUE(tracker.pendingDimensions().empty());

    document->GetSelectionSet()->Clear();
    tracker.processSelectionSet(nullptr, false);
    EXPECT_EQ(tracker.displayState(), CLuDimPalletTracker::kNothing);
    EXPECT_TRUE(icon.getDimensionIds().empty()) << "an empty list goes at once";
}

TEST_F(DimPaletteTracker, IgnoresDimensionsOnLockedLayersAndInvisibleOnes)
{
    const OdDbObjectId locked = drawing.addLayer("Locked");
    locked.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    const OdDbObjectId onLocked = dimensionAt(0, locked);
    const OdDbObjectId hidden = dimensionAt(-10);
    hidden.openAs<OdDbEntity>(OdDb::kForWrite)->setVisibility(OdDb::kInvisible);
    select({onLocked, hidden});
    tracker.processSelectionSet(nullptr, false);
    EXPECT_EQ(tracker.displayState(), CLuDimPalletTracker::kNothing);
    EXPECT_TRUE(tracker.pendingDimensions().empty());
}

TEST_F(DimPaletteTracker, DoesNothingWhileThePaletteIsSwitchedOff)
{
    select({dimensionAt(0)});
    tracker.processSelectionSet(nullptr, false);
    switchPalette(false);
    update();
    EXPECT_TRUE(icon.getDimensionIds().empty());
    EXPECT_TRUE(tracker.pendingDimensions().empty());
    EXPECT_EQ(drawn(), [] {
        QImage blank(1280, 800, QImage::Format_ARGB32);
        blank.fill(Qt::white);
        return blank;
    }());
}

TEST_F(DimPaletteTracker, PutsTheIconNextToThePickedDimension)
{
    const OdDbObjectId first = dimensionAt(0);
    const OdDbObjectId second = dimensionAt(-10);
    select({second});
    CLuSelectionSet& main = *document->GetSelectionSet();
    const auto reactor = std::make_unique<CLuDimPaletteSSReactor>(&tracker);
    main.AddReactor(reactor.get());
    const OdGeExtents3d text = textOf(first);
    main.SelectAtPoint(text.minPoint() + (text.maxPoint() - text.minPoint()) / 2, document->GetActiveView());
    main.RemoveReactor(reactor.get());

    EXPECT_EQ(tracker.lastSelectedDimension(), first);
    EXPECT_EQ(tracker.findSelectionMethod(&main), CLuSelectionSet::kByPick);
    tracker.processSelectionSet(nullptr, false);
    EXPECT_TRUE(icon.getLocation().isEqualTo(text.maxPoint()));
}

TEST_F(DimPaletteTracker, PutsTheIconBelowTheTextWhereItsTopLeavesNoRoom)
{
    const OdDbObjectId id = dimensionAt(0);
    const OdGeExtents3d text = textOf(id);
    CLuView& view = *document->GetActiveView();
    // The text's top at the view's top edge, with room below it and on both sides.
    const double width = 40;
    const double top = text.maxPoint().y + 0.01;
    const double centre = (text.minPoint().x + text.maxPoint().x) / 2;
    view.ZoomWindow({centre - width / 2, top - width / 1.6, 0}, {centre + width / 2, top, 0});
    ASSERT_FALSE(tracker.isPointInView(text.maxPoint()));

    select({id});
    tracker.processSelectionSet(nullptr, false);
    const QPoint low = view.WorldToScreen({text.maxPoint().x, text.minPoint().y, text.minPoint().z}).toPoint();
    const QPointF below(low.x(), low.y() + icon.getPaletteHeight() - 42);
    EXPECT_TRUE(icon.getLocation().isEqualTo(view.ScreenToWorld(below), OdGeTol(1e-6)));
    EXPECT_TRUE(tracker.isPointInView(icon.getLocation()));
}

TEST_F(DimPaletteTracker, PutsTheIconLeftOfTheTextWhereItsRightEndLeavesNoRoom)
{
    const OdDbObjectId id = dimensionAt(0);
    const OdGeExtents3d text = textOf(id);
    CLuView& view = *document->GetActiveView();
    // The text's right end at the view's right edge, and room to its left and below it.
    const double width = 40;
    const double right = text.maxPoint().x + 0.01;
    const double middle = (text.minPoint().y + text.maxPoint().y) / 2;
    view.ZoomWindow({right - width, middle - width / 1.6 / 2, 0}, {right, middle + width / 1.6 / 2, 0});
    ASSERT_FALSE(tracker.isPointInView(text.maxPoint()));

    select({id});
    tracker.processSelectionSet(nullptr, false);
    const QPoint low = view.WorldToScreen(text.minPoint()).toPoint();
    const QPointF beside(low.x() - 12 - icon.getPaletteWidth(), low.y() + icon.getPaletteHeight() - 42);
    EXPECT_TRUE(icon.getLocation().isEqualTo(view.ScreenToWorld(beside), OdGeTol(1e-6)));
    EXPECT_TRUE(tracker.isPointInView(icon.getLocation()));
}

TEST_F(DimPaletteTracker, PutsTheIconAtTheTextOfTheFirstSelectedWhereNothingFitsInTheView)
{
    // Both dimensions far right of the view: no corner of their texts or of their lines fits the icon.
    CLuView& view = *document->GetActiveView();
    view.ZoomWindow({-100, -100, 0}, {-60, -75, 0});
    const OdDbObjectId first = dimensionAt(0);
    const OdDbObjectId second = dimensionAt(30);
    ASSERT_FALSE(tracker.isPointInView(textOf(first).maxPoint()));

    // The last selected is tried first, so the first selected is the one met last.
    select({first, second});
    tracker.processSelectionSet(nullptr, false);
    EXPECT_TRUE(icon.getLocation().isEqualTo(textOf(first).maxPoint()));
    EXPECT_EQ(tracker.displayState(), CLuDimPalletTracker::kSelected);
}

TEST_F(DimPaletteTracker, MeasuresTheTextOfAKeptPictureUpToItsSingleLineText)
{
    // A picture kept as the drawing brought it: a note, a single-line text, then a note of some other part.
    const OdDbBlockTableRecordPtr picture = OdDbBlockTableRecord::createObject();
    picture->setName("*D");
    database()->getBlockTableId().openAs<OdDbBlockTable>(OdDb::kForWrite)->add(picture);
    const auto note = [&](const OdGePoint3d& at) {
        const OdDbMTextPtr text = OdDbMText::createObject();
        text->setContents("10");
        text->setTextHeight(2.5);
        text->setLocation(at);
        picture->appendOdDbEntity(text);
        return text;
    };
    const OdDbMTextPtr first = note({0, 0, 0});
    const OdDbTextPtr single = OdDbText::createObject();
    single->setTextString("TYP");
    single->setHeight(2.5);
    single->setPosition({20, -10, 0});
    picture->appendOdDbEntity(single);
    note({60, 30, 0});
    const OdDbObjectId id = dimensionAt(0);
    id.openAs<OdDbDimension>(OdDb::kForWrite)->setDimBlockId(picture->objectId());

    OdGeExtents3d wanted;
    OdGeExtents3d part;
    ASSERT_EQ(first->getGeomExtents(part), eOk);
    wanted.addExt(part);
    ASSERT_EQ(single->getGeomExtents(part), eOk);
    wanted.addExt(part);
    const OdGeExtents3d measured = textOf(id);
    ASSERT_TRUE(measured.isValidExtents());
    EXPECT_TRUE(measured.minPoint().isEqualTo(wanted.minPoint(), OdGeTol(1e-6)));
    EXPECT_TRUE(measured.maxPoint().isEqualTo(wanted.maxPoint(), OdGeTol(1e-6)));
}

TEST_F(DimPaletteTracker, DiagnosticsOutlineWhereThePaletteStandsAndWhereItStaysOpen)
{
    CLuView& view = *document->GetActiveView();
    icon.setLocation(view.ScreenToWorld(QPointF(640, 500)));
    const QPoint i = view.WorldToScreen(icon.getLocation()).toPoint();
    const int w = icon.getPaletteWidth();
    const int h = icon.getPaletteHeight();
    QImage image(1280, 800, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CLuTrackerContext context(document, &view, &painter);
    const auto cursorAt = [&](int dx, int dy) {
        context.GetInputPointManager()->SetInputPoint(view.ScreenToWorld(QPointF(i + QPoint(dx, dy))));
    };
    cursorAt(w / 2, -h / 2);
    EXPECT_TRUE(icon.isValidLocation(&context, {}));
    cursorAt(w + 5, -h / 2);
    EXPECT_FALSE(icon.isValidLocation(&context, {}));
    icon.drawTempDrawing(&context, nullptr);
    painter.end();

    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(image.pixel(i.x() + w / 2, i.y()), red) << "the foot of the palette standing on the icon";
    const QPoint corner(i.x() - w / 2, i.y() - h - h / 2);
    EXPECT_EQ(image.pixel(corner.x() + w, corner.y()), red) << "the top of the area that keeps it open";
    EXPECT_EQ(image.pixel(corner.x() + w, corner.y() + 2 * h), red) << "and its foot";
    EXPECT_EQ(image.pixel(corner), qRgb(255, 255, 0));
}

TEST_F(DimPaletteTracker, DrawsTheIconUntilAnotherCommandStarts)
{
    select({dimensionAt(0)});
    tracker.processSelectionSet(nullptr, false);
    const QPointF at = document->GetActiveView()->WorldToScreen(icon.getLocation());
    const QImage shown = drawn();
    EXPECT_EQ(icon.getFlags(), CLuDimWidgetIcon::kDrawn);
    ASSERT_EQ(icon.getImage()->size(), QSize(32, 32));
    const QRect square(at.toPoint() + QPoint(12, -42), QSize(32, 32));
    int inked = 0;
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x)
            inked += shown.pixel(x, y) != QColor(Qt::white).rgb();
    }
    EXPECT_GT(inked, 20);

    CLuDimPaletteCommandReactor commands(&tracker);
    NamedCommand pan("_PAN");
    commands.commandWillStart(&pan, nullptr);
    EXPECT_EQ(tracker.displayState(), CLuDimPalletTracker::kSelected);
    NamedCommand line("_LINE");
    commands.commandWillStart(&line, nullptr);
    EXPECT_EQ(tracker.displayState(), CLuDimPalletTracker::kHide);
    drawn();
    EXPECT_EQ(tracker.displayState(), CLuDimPalletTracker::kNothing);
    EXPECT_EQ(icon.getFlags(), CLuDimWidgetIcon::kNone);
}

TEST_F(DimPaletteTracker, ShowsTheIconOfANewDimensionUntilItsTimerRunsOut)
{
    drawing->addReactor(&tracker);
    const OdDbObjectId made = dimensionAt(0);
    drawing->removeReactor(&tracker);
    EXPECT_EQ(tracker.displayState(), CLuDimPalletTracker::kNewDimension);
    EXPECT_THAT(tracker.pendingDimensions(), ElementsAre(made));

    drawn();
    EXPECT_EQ(icon.getFlags(), CLuDimWidgetIcon::kDrawn);
    // A running timer of three seconds, of which the expiry is played here.
    const auto* timer = icon.findChild<QTimer*>();
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 3000);
    icon.slot_updateTimer();
    EXPECT_TRUE(icon.timerFired());
    drawn();
    EXPECT_EQ(tracker.displayState(), CLuDimPalletTracker::kNothing);
    EXPECT_EQ(icon.getFlags(), CLuDimWidgetIcon::kNone) << "no longer drawn, so resting there opens nothing";
    EXPECT_FALSE(icon.timerFired());
}

TEST_F(DimPaletteTracker, FindsTheCursorOverTheIconUpToItsBorder)
{
    icon.getImage()->operator=(QImage(32, 32, QImage::Format_ARGB32));
    icon.setLocation({0, 0, 0});
    CLuView& view = *document->GetActiveView();
    CLuTrackerContext context(document, &view);
    const QPointF i = view.WorldToScreen(icon.getLocation());
    const auto cursorAt = [&](double dx, double dy) {
        context.GetInputPointManager()->SetInputPoint(view.ScreenToWorld(i + QPointF(dx, dy)));
    };
    cursorAt(12, -12);
    EXPECT_TRUE(icon.isMouseOverIcon(&context, nullptr));
    cursorAt(12 + 32, -12 - 32);
    EXPECT_TRUE(icon.isMouseOverIcon(&context, nullptr));
    cursorAt(11, -12);
    EXPECT_FALSE(icon.isMouseOverIcon(&context, nullptr));
    EXPECT_FALSE(icon.isMouseOverIcon(nullptr, nullptr));
}

// Around an open palette the cursor may wander twice the palette's size before the palette closes.
TEST_F(DimPaletteTracker, KeepsThePaletteWithinTwiceItsSizeAroundTheIcon)
{
    CLuView& view = *document->GetActiveView();
    icon.setLocation(view.ScreenToWorld(QPointF(600, 500)));
    const QPoint i = view.WorldToScreenPixel(icon.getLocation());
    const int w = icon.getPaletteWidth();
    const int h = icon.getPaletteHeight();
    const int left = i.x() - w / 2;
    const int top = i.y() - h - h / 2;
    const struct {
        QPoint cursor;
        bool inside;
    } cases[] = {
        {{left, top}, true},
        {{left - 1, i.y()}, false},
        {{left + 2 * w, top + 2 * h}, true},
        {{left + 2 * w + 1, i.y()}, false},
        {{i.x(), top - 1}, false},
        {{i.x(), top + 2 * h + 1}, false},
    };
    CLuTrackerContext context(document, &view);
    for (const auto& [cursor, inside] : cases) {
        context.GetInputPointManager()->SetInputPoint(view.ScreenToWorld(QPointF(cursor)));
        ASSERT_EQ(view.WorldToScreenPixel(context.GetInputPointManager()->GetInputPoint()), cursor);
        EXPECT_EQ(icon.isMouseInPaltteAreaAndExtraArea(&context, nullptr), inside)
            << cursor.x() - i.x() << ", " << cursor.y() - i.y();
    }
}

TEST_F(DimPaletteTracker, LetsTheIconGoWhenThePaletteHasNothingToShow)
{
    icon.setFlags(CLuDimWidgetIcon::eIconWidgetFlags(CLuDimWidgetIcon::kDrawn | CLuDimWidgetIcon::kHovered));
    icon.showPaletteInternal(false);
    EXPECT_EQ(icon.getFlags(), CLuDimWidgetIcon::kNone);
    EXPECT_TRUE(icon.timerFired());
    EXPECT_FALSE(icon.isPaletteVisible());
}

// The cursor that rests on the icon opens the palette; a click there must land on the icon, not on the palette's
// buttons. So the palette stands just above the icon's image, or just below it near the top of the screen.
TEST_F(DimPaletteTracker, RestingOnTheIconShowsThePaletteBesideItsImageNeverUnderTheCursor)
{
    icon.getImage()->operator=(QImage(32, 32, QImage::Format_ARGB32));
    const Ids ids{dimensionAt(0)};
    CLuView& view = *document->GetActiveView();
    const struct {
        const char* where;
        QPointF icon; // in the view's pixels
        bool above;
    } cases[] = {{"in the middle of the view", {400, 500}, true}, {"at the top of the screen", {400, 20}, false}};
    for (const auto& [where, at, above] : cases) {
        SCOPED_TRACE(where);
        icon.setDimensionIds(ids);
        icon.setLocation(view.ScreenToWorld(at));
        icon.setFlags(CLuDimWidgetIcon::kDrawn);
        CLuTrackerContext context(document, &view);
        // On the middle of the image, which stands 12 pixels right of and above the icon's point.
        context.GetInputPointManager()->SetInputPoint(view.ScreenToWorld(at + QPointF(28, -28)));
        icon.processMousePoints(&context, nullptr);
        ASSERT_TRUE(icon.isPaletteVisible());

        const LuQtWidgetDimPallet* palette = LuQtWidgetDimPallet::existingPalette();
        const QWidget* widget = document->GetViewWidget();
        const QPoint g = widget ? widget->mapToGlobal(icon.getScreenPosition()) : icon.getScreenPosition();
        EXPECT_EQ(palette->x(), g.x());
        if (above)
            EXPECT_EQ(palette->geometry().bottom(), g.y() - 12 - 32 - 1);
        else
            EXPECT_EQ(palette->y(), g.y() - 12 + 1);
        // Wherever on the image the cursor rests, it is not on the palette.
        const QRect image(g + QPoint(12, -12 - 32), g + QPoint(12 + 32, -12));
        EXPECT_FALSE(palette->geometry().intersects(image));
        EXPECT_EQ(icon.getPaletteWidth(), palette->width());

        icon.hideDimPalette();
        EXPECT_FALSE(icon.isPaletteVisible());
    }
}

// The drafter rests the pointer on the icon and types a command: the palette goes, and the pointer, still where the
// icon was, does not open it again inside the command, where it would take the command's next answer.
TEST_F(DimPaletteTracker, ACommandTypedWhileThePointerRestsOnTheIconLeavesThePaletteClosed)
{
    icon.getImage()->operator=(QImage(32, 32, QImage::Format_ARGB32));
    select({dimensionAt(0)});
    tracker.processSelectionSet(nullptr, false);
    CLuView& view = *document->GetActiveView();
    icon.setLocation(view.ScreenToWorld(QPointF(400, 500)));
    drawn();
    CLuTrackerContext context(document, &view);
    context.GetInputPointManager()->SetInputPoint(view.ScreenToWorld(QPointF(400 + 28, 500 - 28)));
    tracker.Update(&context, nullptr);
    ASSERT_TRUE(icon.isPaletteVisible());

    CLuDimPaletteCommandReactor commands(&tracker);
    NamedCommand zoom("_ZOOM");
    commands.commandWillStart(&zoom, nullptr);
    EXPECT_FALSE(icon.isPaletteVisible());
    tracker.Update(&context, nullptr);
    EXPECT_FALSE(icon.isPaletteVisible());
    drawn();
    EXPECT_EQ(icon.getFlags(), CLuDimWidgetIcon::kNone);
    EXPECT_FALSE(icon.isPaletteVisible());
}

// The palette's dimensions belong to one drawing: switching away from it, or attaching another drawing, closes the
// palette and lets its dimensions go, so that it cannot open on them over the next drawing.
TEST_F(DimPaletteTracker, LetsGoOfTheDimensionsOfADrawingThatIsLeftOrReplaced)
{
    const Ids ids{dimensionAt(0)};
    const struct {
        const char* what;
        std::function<void()> leave;
    } cases[] = {{"another drawing activated", [&] { tracker.documentDeactivated(); }},
                 {"a drawing attached", [&] { tracker.trackerAttached(document); }}};
    for (const auto& [what, leave] : cases) {
        SCOPED_TRACE(what);
        icon.setDimensionIds(ids);
        icon.showDimPalette();
        ASSERT_TRUE(icon.isPaletteVisible());
        leave();
        icon.hideDimPalette();
        EXPECT_FALSE(icon.isPaletteVisible());
        EXPECT_FALSE(LuQtWidgetDimPallet::existingPalette()->showPalette()) << "the palette still had dimensions";
    }
    tracker.documentDeactivated();
    icon.setDimensionIds(ids);
    icon.showDimPalette();
    tracker.documentDeactivated();
    EXPECT_FALSE(icon.isPaletteVisible());
}

TEST_F(DimPaletteTracker, NamesTheEditsThatFollowOpeningThePaletteOneStep)
{
    const OdDbObjectId id = dimensionAt(0);
    icon.showDimPalette();
    CLuDimDataController controller;
    controller.setDimensionIds({id});
    controller.addTextAfter("mm");
    controller.setTolerancePrecision(3);
    ASSERT_FALSE(database()->undoHistory().undoNames().empty());
    EXPECT_EQ(database()->undoHistory().undoNames().first(), "DIMENSION PALETTE");

    database()->undo();
    EXPECT_EQ(id.openAs<OdDbDimension>()->dimpost(), "");
    EXPECT_NE(id.openAs<OdDbDimension>()->dimtdec(), 3);
}

// A command that starts while the palette is shown hides it before the command changes anything: the recent settings
// are then what the user set in the palette, and they land in the step of that setting. Hidden later, after an undo,
// the palette took what the undo gave back for a change of the user's and wrote it beside the steps, where redoing a
// step that touched the drawing's dictionary left it behind, listed nowhere.
TEST_F(DimPaletteTracker, ACommandHidesThePaletteBeforeItRunsAndNoRecentSettingsAreLeftBehindByRedo)
{
    const OdDbObjectId id = dimensionAt(0);
    CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    database()->startUndoRecord("DIMSTYLE");
    id.openAs<OdDbDimension>(OdDb::kForWrite)->setDimpost("<> mm");
    store->getFavoriteDict(OdDb::kForWrite, {});
    icon.setDimensionIds({id});
    icon.showDimPalette();
    ASSERT_TRUE(icon.isPaletteVisible());

    CLuDimPaletteCommandReactor commands(&tracker);
    NamedCommand undo("_U");
    commands.commandWillStart(&undo, nullptr);
    EXPECT_FALSE(icon.isPaletteVisible());
    {
        // As U does: the step that showing the palette began, left without a change, closes as none.
        const OdDbUndoHistory::Block closing(database()->undoHistory());
    }
    database()->undo();
    EXPECT_EQ(id.openAs<OdDbDimension>()->dimpost(), "");
    drawn();
    ASSERT_TRUE(database()->hasRedo());
    database()->redo();

    const auto recentDictionaries = [&] {
        const QStringList lines = DrawingSnapshot(*database()).lines();
        return std::count_if(lines.begin(), lines.end(), [](const QString& line) {
            return line.contains(" AcDbDictionary in ") && line.contains(R"(1001="LU_DIMP_RECENT_VERSION")");
        });
    };
    EXPECT_EQ(recentDictionaries(), store->isRecentListDictCreated({}) ? 1 : 0);
    EXPECT_FALSE(store->isRecentListDictCreated({})) << "nothing was set in the palette";
    EXPECT_EQ(id.openAs<OdDbDimension>()->dimpost(), "<> mm");
}

// The user's setting in the palette and the recent entry that hiding makes of it are one step: U, typed while the
// palette is shown and being worked in, takes both back, and REDO gives both back, the entry listed in the drawing.
TEST_F(DimPaletteTracker, UndoTypedWhileThePaletteIsWorkedInTakesTheSettingAndItsRecentEntryBackAsOne)
{
    const OdDbObjectId id = dimensionAt(0);
    icon.setDimensionIds({id});
    icon.showDimPalette();
    ASSERT_TRUE(icon.isPaletteVisible());
    typeInto("lePostText", "mm");
    ASSERT_EQ(id.openAs<OdDbDimension>()->dimpost(), "<> mm");
    ASSERT_TRUE(icon.isWorking());

    undoByCommand();
    EXPECT_FALSE(icon.isPaletteVisible());
    EXPECT_EQ(id.openAs<OdDbDimension>()->dimpost(), "");
    EXPECT_EQ(recentDictionaries(), std::make_pair(0L, false)) << "the entry went with the setting";

    redoByCommand();
    EXPECT_EQ(id.openAs<OdDbDimension>()->dimpost(), "<> mm");
    EXPECT_EQ(recentDictionaries(), std::make_pair(1L, true));
    EXPECT_EQ(recentCount(), 1);
}

// Panning keeps the palette, and the pan's own step ends the one that showing the palette began. A setting made in
// the palette after that, and the recent entry that hiding makes of it, must still be a step: with an undone step
// waiting to be redone, they would otherwise stand beside the steps, and a redo of a step that touched the drawing's
// dictionary would leave the recent list in the drawing listed nowhere.
TEST_F(DimPaletteTracker, ASettingMadeAfterAPanWhileARedoWaitsIsAStepAndNoRecentListIsLeftBehindByRedo)
{
    const OdDbObjectId id = dimensionAt(0);
    // A drawing whose favourites the palette has listed before.
    CLuDimFavoriteManager::getInstance()->getFavoriteDict(OdDb::kForWrite, {});
    database()->startUndoRecord("SETTINGS");
    database()
        ->getNamedObjectsDictionaryId()
        .openAs<OdDbDictionary>(OdDb::kForWrite)
        ->setAt("SETTINGS", OdDbDictionary::createObject());
    undoByCommand();
    ASSERT_TRUE(database()->hasRedo());

    icon.setDimensionIds({id});
    icon.showDimPalette();
    run("_PAN", OdEdCommand::kTransparent | CLuCommand::kKeepsSelection);
    ASSERT_TRUE(icon.isPaletteVisible()) << "panning keeps it";
    typeInto("lePostText", "mm");
    // The cursor leaves it.
    icon.hideDimPalette();
    ASSERT_EQ(recentCount(), 1);

    redoByCommand();
    const auto [found, listed] = recentDictionaries();
    EXPECT_EQ(found, listed ? 1 : 0) << "a recent list that the drawing does not list";
    EXPECT_TRUE(listed) << "the palette's recent list was lost";
    EXPECT_EQ(id.openAs<OdDbDimension>()->dimpost(), "<> mm");

    undoByCommand();
    EXPECT_EQ(id.openAs<OdDbDimension>()->dimpost(), "") << "the setting is a step of its own";
}

// What the palette remembers as it hides joins the step of the setting it remembers, even when a pan has ended that
// step meanwhile: one U takes both back, and there is no second step that undoes nothing the user can see.
TEST_F(DimPaletteTracker, SettingsRememberedAfterAPanAreUndoneWithTheSettingByOneU)
{
    const OdDbObjectId id = dimensionAt(0);
    icon.setDimensionIds({id});
    icon.showDimPalette();
    typeInto("lePostText", "mm");
    run("_PAN", OdEdCommand::kTransparent | CLuCommand::kKeepsSelection);
    ASSERT_TRUE(icon.isPaletteVisible()) << "panning keeps it";
    icon.hideDimPalette();
    ASSERT_EQ(recentDictionaries(), std::make_pair(1L, true));
    ASSERT_EQ(database()->undoHistory().undoNames().size(), 1);

    undoByCommand();
    EXPECT_EQ(id.openAs<OdDbDimension>()->dimpost(), "");
    EXPECT_EQ(recentDictionaries(), std::make_pair(0L, false)) << "the entry went with the setting";
    EXPECT_TRUE(database()->undoHistory().undoNames().empty());
}

// Dimensions that copying, pasting or exploding make are many and not the user's new work: they raise no icon, in
// whatever case the command was typed. Those of other commands do.
TEST_F(DimPaletteTracker, CopiedPastedAndExplodedDimensionsRaiseNoIcon)
{
    for (const auto& [command, shows] : std::vector<std::pair<const char*, bool>>{
             {"_COPY", false}, {"_paste", false}, {"EXPLODE", false}, {"_LINE", true}, {"_COPYCLIP", true}}) {
        bool shown = !shows;
        run(command, 0, [&] { shown = tracker.isShowIcon(); });
        EXPECT_EQ(shown, shows) << command;
    }
}

TEST_F(DimPaletteTracker, ManagerTakesTheTrackerOutOfEverythingBeforeDeletingIt)
{
    CLuDimPaleteManager* manager = CLuDimPaleteManager::getInstance();
    manager->Initialize();
    EXPECT_EQ(manager->getDimPaletteIconLocation(), OdGePoint3d::kOrigin);
    manager->DocumentCreated(document);
    manager->DatabaseAttached(document, database());
    // A drawing without the palette's dictionaries gets none.
    const OdDbDictionaryPtr named = database()->getNamedObjectsDictionaryId().safeOpenObject();
    EXPECT_FALSE(named->has("LU_DICT_DIMENSION_PALETTE"));
    EXPECT_FALSE(named->has("LU_DICT_DIMENSION_PALETTE_RECENTLIST"));
    manager->setDimPaletteIconLocation({1, 2, 3});
    EXPECT_EQ(manager->getDimPaletteIconLocation(), OdGePoint3d(1, 2, 3));
    ASSERT_TRUE(manager->getDimPalInterface());

    manager->UnInitialize();
    EXPECT_FALSE(manager->getDimPalInterface());
    manager->setDimPaletteIconLocation({4, 5, 6});
    EXPECT_EQ(manager->getDimPaletteIconLocation(), OdGePoint3d::kOrigin);
    manager->DocumentToBeDeactivated(document);
    // Nothing points at the deleted tracker: a new dimension, a selection and a repaint go on.
    const OdDbObjectId made = dimensionAt(0);
    select({made});
    document->GetInputContext()->ProcessMessage(0);
    EXPECT_TRUE(document->GetSelectionSet()->IsMember(made));

    // A host that starts again has a palette again.
    manager->Initialize();
    EXPECT_TRUE(manager->getDimPalInterface());
    manager->UnInitialize();
}

TEST_F(DimPaletteTracker, ManagerUpgradesTheDrawingsOfDocumentsOpenedAfterItStarts)
{
    // A drawing of an older version: its favourites carry no layout version.
    const auto older = [] {
        const CLuDatabasePtr database = CLuDatabase::Create();
        const OdDbDictionaryPtr named = database->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
        const OdDbDictionaryPtr favorites = named->openOrAddDictionary("LU_DICT_DIMENSION_PALETTE");
        const OdDbXrecordPtr record = OdDbXrecord::createObject();
        record->setFromRbChain(OdResBufBuilder().add(2, OdString()).add(2, OdString("/a.dimfvt")).first());
        favorites->setAt("OLD", record);
        return database;
    };
    const CLuDatabasePtr opened = older();
    CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    ASSERT_EQ(store->getFavoriteListRecordVersion(opened), -1);

    CLuDimPaleteManager* manager = CLuDimPaleteManager::getInstance();
    manager->Initialize();
    CLuDocument* made = GetLuSystemServices()->GetDocuments()->AddDocument(opened);
    EXPECT_EQ(store->getFavoriteListRecordVersion(opened), 1);
    EXPECT_EQ(store->getRecentListRecordVersion(opened), -1) << "a drawing without recent settings gets none";

    // The palette follows the new drawing, to show its icon by a dimension appended to it or selected in it, until
    // the drawing closes.
    const auto followedBy = [&] {
        int palettes = 0;
        opened->reactors().forEach(
            [&](OdDbDatabaseReactor* reactor) { palettes += dynamic_cast<CLuDimPalletTracker*>(reactor) != nullptr; });
        made->GetSelectionSet()->GetReactors().forEach([&](CLuSelectionSetReactor* reactor) {
            palettes += dynamic_cast<CLuDimPaletteSSReactor*>(reactor) != nullptr;
        });
        return palettes;
    };
    EXPECT_EQ(followedBy(), 2);
    // As the document manager tells it when the document closes, while its selection set is still there to look at.
    manager->DatabaseDetached(made, opened);
    EXPECT_EQ(followedBy(), 0);
    GetLuSystemServices()->GetDocuments()->CloseDocument(made);
    manager->UnInitialize();

    // Stopped, the manager hears of no drawing opened later.
    made = GetLuSystemServices()->GetDocuments()->AddDocument(older());
    EXPECT_EQ(store->getFavoriteListRecordVersion(made->GetDatabase()), -1);
    GetLuSystemServices()->GetDocuments()->CloseDocument(made);
}

TEST_F(DimPaletteTracker, ManagerUpgradesEachStoreOfAnOlderLayoutAndThenLeavesItAlone)
{
    const CLuDatabasePtr opened = CLuDatabase::Create();
    const auto itemsOf = [](const OdDbObjectId& id) {
        int items = 0;
        for ([[maybe_unused]] const OdResBuf& each : OdResBufRange(OdDbXrecord::cast(id.safeOpenObject())->rbChain()))
            ++items;
        return items;
    };
    const auto addOld = [&](const char* entry) {
        const OdDbDictionaryPtr named = opened->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
        const OdDbXrecordPtr record = OdDbXrecord::createObject();
        record->setFromRbChain(OdResBufBuilder().add(2, OdString()).add(2, OdString("/a.dimfvt")).first());
        named->openOrAddDictionary(entry)->setAt("3", record);
        return record->objectId();
    };
    CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    const OdDbObjectId recent = addOld("LU_DICT_DIMENSION_PALETTE_RECENTLIST");
    const OdDbObjectId favorite = addOld("LU_DICT_DIMENSION_PALETTE");
    CLuDimPaleteManager::getInstance()->FixRecentAndFavRecords(opened);
    EXPECT_EQ(store->getRecentListRecordVersion(opened), 1);
    EXPECT_EQ(itemsOf(recent), 19);
    EXPECT_EQ(itemsOf(favorite), 19);

    // Once marked, the records are left as they are.
    const OdDbObjectId later = addOld("LU_DICT_DIMENSION_PALETTE_RECENTLIST");
    CLuDimPaleteManager::getInstance()->FixRecentAndFavRecords(opened);
    EXPECT_EQ(itemsOf(later), 2);
}

} // namespace

// A press while the palette is open closes it, and a press on the icon is the icon's: neither reaches the drawing,
// where it would start a selection window.
TEST_F(DimPaletteTracker, APressThatClosesThePaletteOrLandsOnTheIconStartsNothingInTheDrawing)
{
    icon.getImage()->operator=(QImage(32, 32, QImage::Format_ARGB32));
    const Ids ids{dimensionAt(0)};
    CLuView& view = *document->GetActiveView();
    const QPointF at(400, 500);
    const QPointF onImage = at + QPointF(28, -28);
    const struct {
        const char* where;
        QPointF press;
        bool open;
        bool taken;
    } cases[] = {{"on the icon, palette open", onImage, true, true},
                 {"elsewhere in the drawing, palette open", {900, 700}, true, true},
                 {"on the icon, palette closed", onImage, false, true},
                 {"elsewhere in the drawing, palette closed", {900, 700}, false, false}};
    for (const auto& [where, press, open, taken] : cases) {
        SCOPED_TRACE(where);
        icon.setDimensionIds(ids);
        icon.setLocation(view.ScreenToWorld(at));
        icon.setFlags(CLuDimWidgetIcon::kDrawn);
        CLuTrackerContext context(document, &view);
        if (open) {
            context.GetInputPointManager()->SetInputPoint(view.ScreenToWorld(onImage));
            icon.processMousePoints(&context, nullptr);
            ASSERT_TRUE(icon.isPaletteVisible());
        }
        context.GetInputPointManager()->SetInputPoint(view.ScreenToWorld(press));
        CLuHitTestInfo hit(
            document,
            {.type = CLuHitTestInfo::Type::Press, .pixel = press, .button = Qt::LeftButton, .buttons = Qt::LeftButton});
        tracker.Update(&context, &hit);
        EXPECT_EQ(hit.IsAccepted(), taken);
        EXPECT_FALSE(icon.isPaletteVisible());
        icon.hideDimPalette();
    }
}
