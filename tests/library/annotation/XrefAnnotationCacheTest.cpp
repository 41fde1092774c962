#include "annotation/LuXrefAnnotationObjectCache.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/workbench/WorkbenchTest.h"

namespace {

using namespace testing;
using Ids = OdArray<OdDbObjectId, OdMemoryAllocator<OdDbObjectId>>;

OdDbAnnotationScalePtr scale(const char* name)
{
    const OdDbAnnotationScalePtr made = OdDbAnnotationScale::createObject();
    made->setName(name);
    return made;
}

class XrefAnnotationCache : public WorkbenchTest {
protected:
    CLuXrefAnnotationObjectCache cache;
    CLuDatabasePtr other = CLuDatabase::Create();
    OdDbObjectId a = drawing.add(OdDbText::createObject());
    OdDbObjectId b = drawing.add(OdDbText::createObject());
};

TEST_F(XrefAnnotationCache, KeepsEveryIdInOrderAndTheLatestScalePerDrawing)
{
    const OdDbAnnotationScalePtr latest = scale("1:20");
    EXPECT_TRUE(cache.AddXrefAnnoObjects(database(), a, scale("1:5")));
    EXPECT_TRUE(cache.AddXrefAnnoObjects(database(), b, scale("1:10")));
    EXPECT_TRUE(cache.AddXrefAnnoObjects(database(), a, latest));
    EXPECT_TRUE(cache.AddXrefAnnoObjects(other.get(), b, scale("1:2")));

    Ids ids{b, b};
    EXPECT_TRUE(cache.GetXrefAnnoObjects(database(), ids));
    EXPECT_THAT(ids, ElementsAre(b, b, a, b, a));
    OdDbAnnotationScalePtr found;
    EXPECT_TRUE(cache.GetXrefScaleToAdd(database(), found));
    EXPECT_EQ(found.get(), latest.get());
    EXPECT_TRUE(cache.GetXrefScaleToAdd(other.get(), found));
    EXPECT_EQ(found->getName(), "1:2");

    EXPECT_TRUE(cache.RemoveXrefAnnoObjects(database()));
    EXPECT_FALSE(cache.RemoveXrefAnnoObjects(database()));
    Ids none{a};
    EXPECT_FALSE(cache.GetXrefAnnoObjects(database(), none));
    EXPECT_THAT(none, ElementsAre(a));
    EXPECT_FALSE(cache.GetXrefScaleToAdd(database(), found));
    EXPECT_EQ(found->getName(), "1:2");
    EXPECT_TRUE(cache.GetXrefScaleToAdd(other.get(), found));
}

TEST_F(XrefAnnotationCache, RecordsNothingForANullDrawingIdOrScale)
{
    EXPECT_FALSE(cache.AddXrefAnnoObjects(nullptr, a, scale("1:5")));
    EXPECT_FALSE(cache.AddXrefAnnoObjects(database(), OdDbObjectId(), scale("1:5")));
    EXPECT_FALSE(cache.AddXrefAnnoObjects(database(), a, nullptr));
    Ids ids;
    EXPECT_FALSE(cache.GetXrefAnnoObjects(database(), ids));
    EXPECT_FALSE(cache.GetXrefAnnoObjects(nullptr, ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(cache.RemoveXrefAnnoObjects(nullptr));
}

} // namespace
