/*
 * Checks the record behind one dimension palette setting: which fields make two records count as
 * the same setting, how its texts and attached dimension ids change, and how out-of-range codes
 * are put right. Most tests start from fullSetting(), whose fields hold distinctive values, so a
 * field that is skipped or reset shows up. Comparison takes a record on the left and a pointer on
 * the right, which is why the tests pass addresses. The records work alone; a TestDrawing appears
 * just where real object ids are needed.
 */
#include "dimensions/palette/LuDimItem.h"
#include "support/sdk/TestDrawing.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace testing;

/// A setting with every field away from its default.
CLuDimItem fullSetting()
{
    CLuDimItem item;
    item.setItemName("F1");
    item.setToleranceDisplay(CLuDimItem::kDeviation);
    item.setTolerancePrecision(3);
    item.setUnitPrecision(2);
    item.setParenthesis(true);
    item.setCenterDimension(true);
    item.setOffsetText(1);
    item.setTextJustification(8);
    item.addTextAbove("Typ");
    item.addTextBelow("REF");
    item.addTextAfter("mm");
    item.addTextBefore("Max");
    item.setOverideText("<> x2");
    item.setDimensionValue(12.5);
    item.setToleranceLimitLower(0.1);
    item.setToleranceLimitUpper(0.25);
    item.setFileName("/tmp/f1.dimfvt");
    return item;
}

// One edit to a record, with a label that names the edited field when an expectation fails.
struct Change {
    const char* field;
    std::function<void(CLuDimItem&)> apply;
};

TEST(DimItem, IsAnotherSettingWhenAnyAppliedFieldDiffers)
{
    // Each edit must give a value other than the one in fullSetting(), such as tolerance precision
    // 3 becoming 4; otherwise the row compares equal records and fails. A new compared field needs
    // a value there and a row here.
    const std::vector<Change> changes = {
        {"tolerance display", [](CLuDimItem& item) { item.setToleranceDisplay(CLuDimItem::kLimits); }},
        {"tolerance precision", [](CLuDimItem& item) { item.setTolerancePrecision(4); }},
        {"unit precision", [](CLuDimItem& item) { item.setUnitPrecision(0); }},
        {"parenthesis", [](CLuDimItem& item) { item.setParenthesis(false); }},
        {"centre", [](CLuDimItem& item) { item.setCenterDimension(false); }},
        {"justification", [](CLuDimItem& item) { item.setTextJustification(5); }},
        {"above, in letter case only", [](CLuDimItem& item) { item.addTextAbove("TYP"); }},
        {"below", [](CLuDimItem& item) { item.addTextBelow(""); }},
        {"after", [](CLuDimItem& item) { item.addTextAfter("cm"); }},
        {"before", [](CLuDimItem& item) { item.addTextBefore("Min"); }},
        {"override", [](CLuDimItem& item) { item.setOverideText({}); }},
        {"offset text", [](CLuDimItem& item) { item.setOffsetText(2); }},
        {"lower limit", [](CLuDimItem& item) { item.setToleranceLimitLower(-0.1); }},
        {"upper limit, in the last bit",
         [](CLuDimItem& item) { item.setToleranceLimitUpper(std::nextafter(0.25, 1.0)); }},
    };
    const CLuDimItem original = fullSetting();
    for (const Change& change : changes) {
        // A new record for each row, so that exactly one field differs and an earlier edit cannot
        // hide a field that the comparison misses.
        CLuDimItem changed = fullSetting();
        change.apply(changed);
        EXPECT_FALSE(changed == &original) << change.field;
        EXPECT_TRUE(changed != &original) << change.field;
    }
}

TEST(DimItem, IsTheSameSettingUnderAnotherNameValueFileOrDimensions)
{
    TestDrawing drawing;
    const CLuDimItem original = fullSetting();
    CLuDimItem renamed = fullSetting();
    renamed.setItemName("Other");
    renamed.setDimensionValue(99);
    renamed.setFileName({});
    // The line stands in for a dimension: the comparison has to ignore attached ids, whatever they
    // refer to.
    renamed.attachDimension({drawing.addLine({0, 0}, {1, 0})});
    EXPECT_TRUE(renamed == &original);
    EXPECT_FALSE(renamed != &original);
}

TEST(DimItem, NeverEqualsANullRecordOrANotANumberLimit)
{
    CLuDimItem item = fullSetting();
    EXPECT_FALSE(item == nullptr);
    EXPECT_TRUE(item != nullptr);
    item.setToleranceLimitUpper(std::numeric_limits<double>::quiet_NaN());
    // Not-a-number is unequal even to itself, so a record holding one differs from itself. A
    // shortcut in the comparison that returns true for equal addresses would break this.
    EXPECT_FALSE(item == &item);
}

TEST(DimItem, AddingATextReplacesIt)
{
    CLuDimItem item = fullSetting();
    // "Max" becomes "Min", not "MaxMin"; an empty text clears what was there.
    item.addTextBefore("Min");
    item.addTextAbove("");
    EXPECT_EQ(item.getTextBefore(), "Min");
    EXPECT_EQ(item.getTextAbove(), "");
}

TEST(DimItem, AttachesEachDimensionOnceInOrderOfFirstAttachment)
{
    TestDrawing drawing;
    const OdDbObjectId a = drawing.addLine({0, 0}, {1, 0});
    const OdDbObjectId b = drawing.addLine({0, 1}, {1, 1});
    const OdDbObjectId c = drawing.addLine({0, 2}, {1, 2});
    CLuDimItem item;
    // Reads the list anew at each call, so one lambda serves after every change to the item.
    const auto ids = [&item] { return std::vector<OdDbObjectId>(item.getDimIds().begin(), item.getDimIds().end()); };

    item.attachDimension({a, b, a});
    EXPECT_THAT(ids(), ElementsAre(a, b));
    // b is already attached and keeps its place; only c is appended.
    item.attachDimension({b, c});
    EXPECT_THAT(ids(), ElementsAre(a, b, c));
    item.dettachDimenson({b});
    EXPECT_THAT(ids(), ElementsAre(a, c));
    // Detaching an id that is no longer attached, and passing empty lists, must leave a and c as
    // they are.
    item.dettachDimenson({b});
    item.attachDimension({});
    item.dettachDimenson({});
    EXPECT_THAT(ids(), ElementsAre(a, c));
    EXPECT_TRUE(item.isDimensionAttached(c));
    EXPECT_FALSE(item.isDimensionAttached(b));

    // The record's list is its own once either side changes.
    OdArray<OdDbObjectId> given = {b};
    // Setting replaces the whole list, so a and c go. The append to the caller's array afterwards
    // must not reach the record.
    item.setDimIds(given);
    given.append(c);
    EXPECT_THAT(ids(), ElementsAre(b));
}

TEST(DimItem, ValidRangesPutWrongCodesToTheirDefaults)
{
    CLuDimItem item;
    item.setToleranceDisplay(7);
    // A wrong code goes to the default, not to the nearest end: precision 9 becomes 0, not 8.
    item.setTolerancePrecision(9);
    item.setUnitPrecision(-1);
    item.setOffsetText(3);
    item.setTextJustification(0);
    item.limitToValidRanges();
    EXPECT_EQ(item.getToleranceDisplay(), CLuDimItem::kNone);
    EXPECT_EQ(item.getTolerancePrecision(), 0);
    EXPECT_EQ(item.getUnitPrecision(), 0);
    EXPECT_EQ(item.getOffsetText(), 0);
    EXPECT_EQ(item.getTextJustification(), CLuDimItem::kMiddleCenter);

    CLuDimItem valid = fullSetting();
    valid.setTolerancePrecision(8);
    valid.setTextJustification(9);
    valid.setToleranceDisplay(CLuDimItem::kBasic);
    const CLuDimItem before = valid;
    valid.limitToValidRanges();
    // The comparison covers the texts, flags and limits too, so this also shows that valid records
    // keep those. It says nothing of name, value, file or attached ids, which it ignores.
    EXPECT_TRUE(valid == &before);

    // Each range at its ends: the value just beyond one is put back, the end itself kept.
    struct Row {
        // Pointers to a setter and its getter let one loop check all five codes; both signatures
        // must match the class exactly.
        void (CLuDimItem::*set)(const int&);
        const int& (CLuDimItem::*get)() const;
        int lowest;
        int highest;
        int fallback;
    };
    for (const Row& row : {
             Row{&CLuDimItem::setToleranceDisplay, &CLuDimItem::getToleranceDisplay, 0, 4, 0},
             Row{&CLuDimItem::setTolerancePrecision, &CLuDimItem::getTolerancePrecision, 0, 8, 0},
             Row{&CLuDimItem::setUnitPrecision, &CLuDimItem::getUnitPrecision, 0, 8, 0},
             Row{&CLuDimItem::setOffsetText, &CLuDimItem::getOffsetText, 0, 2, 0},
             Row{&CLuDimItem::setTextJustification, &CLuDimItem::getTextJustification, 1, 9, 5},
         }) {
        // For justification, with range 1 to 9 and default 5, the four pairs are 0 to 5, 1 to 1, 9
        // to 9 and 10 to 5.
        for (const auto& [given, kept] :
             {std::pair{row.lowest - 1, row.fallback}, std::pair{row.lowest, row.lowest},
              std::pair{row.highest, row.highest}, std::pair{row.highest + 1, row.fallback}}) {
            CLuDimItem one;
            (one.*row.set)(given);
            one.limitToValidRanges();
            EXPECT_EQ((one.*row.get)(), kept) << given;
        }
    }
}

} // namespace
