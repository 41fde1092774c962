/*
 * Compares three circles drawn as one group with the same circles drawn one by one. Both ways go
 * through a tracker layer that is painted into an image, and the images must match. Each part
 * keeps its recorded drawing between redraws, and the group keeps its own state beside them. A
 * part is recorded again when its revision number changes, so a test that alters a circle must
 * raise that number as well.
 */
#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuKeptDrawing.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/trackers/LuTrackerLayer.h"
#include "kernel/views/LuViewManager.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Entities.h"

#include <QPainter>

namespace {

/// Three circles, each a part with its own kept drawing, handed to the view as one group.
class KeptDrawingGroup : public DocumentTest {
protected:
    KeptDrawingGroup() : circles{makeCircle({-20, 0}, 4), makeCircle({0, 0}, 4), makeCircle({20, 0}, 4)} {}

    /// What the layer of one redraw shows, the parts drawn as a group or one by one.
    QImage redraw(bool asGroup)
    {
        // A new layer for each redraw means that anything reused comes from the kept drawings or
        // the group.
        CLuTrackerLayer layer;
        CLuTrackerContext context(document, document->GetActiveView(), nullptr, &layer);
        std::vector<CLuTrackerContext::KeptPart> parts;
        for (std::size_t index = 0; index < circles.size(); ++index) {
            // The part holds plain pointers to the circle and to its kept drawing, which stay
            // valid because the fixture owns both.
            if (asGroup)
                parts.push_back({circles[index].get(), revisions[index], &kept[index]});
            else
                context.DrawObject(circles[index].get(), revisions[index], kept[index]);
        }
        if (asGroup)
            context.DrawObjects(parts, group);
        QImage image(document->GetViewManager()->GetDrawingImage().size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, which would make the comparisons meaningless.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        layer.Paint(painter, *document->GetViewManager());
        return image;
    }
    // The addresses serve as identities: an unchanged pointer means that the part was not recorded
    // again.
    std::vector<const OdGiDisplayList*> lists() const
    {
        return {kept[0].GetList(), kept[1].GetList(), kept[2].GetList()};
    }

    std::vector<OdDbCirclePtr> circles;
    std::array<std::uint64_t, 3> revisions{1, 1, 1};
    std::array<CLuKeptDrawing, 3> kept;
    CLuKeptDrawingGroup group;
};

} // namespace

TEST_F(KeptDrawingGroup, ShowsWhatItsPartsShowOneByOne)
{
    const QImage apart = redraw(false);
    // Emptying the kept drawings makes the group start from nothing, not from what the single
    // draws recorded.
    kept = {};
    EXPECT_EQ(redraw(true), apart);
    EXPECT_EQ(redraw(true), apart) << "the second time from the group alone";
}

TEST_F(KeptDrawingGroup, RecordsAgainOnlyThePartOfANewRevision)
{
    redraw(true);
    const std::vector<const OdGiDisplayList*> first = lists();
    redraw(true);
    EXPECT_EQ(lists(), first);

    circles[1]->setRadius(8);
    // The new radius alone would not be noticed; the number tells that the kept drawing is out of
    // date.
    revisions[1] = 2;
    const QImage moved = redraw(true);
    const std::vector<const OdGiDisplayList*> second = lists();
    EXPECT_EQ(second[0], first[0]);
    EXPECT_NE(second[1], first[1]);
    EXPECT_EQ(second[2], first[2]);
    kept = {};
    // With both stores emptied, the next redraw records everything afresh and gives an independent
    // image to compare with.
    group.Clear();
    EXPECT_EQ(redraw(false), moved) << "the group shows the new drawing of the part";
}

TEST_F(KeptDrawingGroup, FollowsTheViewWhenItIsZoomed)
{
    const QImage before = redraw(true);
    // Nothing about the circles or their revisions changes here, so the new image must come from
    // the view's change alone.
    zoomTo({-60, -60}, {60, 60});
    const QImage zoomed = redraw(true);
    EXPECT_NE(zoomed, before);
    kept = {};
    group.Clear();
    EXPECT_EQ(redraw(false), zoomed);
}
