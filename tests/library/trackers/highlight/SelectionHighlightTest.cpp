#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuScene.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/OdDbEntity.h"
#include "support/kernel/DocumentTest.h"
#include "trackers/highlight/LuSelectionSetHighlightTracker.h"

#include <QPainter>

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 30;

/// Enough short lines, some coloured and some dots, that their highlight is kept as a picture from frame to frame, and
/// that it paints them plain itself in place of the drawing.
class SelectionHighlight : public DocumentTest {
protected:
    SelectionHighlight()
    {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const OdGePoint2d start(-30 + 1.5 * column, -19 + 1.3 * row);
                // The last column holds dots.
                const OdGeVector2d along =
                    column + 1 < kColumns ? OdGeVector2d(0.8, 0.5 + 0.01 * column) : OdGeVector2d();
                const OdDbObjectId line = drawing.addLine(start, start + along);
                if (column % 3 == 0)
                    line.openAs<OdDbEntity>(OdDb::kForWrite)->setColorIndex(1 + row % 7);
            }
        }
        document->GetInputContext()->AddTracker(&highlight);
    }
    ~SelectionHighlight() override { document->GetInputContext()->RemoveTracker(&highlight); }

    /// The drawing painted whole by views of its own.
    QImage plainDrawing() const
    {
        CLuViewManager plainViews(database());
        plainViews.SetSize(document->GetViewManager()->GetSize());
        return plainViews.GetDrawingImage().copy();
    }

    /// With the highlight of the selection laid over it as a picture, painted by itself over nothing.
    QImage drawingWithHighlight() const
    {
        CLuViewManager& views = *document->GetViewManager();
        const CLuView& view = *views.GetActiveView();
        std::vector<std::shared_ptr<const OdGiDisplayList>> kept;
        for (const OdDbObjectId id : document->GetSelectionSet()->GetIds()) {
            if (auto list = view.GetScene().FindList(view, id))
                kept.push_back(std::move(list));
        }
        std::vector<const OdGiDisplayList*> lists;
        std::ranges::transform(kept, std::back_inserter(lists), &std::shared_ptr<const OdGiDisplayList>::get);

        QImage image = plainDrawing();
        QImage picture(image.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            views.Paint(painter, view, lists, CLuViewDrawInfo::kHighlighted);
        }
        QPainter(&image).drawImage(QPoint(), picture);
        return image;
    }

    CLuSelectionSetHighlightTracker highlight{document};
};

} // namespace

TEST_F(SelectionHighlight, EachFrameShowsTheDrawingAndTheHighlightAsTheyAreNowPixelForPixel)
{
    const QImage plain = screenshot();
    CLuSelectionSet& selection = *document->GetSelectionSet();
    const OdDbObjectIdArray lines = drawing.entityIds();
    selection.AddIds(lines);

    // The first frame, then those of cursor moves, which keep the picture of the highlight.
    const QImage highlighted = screenshot();
    EXPECT_NE(highlighted, plain);
    EXPECT_EQ(highlighted, drawingWithHighlight());
    for (const TestPoint& point : {TestPoint{1, 1}, TestPoint{5, -3}}) {
        type(moveTo(point));
        EXPECT_EQ(screenshot(), highlighted);
    }

    // A changed drawing, a changed selection and another view are each shown at the next frame, and the picture of
    // the drawing alone, as another window may take it, is always the same as without a highlight.
    const auto expectCurrent = [&](const char* after) {
        EXPECT_EQ(document->GetViewManager()->GetDrawingImage(), plainDrawing()) << after;
        type(moveTo({2, 2}));
        EXPECT_EQ(screenshot(), drawingWithHighlight()) << after;
        type(moveTo({3, 2}));
        EXPECT_EQ(screenshot(), drawingWithHighlight()) << after;
        EXPECT_EQ(document->GetViewManager()->GetDrawingImage(), plainDrawing()) << after;
    };
    lines.first().openAs<OdDbEntity>(OdDb::kForWrite)->transformBy(OdGeMatrix3d::translation({0, 0.7, 0}));
    expectCurrent("a moved line");
    EXPECT_NE(screenshot(), highlighted);

    const QImage beforeRemoval = screenshot();
    selection.RemoveIds(OdDbObjectIdArray(lines.begin(), lines.begin() + kColumns));
    expectCurrent("a row left out of the selection");
    EXPECT_NE(screenshot(), beforeRemoval);

    const QImage beforeZoom = screenshot();
    zoomTo({-20, -12}, {20, 12});
    expectCurrent("a zoom");
    EXPECT_NE(screenshot(), beforeZoom);

    selection.Clear();
    zoomTo({-32, -20}, {32, 20});
    type(moveTo({1, 1}));
    EXPECT_NE(screenshot(), plain) << "The line moved";
    lines.first().openAs<OdDbEntity>(OdDb::kForWrite)->transformBy(OdGeMatrix3d::translation({0, -0.7, 0}));
    EXPECT_EQ(screenshot(), plain);
}
