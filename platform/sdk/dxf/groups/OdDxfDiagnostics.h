#pragma once

#include "sdk/runtime/OdArray.h"

#include <QCoreApplication>

#include <cstdint>

/// Words the errors and collects the warnings of one file, each with the place that it is about.
class OdDxfDiagnostics {
    Q_DECLARE_TR_FUNCTIONS(OdDxfDiagnostics)

public:
    /// The position of what concerns the file as a whole.
    static constexpr std::uint32_t kWholeFile = 0;

    OdDxfDiagnostics(QString fileName, bool binary) : m_fileName(std::move(fileName)), m_binary(binary) {}

    [[noreturn]] void fail(std::uint32_t position, const QString& problem, OdResult code = eDamagedFile) const;
    void warn(std::uint32_t position, const QString& repair);
    /// The first hundred, and a count of the rest.
    OdStringArray warnings() const;

private:
    OdString located(std::uint32_t position, const QString& message) const;

    QString m_fileName;
    bool m_binary;
    OdStringArray m_warnings;
    int m_unlisted = 0;
};
