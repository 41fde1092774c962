/*
 * A validator with two made-up devices edits the plot settings of a new drawing's first layout,
 * and the tests read the result back from those settings. Accepted values must bring along what
 * depends on them, such as paper size, margins or the custom scale, while refused ones must leave
 * the whole drawing as its snapshot had it. The standard scales are also checked against their own
 * display names, which a small parser turns into numbers.
 */
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/layouts/OdDbPlotSettingsValidator.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbViewTableRecord.h"
#include "support/sdk/TestDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

struct PlotSettingsValidator : testing::Test {
    PlotSettingsValidator()
    {
        // Margins run left, bottom, right, top. A4_lying therefore prints on 297 - 5 - 7 = 285 by
        // 210 - 6 - 8 = 196, and Near is sized within half a millimetre of that so that the two
        // compete in the closest media test.
        validator.setDevices({{"Pen",
                               {{"A4_lying", "A4 lying", 297, 210, {5, 6, 7, 8}},
                                {"Letter", "Letter (8.5 x 11)", 215.9, 279.4, {0, 0, 0, 0}},
                                {"Near", "Near", 285.5, 196, {0, 0, 0, 0}}}},
                              {"Ink", {{"A3_lying", "A3 lying", 420, 297, {10, 10, 10, 10}}}}});
        // The layout stays open for writing through the whole test, since the setters are handed
        // this very object.
        settings = OdDbLayout::cast(
            drawing->getLayoutDictionaryId().openAs<OdDbDictionary>()->getAt("Layout1", OdDb::kForWrite));
    }

    // Members are destroyed in reverse order, so the drawing, declared first, outlives the
    // settings pointer into it.
    TestDrawing drawing;
    OdDbPlotSettingsValidator validator;
    OdSmartPtr<OdDbPlotSettings> settings;
};

TEST_F(PlotSettingsValidator, ADeviceBringsItsMediaWithTheirSizeAndMargins)
{
    // The media is asked for by its display name in another case, yet the canonical name is what
    // gets stored.
    ASSERT_EQ(validator.setPlotCfgName(settings.get(), "Pen", "letter (8.5 X 11)"), eOk);
    EXPECT_EQ(settings->getPlotCfgName(), "Pen");
    EXPECT_EQ(settings->getCanonicalMediaName(), "Letter");
    EXPECT_DOUBLE_EQ(settings->pageSetup().paperHeight, 279.4);

    // Without a media name: the one it had where the device has it, else the device's first.
    ASSERT_EQ(validator.setCanonicalMediaName(settings.get(), "A4_lying"), eOk);
    const OdDbPlotSettings::PageSetup& setup = settings->pageSetup();
    EXPECT_EQ(std::vector({setup.leftMargin, setup.bottomMargin, setup.rightMargin, setup.topMargin}),
              std::vector<double>({5, 6, 7, 8}));
    ASSERT_EQ(validator.setPlotCfgName(settings.get(), "Pen"), eOk);
    EXPECT_EQ(settings->getCanonicalMediaName(), "A4_lying");
    ASSERT_EQ(validator.setPlotCfgName(settings.get(), "Ink"), eOk);
    EXPECT_EQ(settings->getCanonicalMediaName(), "A3_lying");
    EXPECT_DOUBLE_EQ(settings->pageSetup().paperWidth, 420);

    OdArray<OdString> media;
    validator.canonicalMediaNameList(settings.get(), media);
    EXPECT_EQ(media, OdArray<OdString>({"A3_lying"}));
}

TEST_F(PlotSettingsValidator, TheClosestMediaIsFoundInEitherUnitsAndByPrintableArea)
{
    validator.setPlotCfgName(settings.get(), "Pen");
    // The request is 213.36 x 281.94 mm, which misses Letter by 2.54 mm each way; without the
    // conversion from inches it would be nowhere near any sheet.
    ASSERT_EQ(validator.setClosestMediaName(settings.get(), 8.4, 11.1, OdDbPlotSettings::kInches, false), eOk);
    EXPECT_EQ(settings->getCanonicalMediaName(), "Letter");
    // A4's printable area is 285 x 196; the whole of Near comes closer to that.
    ASSERT_EQ(validator.setClosestMediaName(settings.get(), 285, 196, OdDbPlotSettings::kMillimeters, true), eOk);
    EXPECT_EQ(settings->getCanonicalMediaName(), "A4_lying");
    // With whole sheets compared, Near is off by 0.5 in width alone and A4_lying by 12 and 14, so
    // the same request now picks the other media.
    ASSERT_EQ(validator.setClosestMediaName(settings.get(), 285, 196, OdDbPlotSettings::kMillimeters, false), eOk);
    EXPECT_EQ(settings->getCanonicalMediaName(), "Near");
}

TEST_F(PlotSettingsValidator, AValueRefusedChangesNothing)
{
    validator.setPlotCfgName(settings.get(), "Pen", "A4_lying");
    OdDbPlotSettings* target = settings.get();
    // Each setter is wrapped in a lambda so that it runs inside the loop, with a comparison right
    // after it. Device names are matched with their case, so "pen" is refused where "Pen" is
    // listed. The cast numbers lie just outside their enumerations: standard scales run from 0,
    // the fit, to 34, which makes -1 and 35 the nearest bad values.
    const std::vector<std::pair<const char*, std::function<OdResult()>>> refused = {
        {"a device not listed", [&] { return validator.setPlotCfgName(target, "pen"); }},
        {"a media of another device", [&] { return validator.setPlotCfgName(target, "Pen", "A3_lying"); }},
        {"a media not listed", [&] { return validator.setCanonicalMediaName(target, "A0"); }},
        {"a closest media of no size",
         [&] { return validator.setClosestMediaName(target, 0, 10, OdDbPlotSettings::kMillimeters, false); }},
        {"a fifth turn", [&] { return validator.setPlotRotation(target, OdDbPlotSettings::PlotRotation(4)); }},
        {"no plot type", [&] { return validator.setPlotType(target, OdDbPlotSettings::PlotType(-1)); }},
        {"no units", [&] { return validator.setPlotPaperUnits(target, OdDbPlotSettings::PlotPaperUnits(3)); }},
        {"a view the drawing lacks", [&] { return validator.setPlotViewName(target, "Front"); }},
        {"a scale of zero", [&] { return validator.setStdScale(target, 0); }},
        {"a standard scale not known",
         [&] { return validator.setStdScaleType(target, OdDbPlotSettings::StdScaleType(35)); }},
        {"a standard scale below fit",
         [&] { return validator.setStdScaleType(target, OdDbPlotSettings::StdScaleType(-1)); }},
        {"a drawing unit of zero", [&] { return validator.setCustomPrintScale(target, 1, 0); }},
        {"an endless origin", [&] { return validator.setPlotOrigin(target, INFINITY, 0); }},
        {"a window with no number", [&] { return validator.setPlotWindowArea(target, 0, 0, NAN, 1); }},
    };
    // One snapshot serves all cases, as none may change the drawing; should one do so, the first
    // label reported is the one to look at.
    const DrawingSnapshot before = drawing.snapshot();
    for (const auto& [what, set] : refused) {
        EXPECT_EQ(set(), eInvalidInput) << what;
        EXPECT_EQ(drawing.snapshot(), before) << what;
    }
    // A missing target has a code of its own, apart from the one for bad values.
    EXPECT_EQ(validator.setPlotType(nullptr, OdDbPlotSettings::kExtents), eNullObjectPointer);
}

TEST_F(PlotSettingsValidator, AStandardScaleBringsItsValue)
{
    // The value is paper length over drawing length in one unit. An architect's scale is divided
    // by the 12 inches of a foot: 3/32 / 12 = 1/128, and 1 1/2 / 12 = 1/8.
    const struct {
        OdDbPlotSettings::StdScaleType type;
        double value;
        const char* name;
    } scales[] = {
        {OdDbPlotSettings::k1_128in_1ft, 1.0 / 1536, R"(1/128" = 1'-0")"},
        {OdDbPlotSettings::k3_32in_1ft, 1.0 / 128, R"(3/32" = 1'-0")"},
        {OdDbPlotSettings::k1_4in_1ft, 1.0 / 48, R"(1/4" = 1'-0")"},
        {OdDbPlotSettings::k1ft_1ft, 1, R"(1'-0" = 1'-0")"},
        {OdDbPlotSettings::k1_1, 1, "1:1"},
        {OdDbPlotSettings::k1_2, 0.5, "1:2"},
        {OdDbPlotSettings::k1_5, 0.2, "1:5"},
        {OdDbPlotSettings::k1_100, 0.01, "1:100"},
        {OdDbPlotSettings::k2_1, 2, "2:1"},
        {OdDbPlotSettings::k1000_1, 1000, "1000:1"},
        {OdDbPlotSettings::k1and1_2in_1ft, 1.0 / 8, R"(1 1/2" = 1'-0")"},
    };
    for (const auto& scale : scales) {
        ASSERT_EQ(validator.setStdScaleType(settings.get(), scale.type), eOk) << scale.name;
        EXPECT_EQ(settings->stdScaleType(), scale.type) << scale.name;
        EXPECT_DOUBLE_EQ(settings->pageSetup().stdScale, scale.value) << scale.name;
        EXPECT_EQ(OdDbPlotSettings::stdScaleName(scale.type), scale.name);
    }
    // The custom scale follows as a drafter reads the scale, an architect's paper side in the paper's units.
    const struct {
        OdDbPlotSettings::StdScaleType type;
        OdDbPlotSettings::PlotPaperUnits units;
        double numerator;
        double denominator;
    } customs[] = {
        {OdDbPlotSettings::k1_50, OdDbPlotSettings::kMillimeters, 1, 50},
        {OdDbPlotSettings::k1_50, OdDbPlotSettings::kInches, 1, 50},
        {OdDbPlotSettings::k10_1, OdDbPlotSettings::kInches, 10, 1},
        {OdDbPlotSettings::k1_128in_1ft, OdDbPlotSettings::kInches, 1, 1536},
        {OdDbPlotSettings::k1_4in_1ft, OdDbPlotSettings::kInches, 1, 48},
        {OdDbPlotSettings::k1_4in_1ft, OdDbPlotSettings::kMillimeters, 25.4, 48},
        {OdDbPlotSettings::k1ft_1ft, OdDbPlotSettings::kMillimeters, 25.4, 1},
    };
    for (const auto& custom : customs) {
        // The units go first because the expected numerator depends on those in force when the
        // scale is chosen.
        ASSERT_EQ(validator.setPlotPaperUnits(settings.get(), custom.units), eOk);
        ASSERT_EQ(validator.setStdScaleType(settings.get(), custom.type), eOk);
        double numerator = 0;
        double denominator = 0;
        settings->getCustomPrintScale(numerator, denominator);
        EXPECT_DOUBLE_EQ(numerator, custom.numerator) << OdDbPlotSettings::stdScaleName(custom.type).toStdString();
        EXPECT_EQ(denominator, custom.denominator) << OdDbPlotSettings::stdScaleName(custom.type).toStdString();
    }
    // The last custom case left a scale worth 1; setting 1/8 gives the fitting below a distinct
    // value to keep.
    ASSERT_EQ(validator.setStdScaleType(settings.get(), OdDbPlotSettings::k1and1_2in_1ft), eOk);

    // Fitting keeps the last value, which the page is fitted over anyway.
    ASSERT_EQ(validator.setStdScaleType(settings.get(), OdDbPlotSettings::kScaleToFit), eOk);
    EXPECT_DOUBLE_EQ(settings->pageSetup().stdScale, 1.0 / 8);
    EXPECT_TRUE(OdDbPlotSettings::stdScaleName(OdDbPlotSettings::kScaleToFit).isEmpty());
}

/// What a standard scale's name says: "a:b" is a over b; "x\" = 1'-0\"" is x inches, whole or "1 1/2", to 12.
double valueOfName(const QString& name)
{
    if (const int colon = name.indexOf(':'); colon > 0)
        return name.left(colon).toDouble() / name.mid(colon + 1).toDouble();
    const QString paper = name.section(" = ", 0, 0);
    // The full-foot scale has a foot mark on its paper side, which the inch parsing below could
    // not read.
    if (paper == "1'-0\"")
        return 1;
    double inches = 0;
    // Dropping the closing inch mark and splitting at the space turns "1 1/2" into 1 and 1/2,
    // which add up to 1.5 inches, or 0.125 of a foot.
    for (const QString& part : paper.chopped(1).split(' ')) {
        const QStringList fraction = part.split('/');
        inches += fraction.size() == 2 ? fraction[0].toDouble() / fraction[1].toDouble() : fraction[0].toDouble();
    }
    EXPECT_EQ(name.section(" = ", 1), "1'-0\"") << name.toStdString();
    return inches / 12;
}

TEST(StandardScales, EachIsWorthWhatItsNameSays)
{
    int known = 0;
    // The walk stops at the first number that is not a standard scale, so a gap in the enumeration
    // would end it early; the count checked after the loop catches that.
    for (int type = OdDbPlotSettings::kScaleToFit + 1; OdDbPlotSettings::isStdScaleType(type); ++type) {
        const auto scale = static_cast<OdDbPlotSettings::StdScaleType>(type);
        const QString name = OdDbPlotSettings::stdScaleName(scale);
        EXPECT_DOUBLE_EQ(OdDbPlotSettings::stdScaleValue(scale), valueOfName(name)) << name.toStdString();
        ++known;
    }
    EXPECT_EQ(known, 34);
    EXPECT_FALSE(OdDbPlotSettings::isStdScaleType(-1));
    // Fitting has no ratio of its own, so its table value is 0, although settings switched to it
    // keep their previous scale.
    EXPECT_EQ(OdDbPlotSettings::stdScaleValue(OdDbPlotSettings::kScaleToFit), 0);
}

TEST_F(PlotSettingsValidator, SettersChangeOnlyTheirProperty)
{
    OdDbPlotSettings* target = settings.get();
    validator.setPlotCfgName(target, "Ink");
    const double width = settings->pageSetup().paperWidth;
    ASSERT_EQ(validator.setPlotPaperUnits(target, OdDbPlotSettings::kInches), eOk);
    // Changing the plot units must not convert the paper size, which stays the number the media
    // brought.
    EXPECT_EQ(settings->pageSetup().paperWidth, width);

    // The corners are given in the wrong order on purpose: the smaller x and y become the minimum
    // (-1, 5), the larger ones the maximum (10, 20).
    ASSERT_EQ(validator.setPlotWindowArea(target, 10, 20, -1, 5), eOk);
    EXPECT_TRUE(settings->pageSetup().windowMin.isEqualTo({-1, 5}));
    EXPECT_TRUE(settings->pageSetup().windowMax.isEqualTo({10, 20}));

    ASSERT_EQ(validator.setCustomPrintScale(target, 1, 50), eOk);
    // Switching the standard scale off clears one bit of the options, and the custom pair set just
    // before must survive it.
    ASSERT_EQ(validator.setUseStandardScale(target, false), eOk);
    EXPECT_EQ(settings->pageSetup().scaleDrawingUnits, 50);
    EXPECT_FALSE(settings->pageSetup().options & OdDbPlotSettings::kUseStandardScale);

    const auto view = OdDbViewTableRecord::createObject();
    view->setName("Front");
    // A view name is accepted only once the drawing has a view of that name; the same "Front" is
    // refused in the test of refused values.
    drawing->getViewTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(view);
    ASSERT_EQ(validator.setPlotViewName(target, "Front"), eOk);
    EXPECT_EQ(settings->pageSetup().viewName, "Front");
    ASSERT_EQ(validator.setPlotViewName(target, ""), eOk);
    EXPECT_EQ(settings->pageSetup().viewName, "");
}

} // namespace
