#pragma once

#include "sdk/database/OdDbLoader.h"
#include "sdk/dxf/groups/OdDxfScanner.h"
#include "sdk/dxf/groups/OdDxfTextCodec.h"

#include <span>

/// Turns the groups of one file into the SDK's values.
class OdDxfValues {
    Q_DECLARE_TR_FUNCTIONS(OdDxfValues)

public:
    /// Whether a point with fewer than three coordinates gets the note that lets it be written back so.
    enum class Notes { Without, With };

    OdDxfValues(const OdDxfScanner& scanner, OdDbLoader& loader, OdDxfDiagnostics& diagnostics);

    void setEncoding(OdDb::DwgVersion version, const QString& codePage) { m_codec = OdDxfTextCodec(version, codePage); }
    const OdDxfTextCodec& codec() const { return m_codec; }
    /// Where the repairs of values are told.
    OdDxfDiagnostics& diagnostics() const { return m_diagnostics; }

    /// Says so when the text had to be repaired.
    OdString text(const OdDxfGroup& group) const { return text(group.text, group.position); }
    OdString text(std::string_view encoded, std::uint32_t position) const;
    QByteArray bytes(const OdDxfGroup& group) const { return m_scanner.bytes(group); }
    OdDbObjectId id(const OdDxfGroup& group) const { return m_loader.idOf(OdDbHandle(group.handle())); }
    /// An item for each group, or for each run of them that is a point.
    OdResBufPtr chain(std::span<const OdDxfGroup> groups, Notes notes) const;

private:
    /// Takes the coordinates off the front of the groups.
    static void appendPoint(OdResBufBuilder& items, std::span<const OdDxfGroup>& groups, Notes notes);
    OdResBufPtr item(const OdDxfGroup& group) const;

    const OdDxfScanner& m_scanner;
    OdDbLoader& m_loader;
    OdDxfDiagnostics& m_diagnostics;
    OdDxfTextCodec m_codec;
};
