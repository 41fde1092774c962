/*
 * Checks the deferred tangent and perpendicular snaps offered for the first point of a line, and
 * the icons that mark them. The fixture draws a circle and a line, puts a deferred tracker into
 * the input context and sets the last point to the circle's centre. A pick moves the cursor, reads
 * the tracker's entity and icon while the request is still open, then clicks. The last test draws
 * the icons straight onto an image and probes single pixels around the centre.
 */
#include "kernel/core/LuColor.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuOsnapPoint.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/requests/LuUserIOTracker.h"
#include "trackers/snaps/LuDeferredTracker.h"

#include <QPainter>

namespace {

class DeferredSnap : public WorkbenchTest {
protected:
    DeferredSnap() : m_tracker(std::make_unique<CLuDeferredTangentTracker>(document.get()))
    {
        zoomTo({-20, -12}, {20, 12});
        document->GetInputContext()->AddTracker(m_tracker.get());
        const OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter({10, 0, 0});
        circle->setRadius(2);
        circleId = drawing.add(circle);
        lineId = drawing.addLine({-10, -5}, {-2, -5});
        // From inside the circle there is no tangent, so no ordinary tangent snap.
        database()->set(OdVar::LASTPOINT, OdGePoint3d(10, 0, 0));
    }
    // Runs before the members are destroyed, so the context lets go of the tracker while it still
    // exists.
    ~DeferredSnap() override { document->GetInputContext()->RemoveTracker(m_tracker.get()); }

    // OSMODE holds a set of snaps as bits, so the bits of the modes are joined with OR.
    int snapModes(std::initializer_list<OdDb::OsnapMode> modes) const
    {
        int bits = 0;
        for (const OdDb::OsnapMode mode : modes)
            bits |= CLuOsnapPoint::GetModeBit(mode);
        return bits;
    }

    /// Picks the first point of a line at the cursor, and looks at the tracker while the cursor is there.
    OdGePoint3d pickAt(const TestPoint& cursor, const OdGePoint3d* base = nullptr)
    {
        OdGePoint3d picked;
        ask([&] { return io()->GetPoint("Specify first point", nullptr, base, &picked); }, moveTo(cursor),
            [&] {
                // Read between the move and the click, because the tracker's state belongs to the
                // cursor position of the open request. Each pick overwrites what the one before it
                // left.
                found = tracker().GetEntity();
                icon = tracker().GetIconType();
            },
            click(cursor));
        return picked;
    }

    const CLuDeferredTracker& tracker() const { return *m_tracker; }

    OdDbObjectId circleId;
    OdDbObjectId lineId;
    OdDbFullSubentPath found;
    int icon = -1;

private:
    std::unique_ptr<CLuDeferredTracker> m_tracker;
};

TEST_F(DeferredSnap, AFirstPointNearACircleSnapsToItsNearestPointAsADeferredTangent)
{
    odSetVar(OdVar::OSMODE, snapModes({OdDb::kOsModeTan}));
    // About 2.12 from the centre 10,0, so some 0.12 outside the circle of radius 2 and close to
    // its edge.
    const OdGePoint3d cursor(12.1, 0.3, 0);
    const OdGePoint3d picked = pickAt(cursor);
    ASSERT_EQ(found.objectIds(), OdDbObjectIdArray{circleId});
    EXPECT_EQ(icon, CLuDeferredTracker::kDeferredTangent);
    // Distance 2 from the centre puts the point on the circle; the next check makes it the near
    // side and not just any point there.
    EXPECT_NEAR(picked.distanceTo({10, 0, 0}), 2, 1e-9);
    EXPECT_LT(picked.distanceTo(cursor), 0.5);
}

TEST_F(DeferredSnap, ALineOffersADeferredPerpendicularOnlyWhilePerpendicularSnapsAreOn)
{
    // The ordinary perpendicular from the last point, which the deferred one finds too, keeps its point.
    const TestPoint cursor{-6, -4.8};
    // The foot of the perpendicular from the last point 10,0 onto the line's direction y = -5. It
    // lies beyond the line itself, which ends at x = -2.
    const TestPoint perpendicular{10, -5};
    const struct {
        int modes;
        bool offered;
        TestPoint picked;
    } cases[] = {
        {snapModes({OdDb::kOsModePerp}), true, perpendicular},
        {snapModes({OdDb::kOsModeTan}), false, cursor},
    };
    for (const auto& [modes, offered, expected] : cases) {
        odSetVar(OdVar::OSMODE, modes);
        EXPECT_THAT(pickAt(cursor), IsNear(expected)) << modes;
        EXPECT_EQ(!found.objectIds().empty(), offered) << modes;
        // The icon is compared only when a snap was offered; otherwise there is no entity for it
        // to belong to.
        if (offered) {
            EXPECT_EQ(found.objectIds(), OdDbObjectIdArray{lineId});
            EXPECT_EQ(icon, CLuDeferredTracker::kDeferredPerpendicular);
        }
    }
}

TEST_F(DeferredSnap, AnOrdinarySnapOfAnotherKindOrABasePointLeavesNoDeferredSnap)
{
    odSetVar(OdVar::OSMODE, snapModes({OdDb::kOsModeEnd, OdDb::kOsModePerp}));
    // The cursor is about 0.22 from the line's end. The end point snap wins, and no deferred
    // perpendicular is left although that mode is on as well.
    EXPECT_THAT(pickAt({-2.2, -4.9}), IsNear({-2, -5}));
    EXPECT_TRUE(found.objectIds().empty());

    odSetVar(OdVar::OSMODE, snapModes({OdDb::kOsModeTan}));
    // The same cursor and mode give a deferred tangent in the first test; the base point is what
    // rules it out here.
    const OdGePoint3d base(0, 10, 0);
    pickAt({12.1, 0.3}, &base);
    EXPECT_TRUE(found.objectIds().empty());
}

} // namespace

// Each kind of snap its own mark in the snap colour; a deferred one adds three dots placed by the size asked.
TEST_F(DeferredSnap, TheTrackIconsDrawTheirOwnMarks)
{
    // Offsets in the rows are multiples of this size, so they follow the snap size in use. They
    // are pixels from the centre, with y growing downwards.
    const int s = CLuOsnapPoint::GetOsnapSize();
    struct Row {
        int type;
        int size;
        std::vector<QPoint> inked;
        std::vector<QPoint> blank;
        /// The top left corners of the dots.
        std::vector<QPoint> dots = {};
    };
    // The size moves the dots but not the mark. Type 5 is asked for at 2 * s, yet its mark inks
    // s,s and leaves 2 * s,2 * s blank, while its dots start at 2 * s + 4; type 1, asked for at s,
    // has them from s + 4. Type 8 leaves all its probed pixels blank.
    const std::vector<Row> rows = {
        {0, s, {{0, -s}, {s, -s}, {-s, -s}, {s, 0}, {0, s}}, {{0, 0}, {s, s}}},
        {2, s, {{-s, -s}, {-s, s}, {s, s}, {-s / 2, 0}, {0, s / 2}, {0, 0}}, {{s, -s}, {s, 0}}},
        {4, 2 * s, {{0, 0}, {s, s}, {-s, -s}, {s, -s}}, {{s, 0}, {2 * s, 2 * s}}},
        {6, s, {{0, 0}, {s, s}, {s, 0}, {0, -s}}, {{s / 2, 0}}},
        {5, 2 * s, {{s, s}, {-s, -s}}, {{2 * s, 2 * s}}, {{2 * s + 4, 2 * s}, {2 * s + 8, 2 * s}, {2 * s + 12, 2 * s}}},
        {1, s, {{0, -s}, {s, 0}}, {{0, 0}}, {{s + 4, s}, {s + 8, s}, {s + 12, s}}},
        {8, s, {}, {{0, 0}, {s, s}, {s, -s}}},
    };
    const QRgb ink = LuColor::unpack(CLuOsnapPoint::GetOsnapColor()).rgb();
    for (const Row& row : rows) {
        QImage canvas(200, 200, QImage::Format_ARGB32);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        CLuTrackerContext context(document.get(), document->GetActiveView(), &painter);
        const OdGePoint3d point = document->GetActiveView()->ScreenToWorld({100, 100});
        CLuUserIOTracker::DrawTrackIcon(row.type, row.size, &context, point);
        painter.end();
        // Taken back from the world point instead of assuming 100,100, so the probes start from
        // the pixel that the view itself gives for that point.
        const QPoint centre = document->GetActiveView()->WorldToScreenPixel(point);
        // An exact match with the snap colour: a pixel blended with the background would fail.
        for (const QPoint& at : row.inked)
            EXPECT_EQ(canvas.pixel(centre + at), ink) << row.type << " at " << at.x() << "," << at.y();
        for (const QPoint& at : row.blank)
            EXPECT_EQ(qAlpha(canvas.pixel(centre + at)), 0) << row.type << " at " << at.x() << "," << at.y();
        // One matching pixel anywhere in the box is enough. QRect's right and bottom are the last
        // pixels inside, hence the inclusive loops.
        const auto inkedIn = [&](const QRect& box) {
            for (int x = box.left(); x <= box.right(); ++x) {
                for (int y = box.top(); y <= box.bottom(); ++y) {
                    if (canvas.pixel(x, y) == ink)
                        return true;
                }
            }
            return false;
        };
        for (const QPoint& dot : row.dots)
            EXPECT_TRUE(inkedIn(QRect(centre + dot, QSize(3, 3)))) << row.type << " dot " << dot.x();
    }
}
