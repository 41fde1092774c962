/*
 * Formats a real and removes the minus from a zero result.
 */
#include "sdk/runtime/OdNumberText.h"

OdString odDToStr(double value, char format, int precision)
{
    QString text = QString::number(value, format, precision);
    // The text is tested, not the value: -0.001 with 'f' and 2 digits becomes "0.00".
    if (text.startsWith(u'-') && text.toDouble() == 0)
        text.remove(0, 1);
    return text;
}
