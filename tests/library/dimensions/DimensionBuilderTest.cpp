/*
 * Checks a registry that keeps one creator for a kind of dimension and passes requests on to it.
 * The registry is static and outlives a test, while the creators are locals of the test bodies, so
 * the fixture empties it after every test. The fake creator counts its calls, which shows who was
 * asked.
 */
#include "dimensions/LuDimensionBuilder.h"
#include "dimensions/LuDimensionCreationFilter.h"
#include "dimensions/LuDimensionCreator.h"
#include "kernel/core/LuResult.h"
#include "support/sdk/TestDrawing.h"

#include <gmock/gmock.h>

namespace {

using namespace testing;
using Type = CLuDimensionBuilder::DimensionType;

/// Answers with a given result and records the dimension it was to make.
class Creator : public CLuDimensionCreator {
public:
    Creator(int result, OdDbObjectId made) : m_result(result), m_made(made) {}

    int CreateDimension(CLuCommandContext*, ILuDimensionCreationFilter* filter) override
    {
        ++calls;
        // Most requests here come without a filter; with one, the id is handed over whatever the
        // result is.
        if (filter)
            filter->SetDimensionId(m_made);
        return m_result;
    }

    int calls = 0;

private:
    int m_result;
    OdDbObjectId m_made;
};

class Filter : public ILuDimensionCreationFilter {};

/// Each test leaves the registry as it found it.
class DimensionBuilder : public Test {
protected:
    ~DimensionBuilder() override
    {
        // Covers the kinds that the tests register; a test that uses a kind above 8 has to widen
        // the range.
        for (int type = 0; type <= 8; ++type)
            CLuDimensionBuilder::RemoveCreator(Type(type));
    }
};

TEST_F(DimensionBuilder, AsksTheCreatorOfTheKindAndOnlyThat)
{
    Creator creator(LuResult::kCancel, {});
    CLuDimensionBuilder::SetCreator(&creator, Type(5));
    // The neighbours 4 and 6 have no creator, and neither has -1: each request gives an error and
    // leaves the creator of kind 5 alone.
    for (const int type : {0, 4, 6, -1})
        EXPECT_EQ(CLuDimensionBuilder::CreateDimension(nullptr, nullptr, Type(type)), LuResult::kError) << type;
    EXPECT_EQ(creator.calls, 0);
    // Its own result reaches the caller unchanged.
    EXPECT_EQ(CLuDimensionBuilder::CreateDimension(nullptr, nullptr, Type(5)), LuResult::kCancel);
    EXPECT_EQ(creator.calls, 1);
}

TEST_F(DimensionBuilder, ReplacesAndRemovesCreatorsWithoutOwningThem)
{
    Creator first(LuResult::kNormal, {});
    Creator second(LuResult::kCancel, {});
    CLuDimensionBuilder::SetCreator(&first, Type(2));
    CLuDimensionBuilder::SetCreator(&second, Type(2));
    EXPECT_EQ(CLuDimensionBuilder::CreateDimension(nullptr, nullptr, Type(2)), LuResult::kCancel);

    // Kinds out of range are ignored, so the creator of kind 2 stays.
    for (const int type : {-1, 100})
        CLuDimensionBuilder::RemoveCreator(Type(type));
    EXPECT_EQ(CLuDimensionBuilder::CreateDimension(nullptr, nullptr, Type(2)), LuResult::kCancel);
    CLuDimensionBuilder::RemoveCreator(Type(2));
    EXPECT_EQ(CLuDimensionBuilder::CreateDimension(nullptr, nullptr, Type(2)), LuResult::kError);
    CLuDimensionBuilder::SetCreator(nullptr, Type(3));
    EXPECT_EQ(CLuDimensionBuilder::CreateDimension(nullptr, nullptr, Type(3)), LuResult::kError);
    EXPECT_EQ(first.calls, 0);
    // The requests before and after the removals out of range; the one after its own removal did
    // not reach it.
    EXPECT_EQ(second.calls, 2);
}

TEST_F(DimensionBuilder, HandsTheRequestToTheCreatorWhichNamesWhatItMade)
{
    TestDrawing drawing;
    const OdDbObjectId made = drawing.addLine({0, 0}, {1, 0});
    Creator creator(LuResult::kNormal, made);
    CLuDimensionBuilder::SetCreator(&creator, Type(0));
    Filter filter;
    EXPECT_FALSE(filter.GetDimensionId());
    EXPECT_EQ(CLuDimensionBuilder::CreateDimension(nullptr, &filter, Type(0)), LuResult::kNormal);
    EXPECT_EQ(filter.GetDimensionId(), made);
}

} // namespace
