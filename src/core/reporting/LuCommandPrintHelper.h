#pragma once

#include "kernel/core/LuString.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/graphics/OdGsDCPoint.h"

class CLuUserIO;
class CLuView;
class OdGeExtents3d;
struct OdGePoint2d;
struct OdGeVector2d;

/// Prints labelled values on the command line, the labels right-aligned in one column. It prints nothing until it has
/// a user input, which it does not own.
class CLuCommandPrintHelper {
public:
    bool setUserIO(CLuUserIO* io);
    CLuUserIO* userIO() const { return m_io; }
    /// Refuses a width below 1.
    bool setPromptWidth(int width);
    int promptWidth() const { return m_width; }
    /// From now on 3D points, vectors, axes and boxes are taken from the view's coordinate system into the world.
    void setUcsMartix(CLuView* view);

    /// The unit with a blank before it.
    static CLuString prefixUnit(const CLuString& unit);

    void printString(const CLuString& label) const;
    void printString(const CLuString& label, const CLuString& value) const;
    void printBool(const CLuString& label, bool value) const;
    void printInt(const CLuString& label, int value) const;
    void printDiskSpace(const CLuString& label, double megabytes) const;
    void printDist(const CLuString& label, double value, const CLuString& unit = {}) const;
    void printScale(const CLuString& label, double value) const;
    void printAngle(const CLuString& label, double radians) const;

    void printPoint(const CLuString& label, const OdGePoint3d& point, const CLuString& unit = {}) const;
    void printPoint(const CLuString& label, const OdGePoint2d& point, const CLuString& unit = {}) const;
    void printPoint(const CLuString& label, const OdGsDCPoint& point) const;
    void printRealXYZ(const CLuString& label, const double* values, const CLuString& unit = {}) const;
    void printRealXY(const CLuString& label, const double* values, const CLuString& unit = {}) const;
    /// In the drawing's units, whereas all other lengths are decimal.
    void printVector3D(const CLuString& label, const OdGeVector3d& vector) const;

    void printMoment(const CLuString& label, double moment, const OdGeVector3d& axis) const;
    void printMoment(const CLuString& label, double moment, const OdGeVector2d& axis) const;
    /// The products of inertia xy, yz and zx. They are no point, so they are not transformed.
    void printMomentProducts(const CLuString& label, const OdGePoint3d& products, const CLuString& unit = {}) const;
    void printBoundingBox(const CLuString& label, const OdGeExtents3d& box, const CLuString& unit = {}) const;
    void printBoundingBox(const CLuString& label, const OdGePoint2d& min, const OdGePoint2d& max,
                          const CLuString& unit = {}) const;

private:
    static constexpr int kDefaultWidth = 25;

    void print(const CLuString& line) const;
    void printHeading(const CLuString& label) const;
    void printCoordinates(const OdGePoint3d& point, const CLuString& unit) const;
    void printRange(const CLuString& label, const char* axis, double min, double max, const CLuString& unit) const;
    QString pairText(double x, double y, const CLuString& unit) const;
    QString distance(double value, int units, int precision) const;
    QString decimal(double value) const;

    CLuUserIO* m_io = nullptr;
    int m_width = kDefaultWidth;
    OdGeMatrix3d m_matrix;
};
