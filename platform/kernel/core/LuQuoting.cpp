/*
 * Wraps text in quotation marks, so that a"b becomes "a""b".
 */
#include "kernel/core/LuQuoting.h"

QString CLuUtils::quoteString(const QString& text, bool single)
{
    const QChar mark = single ? u'\'' : u'"';
    QString inside = text;
    inside.replace(mark, QString(2, mark));
    return mark + inside + mark;
}
