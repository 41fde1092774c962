/*
 * Keeps the table of standard plot scales, and reads, changes, copies and files the page setup of
 * a layout. All the properties live in one `PageSetup` member, which the setters change only after
 * asserting that the object is open for write. The scale functions are static and look a type up
 * in the table, so they do not touch that member. `describe` names the fields once for loading and
 * saving alike.
 */
#include "sdk/database/layouts/OdDbPlotSettings.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

#include <iterator>

ODRX_DEFINE_STORED_MEMBERS(OdDbPlotSettings, OdDbObject, "AcDbPlotSettings", "PLOTSETTINGS");

namespace {

// A scale is the ratio of the two numbers, both in the same unit: a quarter inch to the foot is
// 0.25 to 12, or 1 to 48.
struct StdScale {
    double paper;
    double drawing;
    const char* name;
};

/// In the order of `OdDbPlotSettings::StdScaleType`, from `k1_128in_1ft`. An imperial scale is inches on paper to a
/// foot in the drawing.
constexpr StdScale kStdScales[] = {
    {1.0 / 128, 12, R"(1/128" = 1'-0")"},
    {1.0 / 64, 12, R"(1/64" = 1'-0")"},
    {1.0 / 32, 12, R"(1/32" = 1'-0")"},
    {1.0 / 16, 12, R"(1/16" = 1'-0")"},
    {3.0 / 32, 12, R"(3/32" = 1'-0")"},
    {1.0 / 8, 12, R"(1/8" = 1'-0")"},
    {3.0 / 16, 12, R"(3/16" = 1'-0")"},
    {1.0 / 4, 12, R"(1/4" = 1'-0")"},
    {3.0 / 8, 12, R"(3/8" = 1'-0")"},
    {1.0 / 2, 12, R"(1/2" = 1'-0")"},
    {3.0 / 4, 12, R"(3/4" = 1'-0")"},
    {1, 12, R"(1" = 1'-0")"},
    {3, 12, R"(3" = 1'-0")"},
    {6, 12, R"(6" = 1'-0")"},
    {12, 12, R"(1'-0" = 1'-0")"},
    {1, 1, "1:1"},
    {1, 2, "1:2"},
    {1, 4, "1:4"},
    {1, 5, "1:5"},
    {1, 8, "1:8"},
    {1, 10, "1:10"},
    {1, 16, "1:16"},
    {1, 20, "1:20"},
    {1, 30, "1:30"},
    {1, 40, "1:40"},
    {1, 50, "1:50"},
    {1, 100, "1:100"},
    {2, 1, "2:1"},
    {4, 1, "4:1"},
    {8, 1, "8:1"},
    {10, 1, "10:1"},
    {100, 1, "100:1"},
    {1000, 1, "1000:1"},
    {1.5, 12, R"(1 1/2" = 1'-0")"},
};

// Scale to fit is type 0 and has no entry, so the number of entries equals the last type, 34. This
// catches a missing entry but not two in the wrong order.
static_assert(std::size(kStdScales) == OdDbPlotSettings::k1and1_2in_1ft);

// Takes a plain int, so that a number that is no enumerator can be tested too. The table starts at
// type 1, hence the shift: `k1_1` is 16 and finds entry 15. Zero, negative numbers and those above
// 34 give null.
const StdScale* stdScaleOf(int type)
{
    return type > OdDbPlotSettings::kScaleToFit && type <= OdDbPlotSettings::k1and1_2in_1ft ? &kStdScales[type - 1]
                                                                                            : nullptr;
}

} // namespace

bool OdDbPlotSettings::isStdScaleType(int type)
{
    // Scale to fit counts as standard although the table has no entry for it.
    return type == kScaleToFit || stdScaleOf(type);
}

double OdDbPlotSettings::stdScaleValue(StdScaleType type)
{
    const StdScale* scale = stdScaleOf(type);
    // `k1_4in_1ft` gives 0.25 / 12, about 0.0208. No entry has the ratio 0, so 0 can only mean
    // that there is no fixed scale; test for it before dividing.
    return scale ? scale->paper / scale->drawing : 0;
}

OdString OdDbPlotSettings::stdScaleName(StdScaleType type)
{
    const StdScale* scale = stdScaleOf(type);
    return scale ? OdString(scale->name) : OdString();
}

bool OdDbPlotSettings::isInchesToTheFoot(StdScaleType type)
{
    // The architect's scales are types 1 to 15, except for the one and a half inch scale, which
    // comes last, after the decimal ones. A new type must keep this range whole.
    return (type >= k1_128in_1ft && type <= k1ft_1ft) || type == k1and1_2in_1ft;
}

void OdDbPlotSettings::setPageSetup(const PageSetup& setup)
{
    // Comes before the change, so that an object not open for write is refused with its setup
    // intact.
    assertWriteEnabled();
    m_setup = setup;
}

void OdDbPlotSettings::getPlotPaperSize(double& width, double& height) const
{
    width = m_setup.paperWidth;
    height = m_setup.paperHeight;
}

void OdDbPlotSettings::getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const
{
    left = m_setup.leftMargin;
    bottom = m_setup.bottomMargin;
    right = m_setup.rightMargin;
    top = m_setup.topMargin;
}

void OdDbPlotSettings::getCustomPrintScale(double& numerator, double& denominator) const
{
    numerator = m_setup.scalePaperUnits;
    denominator = m_setup.scaleDrawingUnits;
}

void OdDbPlotSettings::getPlotWindowArea(double& xMin, double& yMin, double& xMax, double& yMax) const
{
    xMin = m_setup.windowMin.x;
    yMin = m_setup.windowMin.y;
    xMax = m_setup.windowMax.x;
    yMax = m_setup.windowMax.y;
}

void OdDbPlotSettings::getPlotOrigin(double& x, double& y) const
{
    x = m_setup.plotOrigin.x;
    y = m_setup.plotOrigin.y;
}

void OdDbPlotSettings::setOption(Option option, bool on)
{
    assertWriteEnabled();
    // Changes the one bit and keeps the others, also those without a name here. The default
    // options are 688; `kPlotHidden` on makes them 696, and off again 688.
    m_setup.options = on ? m_setup.options | option : m_setup.options & ~option;
}

void OdDbPlotSettings::setShadePlot(ShadePlotType type)
{
    assertWriteEnabled();
    m_setup.shadePlot = type;
}

void OdDbPlotSettings::setShadePlotResLevel(ShadePlotResLevel level)
{
    assertWriteEnabled();
    m_setup.shadePlotResLevel = level;
}

void OdDbPlotSettings::setShadePlotCustomDPI(std::int16_t dotsPerInch)
{
    assertWriteEnabled();
    m_setup.shadePlotCustomDPI = dotsPerInch;
}

void OdDbPlotSettings::setPaperImageOrigin(const OdGePoint2d& origin)
{
    assertWriteEnabled();
    m_setup.paperImageOrigin = origin;
}

void OdDbPlotSettings::copyFrom(const OdRxObject* source)
{
    const auto* settings = dynamic_cast<const OdDbPlotSettings*>(source);
    // Two objects of the same class are copied whole by the base class, which also gets a source
    // that is no plot settings at all.
    if (!settings || settings->isA() == isA()) {
        OdDbObject::copyFrom(source);
        return;
    }
    // Between a layout and plain plot settings only the page setup passes over, so a layout keeps
    // its name, block and limits.
    setPageSetup(settings->pageSetup());
    // An object outside a drawing notes the drawing its settings came from; one that is in a
    // drawing keeps its own.
    if (!isDBRO())
        rememberDatabase(settings->database());
}

// The order of the calls is part of the format, because a binary drawing holds values without
// their group codes. A field that is moved, added or dropped here changes both what is read and
// what is written.
void OdDbPlotSettings::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbPlotSettings");
    filer.field(1, m_setup.name);
    filer.field(2, m_setup.device);
    filer.field(4, m_setup.mediaName);
    filer.field(6, m_setup.viewName);
    filer.field(40, m_setup.leftMargin);
    filer.field(41, m_setup.bottomMargin);
    filer.field(42, m_setup.rightMargin);
    filer.field(43, m_setup.topMargin);
    filer.field(44, m_setup.paperWidth);
    filer.field(45, m_setup.paperHeight);
    filer.field(46, m_setup.plotOrigin.x);
    filer.field(47, m_setup.plotOrigin.y);
    filer.field(48, m_setup.windowMin.x);
    filer.field(49, m_setup.windowMin.y);
    filer.field(140, m_setup.windowMax.x);
    filer.field(141, m_setup.windowMax.y);
    filer.exact(142, m_setup.scalePaperUnits);
    filer.exact(143, m_setup.scaleDrawingUnits);
    filer.field(70, m_setup.options);
    filer.field(72, m_setup.paperUnits);
    filer.field(73, m_setup.rotation);
    filer.field(74, m_setup.type);
    filer.field(7, m_setup.styleSheet);
    filer.field(75, m_setup.stdScaleType);
    // Files older than R2004 are not given the shade plot fields, but loading asks for them
    // whatever the version.
    if (filer.version() >= OdDb::kDwgR2004 || filer.isLoading()) {
        filer.field(76, m_setup.shadePlot);
        filer.field(77, m_setup.shadePlotResLevel);
        filer.field(78, m_setup.shadePlotCustomDPI);
    }
    // The ratio is filed beside the scale type and not worked out from it here, so the two must
    // already agree when they are set.
    filer.exact(147, m_setup.stdScale);
    filer.field(148, m_setup.paperImageOrigin.x);
    filer.field(149, m_setup.paperImageOrigin.y);
}
