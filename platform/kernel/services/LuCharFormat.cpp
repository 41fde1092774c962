/*
 * Names the codec of a file from a look at its first 4096 bytes.
 */
#include "kernel/services/LuCharFormat.h"

#include <QFile>
#include <QTextCodec>

QString CLuUtils::DetermineCharFormat(QFile* file)
{
    constexpr qint64 kLooked = 4096;
    if (!file || !file->isReadable())
        return {};
    const QByteArray start = file->peek(kLooked);
    if (const QTextCodec* marked = QTextCodec::codecForUtfText(start, nullptr))
        return QString::fromLatin1(marked->name());
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(start.constData(), static_cast<int>(start.size()), &state);
    // A character cut off at the end of the bytes looked at counts as remaining, not as invalid.
    // Plain ASCII gives UTF-8 too.
    return state.invalidChars == 0 ? QStringLiteral("UTF-8") : QString();
}
