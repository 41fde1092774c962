/*
 * Formats labelled values and sends them line by line to the command line. The public methods
 * build their text from a few shared helpers: decimal and distance turn numbers into text through
 * the units formatter, prefixUnit adds the unit, and the finished line ends in print. The label
 * width and the matrix are state that applies to the calls after they are set, so set both before
 * printing. 3D points, vectors, axes and boxes pass through the matrix, while 2D values and raw
 * arrays are printed as given.
 */
#include "core/reporting/LuCommandPrintHelper.h"

#include "kernel/input/LuUserIO.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "kernel/views/LuView.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/geometry/OdGePoint2d.h"

#include <QCoreApplication>

namespace {

constexpr int kDecimalUnits = 2;
// Given in place of a units, precision or similar argument, it leaves the choice to the drawing's
// setting.
constexpr int kSetting = CLuUnitsFormatter::kDrawingSetting;
/// What " X" takes of the label column.
constexpr int kAxisWidth = 2;

} // namespace

bool CLuCommandPrintHelper::setUserIO(CLuUserIO* io)
{
    // Null is accepted and silences the helper again. The object must outlive the printing, as
    // just the pointer is kept.
    m_io = io;
    return true;
}

bool CLuCommandPrintHelper::setPromptWidth(int width)
{
    // A refused width leaves the former one in force.
    if (width > 0)
        m_width = width;
    return width > 0;
}

void CLuCommandPrintHelper::setUcsMartix(CLuView* view)
{
    // Without a view the matrix stays as it was; it is not reset.
    if (view)
        m_matrix = view->queryX<OdAbstractViewPE>()->ucs(view).toWorld();
}

CLuString CLuCommandPrintHelper::prefixUnit(const CLuString& unit)
{
    // "mm" becomes " mm", while " mm" and an empty unit stay as they are, so applying it twice
    // does no harm.
    return unit.isEmpty() || unit.startsWith(' ') ? unit : CLuString(' ' + unit);
}

void CLuCommandPrintHelper::printString(const CLuString& label) const
{
    // A label longer than the column is not cut off, but pushes its line to the right.
    print(label.rightJustified(m_width));
}

void CLuCommandPrintHelper::printString(const CLuString& label, const CLuString& value) const
{
    print(label.rightJustified(m_width) + ": " + value);
}

void CLuCommandPrintHelper::printBool(const CLuString& label, bool value) const
{
    printString(label, value ? "on" : "off");
}

void CLuCommandPrintHelper::printInt(const CLuString& label, int value) const
{
    CLuString text;
    // Without a user input there is no formatter either. The text stays empty, and print drops the
    // line anyway.
    if (m_io)
        m_io->GetUnitsFormatter()->FormatInteger(text, value);
    printString(label, text);
}

void CLuCommandPrintHelper::printDiskSpace(const CLuString& label, double megabytes) const
{
    // Decimal whatever the drawing's units are, with a fixed precision of 1 instead of the
    // drawing's.
    printString(label, distance(megabytes, kDecimalUnits, 1) + " Mbytes");
}

void CLuCommandPrintHelper::printDist(const CLuString& label, double value, const CLuString& unit) const
{
    printString(label, decimal(value) + prefixUnit(unit));
}

void CLuCommandPrintHelper::printScale(const CLuString& label, double value) const
{
    printString(label, decimal(value));
}

void CLuCommandPrintHelper::printAngle(const CLuString& label, double radians) const
{
    CLuString text;
    if (m_io)
        m_io->GetUnitsFormatter()->FormatAngle(text, kSetting, kSetting, kSetting, false, radians);
    printString(label, text);
}

void CLuCommandPrintHelper::printPoint(const CLuString& label, const OdGePoint3d& point, const CLuString& unit) const
{
    // The point is transformed here and not in printCoordinates, because printRealXYZ uses that
    // too, for values that must stay as they are.
    printHeading(label);
    printCoordinates(m_matrix * point, unit);
}

void CLuCommandPrintHelper::printPoint(const CLuString& label, const OdGePoint2d& point, const CLuString& unit) const
{
    printString(label, pairText(point.x, point.y, unit));
}

void CLuCommandPrintHelper::printPoint(const CLuString& label, const OdGsDCPoint& point) const
{
    // Goes through the 2D overload, so device coordinates are not transformed.
    printPoint(label, OdGePoint2d(point.x, point.y));
}

void CLuCommandPrintHelper::printRealXYZ(const CLuString& label, const double* values, const CLuString& unit) const
{
    // The array must hold three values. The label is not right-aligned here, unlike in
    // printHeading.
    print(label + ':');
    printCoordinates({values[0], values[1], values[2]}, unit);
}

void CLuCommandPrintHelper::printRealXY(const CLuString& label, const double* values, const CLuString& unit) const
{
    printString(label, pairText(values[0], values[1], unit) + ' ');
}

void CLuCommandPrintHelper::printVector3D(const CLuString& label, const OdGeVector3d& vector) const
{
    // A vector is turned by the matrix but not shifted by its origin.
    const OdGeVector3d shown = m_matrix * vector;
    const auto text = [this](double value) { return distance(value, kSetting, kSetting); };
    printString(label, QString("X = %1, Y = %2, Z = %3").arg(text(shown.x), text(shown.y), text(shown.z)));
}

void CLuCommandPrintHelper::printMoment(const CLuString& label, double moment, const OdGeVector3d& axis) const
{
    const OdGeVector3d shown = m_matrix * axis;
    // All arguments are filled in at one go, so a label that itself contains %2 is not taken for a
    // placeholder.
    print(
        QCoreApplication::translate("CLuCommandMassprop", "%1: %2 along [%3,%4,%5]",
                                    "Principal moments value <I,J,K>: <Value> along [X,Y,Z]")
            .arg(label.rightJustified(m_width), decimal(moment), decimal(shown.x), decimal(shown.y), decimal(shown.z)));
}

void CLuCommandPrintHelper::printMoment(const CLuString& label, double moment, const OdGeVector2d& axis) const
{
    // The 2D axis is printed as given, without the matrix.
    print(QCoreApplication::translate("CLuCommandMassprop", "%1: %2 along [%3,%4]",
                                      "Principal moments value <I,J,K>: <Value> along [X,Y]")
              .arg(label.rightJustified(m_width), decimal(moment), decimal(axis.x), decimal(axis.y)));
}

void CLuCommandPrintHelper::printMomentProducts(const CLuString& label, const OdGePoint3d& products,
                                                const CLuString& unit) const
{
    printHeading(label);
    // The point is a mere carrier: its x, y and z hold the products xy, yz and zx, in that order.
    printDist("XY", products.x, unit);
    printDist("YZ", products.y, unit);
    printDist("ZX", products.z, unit);
}

void CLuCommandPrintHelper::printBoundingBox(const CLuString& label, const OdGeExtents3d& box,
                                             const CLuString& unit) const
{
    const OdGePoint3d min = m_matrix * box.minPoint();
    const OdGePoint3d max = m_matrix * box.maxPoint();
    // Two columns narrower, since the rows below add " X" to an empty label. At a width of 25 the
    // label ends in column 23 and the axis letters stand in column 25.
    print(label.rightJustified(m_width - kAxisWidth) + ':');
    printRange({}, "X", min.x, max.x, unit);
    printRange({}, "Y", min.y, max.y, unit);
    printRange({}, "Z", min.z, max.z, unit);
}

void CLuCommandPrintHelper::printBoundingBox(const CLuString& label, const OdGePoint2d& min, const OdGePoint2d& max,
                                             const CLuString& unit) const
{
    // The label stands in the first row alone; the second shows just its axis.
    printRange(label, "X", min.x, max.x, unit);
    printRange({}, "Y", min.y, max.y, unit);
}

void CLuCommandPrintHelper::print(const CLuString& line) const
{
    // Each line passes here and is escaped once, so callers must hand over plain text; text
    // escaped before would show its entities.
    if (m_io)
        m_io->PrintMessage(line.EncodeHTML());
}

void CLuCommandPrintHelper::printHeading(const CLuString& label) const
{
    print(label.rightJustified(m_width) + ':');
}

void CLuCommandPrintHelper::printCoordinates(const OdGePoint3d& point, const CLuString& unit) const
{
    print("X = " + decimal(point.x) + prefixUnit(unit));
    print("Y = " + decimal(point.y) + prefixUnit(unit));
    print("Z = " + decimal(point.z) + prefixUnit(unit));
}

void CLuCommandPrintHelper::printRange(const CLuString& label, const char* axis, double min, double max,
                                       const CLuString& unit) const
{
    // The label "Box" with axis X gives "Box X" before the colon, then both limits. The unit
    // follows the upper limit and holds for both.
    printString(label + ' ' + axis, decimal(min) + " -- " + decimal(max) + prefixUnit(unit));
}

QString CLuCommandPrintHelper::pairText(double x, double y, const CLuString& unit) const
{
    return "X = " + decimal(x) + prefixUnit(unit) + ", Y = " + decimal(y) + prefixUnit(unit);
}

QString CLuCommandPrintHelper::distance(double value, int units, int precision) const
{
    // Empty without a user input, so the callers need no check of their own.
    CLuString text;
    if (m_io)
        m_io->GetUnitsFormatter()->FormatDistance(text, units, precision, kSetting, value);
    return text;
}

QString CLuCommandPrintHelper::decimal(double value) const
{
    return distance(value, kDecimalUnits, kSetting);
}
