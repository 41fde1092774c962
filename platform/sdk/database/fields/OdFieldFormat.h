#pragma once

#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdString.h"

#include <QHash>
#include <QSet>

#include <optional>

class OdDbDatabase;
class QDateTime;

/// The format of a field: a date pattern, or codes such as "%lu2%pr3%ps[, mm]" for units, precision, case and so on.
class OdFieldFormat {
public:
    /// "Current units" are those of the drawing, which may be null.
    OdFieldFormat(const OdString& format, const OdDbDatabase* drawing);

    OdString ofText(const QString& text) const;
    OdString ofInteger(std::int64_t value) const;
    OdString ofNumber(double value) const;
    /// In radians; shown in the drawing's angular units unless the format names others.
    OdString ofAngle(double radians) const;
    OdString ofPoint(const OdGePoint3d& point) const;
    /// A weight in hundredths of millimetres, in millimetres ("%lw1") or inches ("%lw2"); `usual` without either, and
    /// for the weights that are no width (by layer, by block, the default).
    OdString ofLineweight(int hundredths, const QString& usual) const;
    OdString ofDate(const QDateTime& date) const;
    OdString ofFileName(const QString& path) const;
    OdString ofFileSize(std::int64_t bytes) const;

    /// The format holds no codes, so it is a date pattern, or empty.
    bool isDatePattern() const;

private:
    std::optional<int> number(const char* code) const;
    bool has(const char* code) const { return m_present.contains(code); }
    /// The value after the conversion that "%ct" names.
    double converted(double value) const;
    /// The name of the drawing's scale of this ratio, or the ratio written as "1:n" or "n:1".
    QString scaleName(double scale) const;
    QString separator(const char* code, const QString& usual) const;
    QString bareNumber(double value) const;
    OdString framed(const QString& value) const;

    OdString m_format;
    const OdDbDatabase* m_drawing;
    /// By their two letters: what follows them, and what they hold in brackets.
    QHash<QString, int> m_numbers;
    QHash<QString, QString> m_texts;
    /// Every code, also those with neither number nor brackets ("%sn").
    QSet<QString> m_present;
    std::optional<int> m_decimals;
    /// The plain text before the first code and after it.
    QString m_before;
    QString m_after;
};
