#pragma once

#include <QColor>
#include <QString>

#include <optional>

/// True colours as the picker writes and reads them: "255,128,0".
namespace LuColorText {

QString format(const QColor& color);
/// None unless the text is three whole numbers from 0 to 255.
std::optional<QColor> parse(const QString& text);

} // namespace LuColorText
