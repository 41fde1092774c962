/*
 * Converts a day number and the milliseconds since midnight to and from QDateTime, a fractional
 * day count and a packed 64-bit value.
 */
#include "sdk/database/values/OdDbDate.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

constexpr int kMillisecondsPerDay = 24 * 60 * 60 * 1000;

} // namespace

OdDbDate::OdDbDate(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return;
    m_julianDay = static_cast<int>(dateTime.date().toJulianDay());
    m_milliseconds = dateTime.time().msecsSinceStartOfDay();
}

OdDbDate OdDbDate::fromJulianFraction(double days)
{
    // Written as a negation so that NaN is turned away too.
    if (!(days >= 0 && days < std::numeric_limits<int>::max()))
        return {};
    // Rounding the whole count before splitting it lets a time just short of midnight carry into
    // the next day. 1.5 gives day 1 and 43200000 milliseconds.
    const std::int64_t milliseconds = std::llround(days * kMillisecondsPerDay);
    return fromPackedValue(milliseconds / kMillisecondsPerDay << 32 | milliseconds % kMillisecondsPerDay);
}

OdDbDate OdDbDate::fromPackedValue(std::int64_t packed)
{
    OdDbDate date;
    date.m_julianDay = static_cast<int>(packed >> 32);
    // The remainder keeps the time below one day whatever the low half holds.
    date.m_milliseconds = static_cast<int>(static_cast<std::uint32_t>(packed) % kMillisecondsPerDay);
    return date;
}

QDateTime OdDbDate::toDateTime(Qt::TimeSpec zone) const
{
    if (m_julianDay == 0)
        return {};
    return {QDate::fromJulianDay(m_julianDay), QTime::fromMSecsSinceStartOfDay(m_milliseconds), zone};
}

double OdDbDate::julianFraction() const
{
    return m_julianDay + double(m_milliseconds) / kMillisecondsPerDay;
}

OdString OdDbDate::ctime() const
{
    return QLocale::c().toString(toDateTime(Qt::UTC), QStringLiteral("ddd MMM dd hh:mm:ss yyyy"));
}
