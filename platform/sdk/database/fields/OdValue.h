#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/database/values/OdDbDate.h"
#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdString.h"

#include <cstdint>
#include <variant>

class OdDbDatabase;

/// A typed value, as a table cell or a field holds it: the datum, the kind of quantity it measures and the format in
/// which it is shown. Formatting interprets the same codes as field formats ("%lu2%pr2%ps[$,]", "%au5", date
/// patterns), plus "%tf[...]", the text formatting that stands before the shown value.
class OdValue {
public:
    /// What the value holds. The numbers are those that files and callers store.
    enum DataType : int {
        kUnknown = 0,
        kLong = 1,
        kDouble = 2,
        kString = 4,
        kDate = 8,
        kPoint = 16, ///< Two dimensions.
        k3dPoint = 32,
        kObjectId = 64,
        kBuffer = 128,
        kResbuf = 256,
        /// Whatever was put in: a value of this type is never held, only asked for.
        kGeneral = 512,
    };
    /// What a number measures; it chooses how a number is read and shown.
    enum UnitType : int {
        kUnitless = 0,
        kDistance = 1,
        kAngle = 2,
        kArea = 4,
        kVolume = 8,
        kCurrency = 16,
        kPercentage = 32,
    };
    enum FormatOption : int {
        kFormatOptionNone = 0,
        /// Every digit, no prefix or suffix and no text formatting: the form in which a person edits the value.
        kForEditing = 1,
        /// As kForEditing, and a text between quotes, as a formula takes it.
        kForExpression = 2,
        kUseMaximumPrecision = 4,
        /// Leaves the "%tf[...]" text formatting out.
        kIgnoreMtextFormat = 8,
    };

    OdValue() = default;
    explicit OdValue(const OdString& text) : m_datum(text) {}
    explicit OdValue(std::int32_t number) : m_datum(number) {}
    explicit OdValue(double number, UnitType unit = kUnitless) : m_datum(number), m_unit(unit) {}
    explicit OdValue(const OdDbDate& date) : m_datum(date) {}
    explicit OdValue(const OdGePoint2d& point) : m_datum(point) {}
    explicit OdValue(const OdGePoint3d& point) : m_datum(point) {}
    explicit OdValue(OdDbObjectId object) : m_datum(object) {}

    DataType dataType() const;
    UnitType unitType() const { return m_unit; }
    void setUnitType(UnitType unit) { m_unit = unit; }
    bool isValid() const { return dataType() != kUnknown; }
    /// Back to holding nothing, with no unit and no format.
    void reset() { *this = OdValue(); }

    const OdString& getFormat() const { return m_format; }
    void setFormat(const OdString& format) { m_format = format; }

    // Each read fails, and leaves its argument alone, when the value holds another type.
    bool get(OdString& text) const;
    bool get(std::int32_t& number) const;
    bool get(double& number) const;
    bool get(OdDbDate& date) const;
    bool get(OdGePoint2d& point) const;
    bool get(OdGePoint3d& point) const;
    bool get(OdDbObjectId& object) const;

    // Each keeps the unit and the format.
    void set(const OdString& text) { m_datum = text; }
    void set(std::int32_t number) { m_datum = number; }
    void set(double number) { m_datum = number; }
    void set(const OdDbDate& date) { m_datum = date; }
    void set(const OdGePoint2d& point) { m_datum = point; }
    void set(const OdGePoint3d& point) { m_datum = point; }
    void set(OdDbObjectId object) { m_datum = object; }

    /// In the value's own format. The drawing, which may be null, gives the current units and precisions.
    OdString format(const OdDbDatabase* drawing = nullptr) const;
    /// In the given format; an empty one shows the value in its plain form.
    OdString format(const OdString& format, int options, const OdDbDatabase* drawing) const;

    /// Reads text as a value of the type and unit. A general type takes a whole number, then a real, then the text.
    /// Fails, and changes nothing, for a text that is not wholly such a value. The format stays, and its prefix and
    /// suffix ("$", "%") may stand round the number.
    bool parse(const OdString& text, DataType type, UnitType unit, const OdDbDatabase* drawing);

    friend bool operator==(const OdValue&, const OdValue&) = default;

private:
    using Datum =
        std::variant<std::monostate, std::int32_t, double, OdString, OdDbDate, OdGePoint2d, OdGePoint3d, OdDbObjectId>;

    Datum m_datum;
    UnitType m_unit = kUnitless;
    OdString m_format;
};
