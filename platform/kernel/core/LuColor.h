#pragma once

#include <QColor>

/// The kernel hands out colours packed as 0x00BBGGRR.
namespace LuColor {

inline unsigned pack(const QColor& color)
{
    return static_cast<unsigned>(color.red() | color.green() << 8 | color.blue() << 16);
}

inline QColor unpack(unsigned packed)
{
    return QColor(packed & 0xFF, packed >> 8 & 0xFF, packed >> 16 & 0xFF);
}

} // namespace LuColor
