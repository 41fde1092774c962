/*
 * Implements the ordering of builds and the stored key and date forms that the feed's settings
 * use, plus a helper that makes a message text bold.
 */
#include "files/feed/LuFeedSettings.h"

#include "files/feed/ILuWidgetAppCastMessage.h"

namespace LuFeedSettings {

// "5.10" comes after "5.9" because 10 > 9, and "5.1" equals "5.1.0". One part that is no number
// makes the pair compare as text, so "2.0-rc" comes after "2.0", and an empty build comes before
// "0".
int compareBuilds(const QString& first, const QString& second)
{
    const QStringList a = first.split('.');
    const QStringList b = second.split('.');
    for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = a.value(i, "0");
        const QString y = b.value(i, "0");
        bool xIsNumber = false;
        bool yIsNumber = false;
        const qulonglong xValue = x.toULongLong(&xIsNumber);
        const qulonglong yValue = y.toULongLong(&yIsNumber);
        if (xIsNumber && yIsNumber) {
            if (xValue != yValue)
                return xValue < yValue ? -1 : 1;
        } else if (const int order = QString::compare(x, y); order != 0) {
            return order;
        }
    }
    return 0;
}

QString readKey(int id)
{
    return QStringLiteral("appcast/message%1").arg(id);
}

// A valid date thousands of years back, so no real reminder day equals it.
QDate nextTimeMarker()
{
    return QDate::fromJulianDay(1);
}

} // namespace LuFeedSettings

void ILuWidgetAppCastMessage::formatStringToBold(QString& text)
{
    text.prepend("<b>");
    text.append("</b>");
}
