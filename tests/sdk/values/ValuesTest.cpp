/*
 * Checks the small value types that a drawing stores: colours, transparency, result buffers and
 * dates. Each test converts a value to another form and back, or changes its kind, and looks at
 * what is left of it.
 */
#include "sdk/database/values/OdCmTransparency.h"
#include "sdk/database/values/OdDbDate.h"
#include "sdk/database/values/OdResBuf.h"

#include <QVariant>

#include <gtest/gtest.h>

TEST(Colors, TheTableHasItsKnownEntriesAndEachIsItsOwnNearest)
{
    // Fixed points of the table, without which the loop below would accept a wrong table that is
    // merely consistent.
    const std::pair<int, std::uint32_t> known[] = {{1, 0xFF0000},  {11, 0xFF7F7F},  {20, 0xFF3F00},  {30, 0xFF7F00},
                                                   {92, 0x00CC00}, {150, 0x007FFF}, {240, 0xFF003F}, {250, 0x333333}};
    for (const auto& [index, rgb] : known)
        EXPECT_EQ(OdCmColor::lookUpRGB(index), rgb) << index;

    for (int index = 1; index <= 255; ++index) {
        OdCmColor color = OdCmColor::fromIndex(index);
        // Turns the index into its RGB value, so that `colorIndex()` below has to search for the
        // nearest entry.
        color.setColorMethod(OdCmColor::kByColor);
        // Compares colours instead of indices, so an entry with a twin of the same colour may be
        // found under the other index.
        EXPECT_EQ(OdCmColor::lookUpRGB(color.colorIndex()), OdCmColor::lookUpRGB(index));
    }
    EXPECT_EQ(OdCmColor(250, 4, 3).colorIndex(), 1);
}

TEST(Colors, SpecialIndicesAreMethodsAndVariantsCompareByValue)
{
    EXPECT_EQ(OdCmColor::fromIndex(256), OdCmColor());
    // The index itself does not remain in the low bytes: 257 leaves no 1 there.
    EXPECT_EQ(OdCmColor::fromIndex(0).color(), 0xC1000000);
    EXPECT_EQ(OdCmColor::fromIndex(257).color(), 0xC8000000);
    EXPECT_EQ(QVariant::fromValue(OdCmColor(1, 2, 3)), QVariant::fromValue(OdCmColor(1, 2, 3)));
    EXPECT_NE(QVariant::fromValue(OdCmColor(1, 2, 3)), QVariant::fromValue(OdCmColor(1, 2, 4)));
}

TEST(Transparency, EveryPercentageSurvivesItsAlpha)
{
    for (int percent = 0; percent <= 100; ++percent)
        EXPECT_EQ(OdCmTransparency::fromPercent(percent).percent(), percent);
}

TEST(ResBuf, TheCodeDecidesTheKindOfValue)
{
    const OdResBufPtr item = OdResBuf::newRb(OdResBuf::kRtInt16, 7);
    EXPECT_THROW(item->getString(), OdError);
    EXPECT_THROW(item->setDouble(1.5), OdError);
    // One integer kind to another keeps the 7; the change to a string below drops it.
    item->setRestype(OdResBuf::kRtInt32);
    EXPECT_EQ(item->getInt32(), 7);
    item->setRestype(OdResBuf::kRtString);
    EXPECT_TRUE(item->getString().isEmpty());
}

TEST(ResBuf, ALongChainIsCopiedComparedAndFreedWithoutRecursion)
{
    OdResBufBuilder builder;
    // Long enough that one nested call for each item would exhaust the stack. Both chains are
    // freed at the end of the test.
    for (int number = 0; number < 300'000; ++number)
        builder.add(OdResBuf::kDxfXdInteger32, number);
    const OdResBufPtr copy = OdResBuf::copyChain(builder.first());
    EXPECT_TRUE(OdResBuf::equalChains(copy, builder.first()));

    // Changing the last item makes the comparison walk the whole chain, and shows that the copy
    // shares no items: otherwise both chains would change and stay equal.
    copy->last()->setInt32(-1);
    EXPECT_FALSE(OdResBuf::equalChains(copy, builder.first()));
}

TEST(Date, SurvivesItsStoredForms)
{
    const OdDbDate date(QDateTime({2001, 2, 3}, {14, 5, 9}, Qt::UTC));
    // The day is padded with a zero, where the C library's `ctime` uses a blank.
    EXPECT_EQ(date.ctime().toStdString(), "Sat Feb 03 14:05:09 2001");
    EXPECT_EQ(OdDbDate::fromJulianFraction(date.julianFraction()), date);
    EXPECT_EQ(OdDbDate::fromPackedValue(date.packedValue()), date);
}
