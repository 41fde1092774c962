#pragma once

#include "sdk/runtime/OdString.h"

#include <QDateTime>

#include <compare>
#include <cstdint>

/// A date and a time of day as a drawing keeps them, in no particular time zone. Day 0 is no date.
class OdDbDate {
public:
    OdDbDate() = default;
    /// Takes the date and time as they read in their own zone.
    explicit OdDbDate(const QDateTime& dateTime);
    /// Days, with the time since midnight as their fraction. No date when it is out of range.
    static OdDbDate fromJulianFraction(double days);
    static OdDbDate fromPackedValue(std::int64_t packed);

    QDateTime toDateTime(Qt::TimeSpec zone = Qt::LocalTime) const;
    int julianDay() const { return m_julianDay; }
    double julianFraction() const;
    /// The day in the high half, the milliseconds since midnight in the low one.
    std::int64_t packedValue() const { return std::int64_t(m_julianDay) << 32 | m_milliseconds; }
    /// "Sat Feb 03 14:05:09 2001"; empty for no date.
    OdString ctime() const;

    friend auto operator<=>(const OdDbDate&, const OdDbDate&) = default;

private:
    int m_julianDay = 0;
    int m_milliseconds = 0;
};
