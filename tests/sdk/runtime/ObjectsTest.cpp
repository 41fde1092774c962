/*
 * Checks the run-time class system, the smart pointers that convert by it, and the shared buffer
 * of arrays. The small Shape hierarchy serves the first two: its class descriptions are shared by
 * the tests, so a test that registers a class or adds an extension takes it back before it ends.
 */
#include "sdk/runtime/OdArray.h"
#include "sdk/runtime/OdRxClass.h"

#include <gtest/gtest.h>

namespace shapes {

struct Shape : OdRxObject {
    ODRX_DECLARE_MEMBERS(Shape);
};
struct Square : Shape {
    ODRX_DECLARE_MEMBERS(Square);
};
/// A class of the language only: it has its base's run-time class.
struct Tile : Square {};
struct Area : OdRxObject {
    ODRX_DECLARE_MEMBERS(Area);
};

ODRX_DEFINE_MEMBERS(Shape, OdRxObject);
ODRX_DEFINE_MEMBERS(Area, OdRxObject);
// Unlike the two classes above, Square cannot create objects through its class until rxInit has
// run.
ODRX_DEFINE_MODULE_MEMBERS(Square, Shape, "Square", "");

} // namespace shapes

using namespace shapes;

TEST(RunTimeClass, CreatesObjectsOnlyWhileRegistered)
{
    EXPECT_THROW(Square::createObject(), OdError);
    Square::rxInit();
    EXPECT_THROW(Square::rxInit(), OdError);
    EXPECT_TRUE(OdRxClass::find("Square")->create()->isKindOf(Shape::desc()));
    Square::rxUninit();
    EXPECT_EQ(OdRxClass::find("Square"), nullptr);
}

TEST(RunTimeClass, InheritsProtocolExtensions)
{
    const auto area = Area::createObject();
    // The extension is added to the base only, so finding it from a Square means that the search
    // climbs to the parent class.
    Shape::desc()->addX(Area::desc(), area);
    EXPECT_EQ(Square().queryX<Area>(), area.get());
    Shape::desc()->delX(Area::desc());
    EXPECT_EQ(Square().queryX<Area>(), nullptr);
}

TEST(SmartPointer, ThrowsForTheWrongClassWhereCastGivesNull)
{
    const OdRxObjectPtr shape = Shape::createObject();
    EXPECT_TRUE(Square::cast(shape).isNull());
    EXPECT_THROW(OdSmartPtr<Square>{shape}, OdError_NotThatKindOfClass);
    // Neither the null cast nor the conversion that threw may leave a reference behind.
    EXPECT_EQ(shape->numRefs(), 1);
}

TEST(SmartPointer, CastsByTheRunTimeClassOnlyWhereTheClassHasItsOwn)
{
    static_assert(OdRx::HasOwnClass<Square> && OdRx::HasOwnClass<const Square>);
    static_assert(!OdRx::HasOwnClass<Tile>);

    // A Tile answers with Square's run-time class: only the language can tell it from a Square.
    const OdRxObjectPtr tile = odNew<OdRxObjectImpl<Tile>>();
    const OdRxObjectPtr square = odNew<OdRxObjectImpl<Square>>();
    EXPECT_EQ(Square::cast(tile).get(), tile.get());
    EXPECT_EQ(Shape::cast(square).get(), square.get());
    EXPECT_TRUE(Area::cast(square).isNull());
    EXPECT_EQ(OdSmartPtr<Tile>{tile}.get(), tile.get());
    // A check of the run-time class alone would let this through, and the pointer would then treat
    // a plain Square as a Tile.
    EXPECT_THROW(OdSmartPtr<Tile>{square}, OdError_NotThatKindOfClass);
}

TEST(Array, SharesItsBufferUntilWrittenAndChecksIndexes)
{
    const OdIntArray original{1, 2, 3};
    OdIntArray copy = original;
    // Read as const, because access that allows writing may give the copy a buffer of its own.
    EXPECT_EQ(std::as_const(copy).begin(), original.begin());
    copy[0] = 7;
    EXPECT_EQ(original[0], 1);
    EXPECT_THROW(copy[3], OdError_InvalidIndex);
    EXPECT_THROW(OdIntArray().last(), OdError_InvalidIndex);
}
