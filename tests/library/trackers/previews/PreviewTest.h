/*
 * Gives preview tests a fixture that speaks in user coordinates: a test moves a tracker's cursor
 * and gets back the entities the tracker would draw. shownAt turns the cursor into world
 * coordinates and hands it to the tracker, shownBy gathers what is drawn, and inUserSystem brings
 * copies of it back. One set of expected numbers therefore serves both coordinate systems.
 */
#pragma once

#include "kernel/trackers/LuEdInputTracker.h"
#include "sdk/graphics/OdGiExtentsCalculator.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

/// A parent preview that shows a line from the world's origin to the cursor it was given.
class ParentPreview : public CLuEdInputTracker {
public:
    // The start stays at the world's origin, which is not the user's origin in the tilted system,
    // so tests check just that the line passes through the cursor.
    void setValue(const OdGePoint3d& point) override { line->setEndPoint(point); }
    OdGiDrawable* drawable() override { return line; }

    OdDbLinePtr line = OdDbLine::createObject();
};

/// Runs in the world's coordinate system and in a moved, turned and tilted one. Tests speak in user coordinates, so
/// they expect the same of both.
class PreviewTest : public WorkbenchTest, public testing::WithParamInterface<bool> {
protected:
    using Entities = std::vector<OdDbEntityPtr>;

    // The system is changed before the test body runs, so trackers built there already meet the
    // tilted working plane.
    PreviewTest()
    {
        if (GetParam())
            type("CCS", "3Point", "3,-2,5", "5,-1,6", "2,1,7");
    }

    OdGeMatrix3d toWorld() const { return database()->GetUserToWorld(); }
    OdGeVector3d normal() const { return database()->GetWorkingPlane().normal(); }
    OdGePoint3d world(const TestPoint& user) const { return toWorld() * OdGePoint3d(user); }
    // Subtracting the transformed origin leaves a pure direction and length; a single transformed
    // point would still carry the system's offset.
    OdGeVector3d worldVector(double x, double y) const { return world({x, y}) - world({0, 0}); }

    // Goes by way of world coordinates to those of the plane that has the working plane's normal.
    OdGePoint3d plane(const TestPoint& user) const { return OdGeMatrix3d::worldToPlane(normal()) * world(user); }
    OdGeVector3d planeVector(double x, double y) const { return plane({x, y}) - plane({0, 0}); }

    // Transforms the given entity itself, so the caller's pointer holds world coordinates
    // afterwards.
    OdDbObjectId add(const OdDbEntityPtr& inUserSystem)
    {
        odCheck(inUserSystem->transformBy(toWorld()));
        return drawing.add(inUserSystem);
    }

    /// Copies in user coordinates. All polylines must lie in the user's XY plane.
    Entities inUserSystem(Entities entities) const
    {
        // Each pointer is replaced by a clone before the transform, so the tracker's own entities
        // stay in place for the next look at them.
        for (OdDbEntityPtr& entity : entities) {
            entity = entity->clone();
            odCheck(entity->transformBy(toWorld().inverse()));
            if (const OdDbPolylinePtr polyline = OdDbPolyline::cast(entity)) {
                EXPECT_TRUE(polyline->plane().isCoplanarTo(OdGePlane::kXYPlane, kTestTolerance));
            }
        }
        return entities;
    }

    Entities shownBy(CLuEdInputTracker& preview) const
    {
        // An entity is kept whole and not taken apart; other drawables go on to the base class,
        // whose drawing leads back here for what they contain.
        struct Collector : OdGiExtentsCalculator {
            using OdGiExtentsCalculator::OdGiExtentsCalculator;

            void draw(const OdGiDrawable* drawable) override
            {
                if (const OdDbEntityPtr entity = OdDbEntity::cast(drawable))
                    entities.push_back(entity);
                else
                    OdGiExtentsCalculator::draw(drawable);
            }

            Entities entities;
        } collector(database());

        collector.draw(preview.drawable());
        return inUserSystem(collector.entities);
    }

    Entities shownAt(CLuEdInputTracker& preview, const TestPoint& cursor) const
    {
        preview.setValue(world(cursor));
        return shownBy(preview);
    }
};

// The parameters false and true become the test name endings World and Tilted. A suite of TEST_P
// tests without this line gets no parameters and does not run.
#define IN_BOTH_SYSTEMS(Suite)                                                                                         \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Bool(), [](const auto& info) { return info.param ? "Tilted" : "World"; })

// A bulge is the tangent of a quarter of the arc's angle: 90 / 4 = 22.5 degrees, which is pi / 8,
// gives about 0.414.
inline const double kQuarter = std::tan(kPi / 8); ///< The bulge of a quarter circle.

// The direction of the major axis counts: (0, 8) does not match (0, -8), though both describe the
// same curve.
inline EntityMatcher IsEllipse(const TestPoint& center, const TestPoint& major, double ratio)
{
    return {"a whole ellipse with the major axis " + testing::PrintToString(major.asVector()) + " and the ratio " +
                std::to_string(ratio),
            [=](const OdDbObject* object) {
                const OdDbEllipsePtr ellipse = OdDbEllipse::cast(object);
                return ellipse && ellipse->isClosed() && ellipse->center().isEqualTo(center, kTestTolerance) &&
                       ellipse->majorAxis().isEqualTo(major.asVector(), kTestTolerance) &&
                       std::abs(ellipse->radiusRatio() - ratio) < kTestTolerance;
            }};
}
