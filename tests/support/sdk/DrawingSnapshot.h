#pragma once

#include <QStringList>

#include <iosfwd>

class OdDbDatabase;
struct OdVariableInfo;

/// All that a drawing holds at one moment: a line for each live object and each drawing variable.
class DrawingSnapshot {
public:
    explicit DrawingSnapshot(const OdDbDatabase& database);

    const QStringList& lines() const { return m_lines; }
    /// The line of a drawing variable, its name and value: `CECOLOR=c0000000`.
    static QString variableLine(const OdDbDatabase& database, const OdVariableInfo& variable);

    /// Remembers its operand when they differ, so that a failed expectation prints only the lines that do.
    bool operator==(const DrawingSnapshot& other) const;
    friend std::ostream& operator<<(std::ostream& stream, const DrawingSnapshot& snapshot);

private:
    QStringList m_lines;
    mutable QStringList m_comparedWith;
};
