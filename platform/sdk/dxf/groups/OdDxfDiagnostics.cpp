/*
 * Words each problem with the file's name and place; an error is thrown at once, while repairs are
 * listed up to a limit and beyond it only counted.
 */
#include "sdk/dxf/groups/OdDxfDiagnostics.h"

void OdDxfDiagnostics::fail(std::uint32_t position, const QString& problem, OdResult code) const
{
    throw OdError(code, located(position, problem));
}

void OdDxfDiagnostics::warn(std::uint32_t position, const QString& repair)
{
    constexpr int kMostListed = 100;
    if (m_warnings.size() < kMostListed)
        m_warnings.append(located(position, repair));
    else
        ++m_unlisted;
}

OdStringArray OdDxfDiagnostics::warnings() const
{
    // The count goes into a copy, so later warnings still add up; after 103 repairs it reads 3.
    OdStringArray all = m_warnings;
    if (m_unlisted > 0)
        all.append(located(kWholeFile, tr("Further repairs: %1.").arg(m_unlisted)));
    return all;
}

OdString OdDxfDiagnostics::located(std::uint32_t position, const QString& message) const
{
    if (position == kWholeFile)
        return tr("%1: %2").arg(m_fileName, message);
    // One call fills all three places, so a "%1" inside the file name or message stays as it is.
    const QString pattern = m_binary ? tr("%1, byte %2: %3") : tr("%1, line %2: %3");
    return pattern.arg(m_fileName, QString::number(position), message);
}
