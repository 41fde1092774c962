/*
 * Checks the lists of file kinds offered for opening and for a new drawing, the filter text made
 * from them, and how a filter number is turned into an extension. The option functions fill
 * parallel lists of descriptions and patterns, which the filter functions join by position. What
 * is offered depends on global resources and feature flags, so the fixture sets these before each
 * test and restores them afterwards.
 */
#include "files/LuFileSettings.h"
#include "files/LuOpenNewUtils.h"
#include "kernel/services/LuResources.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using Data = CLuFileData;

QStringList Joined(const std::vector<CLuString>& texts)
{
    QStringList list;
    for (const CLuString& text : texts)
        list << text;
    return list;
}

/// Starts from a plain product (no native format, no DAE, no Open filter chosen) and leaves it so.
class OpenNewUtils : public ::testing::Test {
protected:
    // The resources are copied here, before the body changes them, so that the destructor can put
    // them back.
    OpenNewUtils() : m_resources(*GetLuResources())
    {
        GetLuResources()->SetNativeFormat({}, {});
        CLuFileSettings::SetFeatureFlags(0);
    }
    ~OpenNewUtils() override
    {
        *GetLuResources() = m_resources;
        CLuFileSettings::SetFeatureFlags(0);
        CLuFileSettings::SetOpenFilterIndex(1);
    }

    static void FullProduct()
    {
        GetLuResources()->SetNativeFormat("QRB", ".qrb");
        CLuFileSettings::SetFeatureFlags(CLuFileSettings::kFeatureDae);
    }

    // Both lists start empty because the options are appended, and the returned count must equal
    // the size of each.
    static QStringList OpenPatterns(int mode)
    {
        std::vector<CLuString> descriptions;
        std::vector<CLuString> patterns;
        const int count = CLuOpenNewUtils::GetOpenOptions(mode, descriptions, &patterns);
        EXPECT_EQ(count, static_cast<int>(descriptions.size()));
        EXPECT_EQ(descriptions.size(), patterns.size());
        return Joined(patterns);
    }

private:
    CLuResources m_resources;
};

TEST_F(OpenNewUtils, EachOpenModeOffersItsKindsAndTheFullProductEndsWithAllFiles)
{
    FullProduct();
    std::vector<CLuString> descriptions;
    std::vector<CLuString> patterns;
    // The list holds seven kinds without the entry for all files; that one is added when the
    // filter text is made.
    EXPECT_EQ(CLuOpenNewUtils::GetOpenOptions(0, descriptions, &patterns), 7);
    EXPECT_EQ(descriptions[5], "QRB (*.qrb)");
    CLuString filter = "kept&";
    CLuOpenNewUtils::GetFilterOpen(descriptions, patterns, filter);
    // Each description and each pattern is followed by an ampersand, and one more closes the text.
    // What the string held before is kept in front.
    EXPECT_EQ(filter, "kept&Drawing (*.dwg)&*.dwg&ASCII/Binary Drawing (*.dxf)&*.dxf&Design Web Format (*.dwf)&*.dwf&"
                      "Drawing Standards (*.dws)&*.dws&Drawing Template (*.dwt)&*.dwt&QRB (*.qrb)&*.qrb&"
                      "DAE (*.dae)&*.dae&All files (*.*)&*.*&&");

    const struct {
        int mode;
        const char* patterns;
    } rows[] = {
        {0, "*.dwg,*.dxf,*.dwf,*.dws,*.dwt,*.qrb,*.dae"},
        {1, "*.dwg,*.dxf,*.dws,*.dwt,*.qrb,*.dae"},
        {2, "*.dxf"},
        {3, "*.dwf"},
        {-4, "*.dwg,*.dxf,*.dws,*.dwt,*.qrb,*.dae"},
    };
    // Mode 1 leaves out the dwf kind, and -4, which is none of the other modes, gets the same list
    // as mode 1.
    for (const auto& row : rows)
        EXPECT_EQ(OpenPatterns(row.mode).join(','), row.patterns) << "mode " << row.mode;
}

TEST_F(OpenNewUtils, APlainProductOffersNeitherItsOwnFormatNorDae)
{
    EXPECT_EQ(OpenPatterns(0).join(','), "*.dwg,*.dxf,*.dwf,*.dws,*.dwt");
}

TEST_F(OpenNewUtils, ListsAreAppendedToAndNotCleared)
{
    std::vector<CLuString> descriptions{"first"};
    // The return value is the size of the whole list, not the number added: one entry was there
    // and one is added, giving 2.
    EXPECT_EQ(CLuOpenNewUtils::GetOpenOptions(3, descriptions, nullptr), 2);
    EXPECT_EQ(CLuOpenNewUtils::GetOpenOptions(3, descriptions, nullptr), 3);
    EXPECT_EQ(Joined(descriptions).join(','), "first,Design Web Format (*.dwf),Design Web Format (*.dwf)");
}

TEST_F(OpenNewUtils, AFilterLeavesOutDescriptionsThatHaveNoPattern)
{
    CLuString filter;
    // The pairs stop at the shorter list, so the second description disappears while the entry for
    // all files is still added.
    CLuOpenNewUtils::GetFilterOpen({"Drawing (*.dxf)", "Lost"}, {"*.dxf"}, filter);
    EXPECT_EQ(filter, "Drawing (*.dxf)&*.dxf&All files (*.*)&*.*&&");
}

TEST_F(OpenNewUtils, TheRememberedOpenFilterKeepsTheFullNumberingAndFallsBackToDrawingsWhereTheModeLacksIt)
{
    FullProduct();
    const struct {
        int mode;
        int stored;
        int index;
        const char* extension;
    } rows[] = {
        {0, 2, 2, "dwf"}, {1, 2, 0, "dwg"}, {2, 2, 0, "dwg"},  {2, 1, 1, "dxf"}, {2, 7, 0, "dwg"},
        {3, 1, 0, "dwf"}, {0, 4, 4, "dwt"}, {1, 3, 3, "dws"},  {1, 5, 5, "qrb"}, {1, 6, 6, "dae"},
        {1, 7, 7, "*"},   {0, 8, 0, "dwg"}, {1, -1, 0, "dwg"},
    };
    // Numbers run over the full list: 0 dwg, 1 dxf, 2 dwf, 3 dws, 4 dwt, 5 qrb, 6 dae, 7 all
    // files. Mode 1 has no dwf, yet dws keeps number 3 there. A stored number the mode lacks, such
    // as 2 in mode 1, gives 0 and dwg; mode 3 falls back to its own dwf.
    for (const auto& row : rows) {
        CLuFileSettings::SetOpenFilterIndex(row.stored);
        // Starting from a number no row expects shows that the function did write the index.
        int index = 99;
        CLuString extension;
        CLuOpenNewUtils::GetOpenOptionIndex(row.mode, index, extension);
        EXPECT_EQ(index, row.index) << "mode " << row.mode << ", stored " << row.stored;
        EXPECT_EQ(extension, row.extension) << "mode " << row.mode << ", stored " << row.stored;
    }
}

TEST_F(OpenNewUtils, WithoutItsOwnFormatOrDaeAllFilesComesRightAfterTheTemplate)
{
    const struct {
        int stored;
        int index;
        const char* extension;
    } rows[] = {{5, 5, "*"}, {6, 0, "dwg"}};
    // Without the two optional kinds the numbers close up: all files moves from 7 to 5, and 6 is
    // already out of range and gives 0.
    for (const auto& row : rows) {
        CLuFileSettings::SetOpenFilterIndex(row.stored);
        int index = 99;
        CLuString extension;
        CLuOpenNewUtils::GetOpenOptionIndex(1, index, extension);
        EXPECT_EQ(index, row.index) << "stored " << row.stored;
        EXPECT_EQ(extension, row.extension) << "stored " << row.stored;
    }
}

TEST_F(OpenNewUtils, NewOffersTheTemplateFirstAndNoAllFiles)
{
    std::vector<CLuString> descriptions;
    std::vector<CLuString> patterns;
    EXPECT_EQ(CLuOpenNewUtils::GetNewOptions(3, descriptions, &patterns), 4);
    CLuString filter;
    CLuOpenNewUtils::GetFilterNew(descriptions, patterns, filter);
    EXPECT_EQ(filter, "Drawing Template (*.dwt)&*.dwt&Drawing (*.dwg)&*.dwg&ASCII/Binary Drawing (*.dxf)&*.dxf&"
                      "Drawing Standards (*.dws)&*.dws&&");

    const struct {
        int asked;
        int index;
        const char* extension;
        Data::FileType type;
    } rows[] = {{0, 0, "dwt", Data::kDwt}, {1, 1, "dwg", Data::kDwg}, {2, 2, "dxf", Data::kDxf},
                {3, 3, "dws", Data::kDws}, {7, 0, "dwt", Data::kDwt}, {-1, 0, "dwt", Data::kDwt}};
    // The index goes in as the request and comes out corrected: 7 and -1 are outside 0 to 3, so
    // both become 0, the template.
    for (const auto& row : rows) {
        int index = row.asked;
        CLuString extension;
        Data::FileType type = Data::kUnknown;
        CLuOpenNewUtils::GetNewOptionIndex(5, index, extension, type);
        EXPECT_EQ(index, row.index) << "asked " << row.asked;
        EXPECT_EQ(extension, row.extension) << "asked " << row.asked;
        EXPECT_EQ(type, row.type) << "asked " << row.asked;
    }
}

} // namespace
