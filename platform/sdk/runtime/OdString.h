#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>

#include <cstdarg>

/// The SDK's text: a QString with the few operations that callers know by other names. Narrow text is UTF-8.
class OdString : public QString {
public:
    OdString() = default;
    // By reference: a text of a class derived from this one then converts by the copy constructor alone, where by
    // value it could as well go through QString, which leaves some compilers undecided.
    OdString(const QString& text) : QString(text) {}
    OdString(QString&& text) : QString(std::move(text)) {}
    OdString(QLatin1String text) : QString(text) {}
    OdString(const char* text) : QString(QString::fromUtf8(text)) {}
    OdString(const wchar_t* text) : QString(text ? QString::fromWCharArray(text) : QString()) {}

    /// Compares without regard to case: negative, zero or positive.
    int iCompare(const QString& other) const { return compare(other, Qt::CaseInsensitive); }

    OdString& makeUpper() { return *this = toUpper(); }
    OdString& makeLower() { return *this = toLower(); }

    /// Remove white space, or any of the given characters, from one end.
    OdString& trimLeft();
    OdString& trimRight();
    OdString& trimLeft(const QString& characters);
    OdString& trimRight(const QString& characters);

    /// Replaces the text as printf would make it, at any length and whatever the locale. "%s" takes UTF-8.
    OdString& format(const char* pattern, ...) __attribute__((format(printf, 2, 3)));
};

Q_DECLARE_TYPEINFO(OdString, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(OdString)

template <>
struct std::hash<OdString> {
    std::size_t operator()(const OdString& text) const noexcept { return qHash(text); }
};
