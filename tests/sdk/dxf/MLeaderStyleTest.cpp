/*
 * Checks how multileader styles pass through DXF files: which settings are read from a record, and
 * what is written for a style that was left alone or changed. Each test puts the groups of one
 * style into a minimal file, loads it and looks the style up by its handle E. The saved text is
 * compared group by group, because groups that the settings do not cover have to come through as
 * well.
 */
#include "DxfFixture.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/entities/data/OdDbMLeaderStyle.h"

using namespace dxf;
using testing::HasSubstr;

namespace {

/// A dictionary of multileader styles that holds one, E, with the groups of `record` after its head.
Loaded withStyle(const QByteArray& groups)
{
    // The style is reachable only through its owners: C lists D under the name of the style
    // dictionary, and D lists E as Standard.
    return load(header("AC1032") + section("OBJECTS", "0 DICTIONARY|5 C|100 AcDbDictionary|3 ACAD_MLEADERSTYLE|350 D|"
                                                      "0 DICTIONARY|5 D|330 C|100 AcDbDictionary|3 Standard|350 E|"
                                                      "0 MLEADERSTYLE|5 E|330 D|100 AcDbMLeaderStyle|" +
                                                          groups));
}

TEST(MLeaderStyleFile, ReadsTheSettingsOfAnotherProgramsStyleAndWritesItsRecordAsItWas)
{
    const QByteArray groups = "179 2|170 2|171 0|172 1|90 3|40 0.5235987755982988|41 1.5707963267948966|173 1|"
                              "91 -1056964608|92 -2|290 1|42 0.09|291 1|43 0.36|3 Standard|44 0.18|174 1|178 1|175 1|"
                              "176 0|93 -1056964608|45 0.18|292 0|297 0|46 0.18|94 -1056964608|47 1.0|49 1.0|140 1.0|"
                              "293 1|141 0.0|294 1|177 0|142 1.0|295 0|296 1|143 0.125|271 0|272 9|273 9|298 0";
    const Loaded drawing = withStyle(groups);
    EXPECT_EQ(drawing.warnings, "");
    const OdDbMLeaderStylePtr style = OdDbMLeaderStyle::cast(drawing.id("E").openObject());
    ASSERT_TRUE(style);
    const OdDbMLeaderStyle::Settings& read = style->settings();
    EXPECT_EQ(read.drawMLeaderOrderType, OdDbMLeaderStyle::kDrawContentFirst);
    EXPECT_EQ(read.drawLeaderOrderType, OdDbMLeaderStyle::kDrawLeaderTailFirst);
    EXPECT_EQ(read.maxLeaderSegmentsPoints, 3);
    // Angles are stored in radians: 0.5235987755982988 is a sixth of pi, or 30 degrees, and
    // 1.5707963267948966 is half of pi, or 90.
    EXPECT_EQ(read.firstSegmentAngleConstraint, OdDbMLeaderStyle::k30);
    EXPECT_EQ(read.secondSegmentAngleConstraint, OdDbMLeaderStyle::k90);
    EXPECT_TRUE(read.annotative);
    // The whole record is compared as text, so the order of the groups and spellings such as 1.0
    // have to survive too.
    EXPECT_THAT(savedGroups(drawing), HasSubstr(("100 AcDbMLeaderStyle|" + groups + '|').toStdString()));
}

TEST(MLeaderStyleFile, KeepsTheSettingsOfAChangedStyleThroughSavingAndOpening)
{
    const Loaded drawing = withStyle("170 2|3 Standard");
    {
        // The braces let go of the object opened for writing before the drawing is saved.
        const OdDbMLeaderStylePtr style = drawing.id("E").openObject(OdDb::kForWrite);
        ASSERT_TRUE(style);
        style->setSettings({5, OdDbMLeaderStyle::kHorz, OdDbMLeaderStyle::k45, OdDbMLeaderStyle::kDrawContentFirst,
                            OdDbMLeaderStyle::kDrawLeaderTailFirst, true});
    }
    const Loaded copy(saved(drawing));
    EXPECT_EQ(copy.warnings, "");
    const OdDbMLeaderStylePtr read = OdDbMLeaderStyle::cast(copy.id("E").openObject());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->settings().maxLeaderSegmentsPoints, 5);
    EXPECT_EQ(read->settings().firstSegmentAngleConstraint, OdDbMLeaderStyle::kHorz);
    EXPECT_EQ(read->settings().secondSegmentAngleConstraint, OdDbMLeaderStyle::k45);
    EXPECT_EQ(read->settings().drawMLeaderOrderType, OdDbMLeaderStyle::kDrawContentFirst);
    EXPECT_EQ(read->settings().drawLeaderOrderType, OdDbMLeaderStyle::kDrawLeaderTailFirst);
    EXPECT_TRUE(read->settings().annotative);
    // In the record checked next, the horizontal constraint is written as pi and the one of 45
    // degrees as a quarter of pi, 0.7853981633974483.
    EXPECT_THAT(savedGroups(copy), HasSubstr("0 CLASS|1 MLEADERSTYLE|2 AcDbMLeaderStyle|"));
    // What the style does not model follows what it does, as nothing of it stood among those in the file read.
    EXPECT_THAT(savedGroups(copy), HasSubstr("100 AcDbMLeaderStyle|171 0|172 1|90 5|40 3.141592653589793|"
                                             "41 0.7853981633974483|296 1|170 2|3 Standard|"));
}

TEST(MLeaderStyleFile, ReadsAnAngleThatNoStyleOffersAsAnyAngleAndSaysSo)
{
    // These are about 17, 75 and -15 degrees. Being a multiple of 15 is thus not enough, and the
    // sign counts, as the same 15 degrees without it is accepted for the second segment.
    for (const char* angle : {"0.3", "1.3089969389957472", "-0.2617993877991494"}) {
        SCOPED_TRACE(angle);
        const Loaded drawing = withStyle(QByteArray("40 ") + angle + "|41 0.2617993877991494|3 Standard");
        const OdDbMLeaderStylePtr style = OdDbMLeaderStyle::cast(drawing.id("E").openObject());
        ASSERT_TRUE(style);
        EXPECT_EQ(style->settings().firstSegmentAngleConstraint, OdDbMLeaderStyle::kAny);
        EXPECT_EQ(style->settings().secondSegmentAngleConstraint, OdDbMLeaderStyle::k15);
        EXPECT_THAT(drawing.warnings, HasSubstr("was read as any angle"));
    }
}

} // namespace
