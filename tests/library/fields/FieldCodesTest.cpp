/*
 * Pins down the text that the code generator returns for names, formats, hyperlinks and scales,
 * and for the format part alone. Both tests are tables of a built string and its expected text,
 * and need neither a dialog nor a drawing.
 */
#include "fields/LuFieldStrGen.h"

#include <gtest/gtest.h>

namespace {

using Gen = CLuFieldStrGen;

TEST(FieldCodes, AreBuiltFromTheNameAndTheShownFormat)
{
    // Variables rather than literals, because `getNumber` and `getAngle` write to the name they
    // are given.
    OdString area = "AREA";
    OdString angle = "ANGBASE";
    OdString point = "LASTPOINT";
    // An empty format or "(none)" gives the code without `\f`, but a format that does not suit the
    // value gives an empty string: "Decimal" for the text Author, "Upper case" for the number
    // area. File size has no bare form, so "(none)" gives nothing there. A hyperlink without an
    // address shrinks to `\AcVar`, even with a text. Some scale formats, such as "Use scale name",
    // need the `\AcSm.16.2` evaluator instead of `\AcSm`.
    const std::pair<OdString, const char*> rows[] = {
        {Gen::getText("Author", "Title case", false), R"(\AcVar Author \f "%tc4")"},
        {Gen::getText("Author", "(none)", false), R"(\AcVar Author)"},
        {Gen::getText("Author", "", false), R"(\AcVar Author)"},
        {Gen::getText("Author", "Decimal", false), ""},
        {Gen::getText(" SheetSet.Name", "Upper case", true), R"(\AcSm SheetSet.Name \f "%tc1")"},
        {Gen::getCustomField("Zone", "Lower case"), R"(\AcVar CustomDP.Zone \f "%tc2")"},
        {Gen::getDate("Date", "yyyy-MM-dd"), R"(\AcVar Date \f "yyyy-MM-dd")"},
        {Gen::getNumber(area, "Decimal"), R"(\AcVar area \f "%lu2")"},
        {Gen::getNumber(area, "Current units"), R"(\AcVar area \f "%lu6")"},
        {Gen::getNumber(area, "Scientific"), R"(\AcVar area \f "%lu1")"},
        {Gen::getNumber(area, "Upper case"), ""},
        {Gen::getNumber(point, Gen::ePoint), R"(\AcVar lastpoint \f "%pt3")"},
        {Gen::getAngle(angle, "Deg/min/sec"), R"(\AcVar angbase \f "%au1")"},
        {Gen::getAngle(angle, "Surveyor's units"), R"(\AcVar angbase \f "%au4")"},
        {Gen::getFileSize("Bytes"), R"(\AcVar Filesize \f "%ld%by1")"},
        {Gen::getFileSize("KBytes"), R"(\AcVar Filesize \f "%.2f%by2")"},
        {Gen::getFileSize("(none)"), ""},
        {Gen::getFileSize(static_cast<Gen::EFileSize>(3)), R"(\AcVar Filesize \f )"},
        {Gen::getHyperlink("https://example.org", ""), R"(\AcVar \href "https://example.org###1")"},
        {Gen::getHyperlink("https://example.org", "Site"), R"(\AcVar \href "https://example.org##Site#1")"},
        {Gen::getHyperlink("", "Site"), R"(\AcVar)"},
        {Gen::getScaleText(" ?View.Scale", "1:#"), R"(\AcSm ?View.Scale \f "1:%lu2%ct1%qf2816")"},
        {Gen::getScaleText(" ?View.Scale", "#:1"), R"(\AcSm ?View.Scale \f "%lu2%qf2816:1")"},
        {Gen::getScaleText(" ?View.Scale", "#\" = 1'"), R"(\AcSm ?View.Scale \f "%lu4%pr8%ct2%qf2816 = 1'")"},
        {Gen::getScaleText(" ?View.Scale", "Use scale name"), R"(\AcSm.16.2 ?View.Scale \f "%sn")"},
        {Gen::getScaleText(" ?View.Scale", "1\" = #'"),
         R"(\AcSm.16.2 ?View.Scale \f "1\" = %lu2%zs12%ct9[0.0833333333333333]'")"},
        {Gen::getScaleText(" ?View.Scale", ""), R"(\AcSm ?View.Scale \f "%lu2%qf2816")"},
    };
    for (const auto& [built, expected] : rows)
        EXPECT_EQ(built, expected);
    // The caller's string itself has been turned to lower case, so code that needs the original
    // spelling must keep a copy.
    EXPECT_EQ(area, "area");
}

TEST(FieldCodes, GiveTheFormatPartOfEachValueFormat)
{
    // A non-empty part starts with a space, so it can be appended directly to a code: kind 20
    // gives what follows `Lineweight` when "Millimeters" is chosen. Kinds 0, 5 and 29 add nothing.
    const std::pair<int, const char*> rows[] = {
        {0, ""},
        {5, ""},
        {8, R"( \f "%lu4")"},
        {14, R"( \f "%au5")"},
        {20, R"( \f "%.2f mm%lw1")"},
        {21, R"( \f "%.3f"%lw2")"},
        {27, R"( \f "%lu4%pr8%ct2%qf2816 = 1'-0\"")"},
        {28, R"( \f "%sn")"},
        {29, ""},
    };
    // The kind is printed on failure because several rows share the same empty text.
    for (const auto& [kind, part] : rows)
        EXPECT_EQ(Gen::getFieldFormat(static_cast<Gen::EObject>(kind)), part) << kind;
}

} // namespace
