/*
 * Checks a spatial index of numbered boxes against a plain search of the same boxes. The index
 * holds only numbers and gets their boxes through a callback into the test's own vector, while a
 * set beside it tracks which numbers should be in. Whatever a test does to the index it must do to
 * that set too, or the two answers drift apart.
 */
#include "sdk/graphics/OdGiSpatialIndex.h"

#include <gmock/gmock.h>

#include <random>
#include <set>

using namespace testing;

namespace {

/// The owner's boxes, and what looking at each of them finds.
struct Boxes {
    std::vector<OdGeExtents2d> boxes;
    std::set<int> indexed;

    // Compares with <=, so a shared edge or corner is a meeting and a region of no size can still
    // meet a box.
    std::vector<int> meeting(const OdGeExtents2d& region) const
    {
        std::vector<int> found;
        for (const int number : indexed) {
            const OdGeExtents2d& box = boxes[number];
            if (box.minPoint().x <= region.maxPoint().x && region.minPoint().x <= box.maxPoint().x &&
                box.minPoint().y <= region.maxPoint().y && region.minPoint().y <= box.maxPoint().y)
                found.push_back(number);
        }
        return found;
    }
};

OdGeExtents2d randomBox(std::mt19937& random)
{
    // Corners within 100 and sizes up to 8 keep the boxes between -100 and 108, so a region from
    // -200 to 200 takes in all of them.
    std::uniform_real_distribution<double> at(-100, 100);
    std::uniform_real_distribution<double> size(0, 8);
    const OdGePoint2d corner(at(random), at(random));
    return {corner, corner + OdGeVector2d(size(random), size(random))};
}

TEST(SpatialIndex, FindsWhatLookingAtEveryBoxFindsAfterLoadingInsertingAndRemovingBoxesThatThenMove)
{
    std::mt19937 random(5);
    Boxes owner;
    for (int number = 0; number < 3000; ++number)
        owner.boxes.push_back(randomBox(random));
    // Its corner touches the region starting at (60, 60), and it contains the point (55, 55). As 1
    // is no multiple of 3, it is never taken out below.
    owner.boxes[1] = {{50, 50}, {60, 60}};
    OdGiSpatialIndex index([&](int number) { return owner.boxes[number]; });

    std::vector<int> loaded;
    for (int number = 0; number < 2000; ++number)
        loaded.push_back(number);
    index.assign(loaded);
    owner.indexed.insert(loaded.begin(), loaded.end());
    for (int number = 2000; number < 3000; ++number) {
        index.insert(number);
        owner.indexed.insert(number);
    }
    // Taken out, moved, and half of them put back where they now lie.
    for (int number = 0; number < 3000; number += 3) {
        // The number leaves while the callback still returns the box it went in with; only then
        // does the box move.
        index.remove(number);
        owner.indexed.erase(number);
        owner.boxes[number] = randomBox(random);
        // Multiples of 6 go back in; 3, 9, 15 and so on stay out.
        if (number % 2 == 0) {
            index.insert(number);
            owner.indexed.insert(number);
        }
    }
    // Touching boxes and a point count.
    std::vector<OdGeExtents2d> regions = {{{60, 60}, {70, 70}}, {{55, 55}, {55, 55}}, {{-200, -200}, {200, 200}}};
    for (int region = 0; region < 200; ++region)
        regions.push_back(randomBox(random));

    for (const OdGeExtents2d& region : regions)
        ASSERT_THAT(index.find(region), UnorderedElementsAreArray(owner.meeting(region)));

    index.clear();
    EXPECT_THAT(index.find({{-200, -200}, {200, 200}}), IsEmpty());
}

TEST(SpatialIndex, LoadsTheFirstNumbersInPlaceOfWhatItHeld)
{
    std::mt19937 random(9);
    Boxes owner;
    for (int number = 0; number < 3000; ++number)
        owner.boxes.push_back(randomBox(random));
    OdGiSpatialIndex index([&](int number) { return owner.boxes[number]; });
    // These numbers lie above 1999, so one left behind by assignFirst(2000) would show up in the
    // region that covers everything.
    index.assign({2500, 2600, 2700});
    index.insert(2999);

    index.assignFirst(2000);
    for (int number = 0; number < 2000; ++number)
        owner.indexed.insert(number);
    std::vector<OdGeExtents2d> regions = {{{-200, -200}, {200, 200}}};
    for (int region = 0; region < 100; ++region)
        regions.push_back(randomBox(random));
    for (const OdGeExtents2d& region : regions)
        ASSERT_THAT(index.find(region), UnorderedElementsAreArray(owner.meeting(region)));

    index.assignFirst(0);
    EXPECT_THAT(index.find({{-200, -200}, {200, 200}}), IsEmpty());
}

} // namespace
