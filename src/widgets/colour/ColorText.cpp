/*
 * Converts between a colour and its three decimal components, leaving out alpha.
 */
#include "widgets/colour/ColorText.h"

#include <QStringList>

QString LuColorText::format(const QColor& color)
{
    return QString("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

std::optional<QColor> LuColorText::parse(const QString& text)
{
    QList<int> components;
    // Empty parts are kept by the split, so "1,2," yields a third part that fails as a number.
    for (const QString& part : text.split(',')) {
        bool isNumber = false;
        components << part.toInt(&isNumber);
        if (!isNumber || components.last() < 0 || components.last() > 255)
            return std::nullopt;
    }
    if (components.size() != 3)
        return std::nullopt;
    return QColor(components[0], components[1], components[2]);
}
