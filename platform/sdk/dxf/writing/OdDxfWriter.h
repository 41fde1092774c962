#pragma once

#include "sdk/database/OdDbDatabase.h"
#include "sdk/dxf/OdDxfSource.h"
#include "sdk/dxf/writing/OdDxfInventory.h"
#include "sdk/dxf/writing/OdDxfOutFiler.h"

#include <string>

class OdDbBlockTableRecord;
class OdDbMText;

/// Writes a drawing to a device as a file of R2000 or later, section by section.
class OdDxfWriter {
public:
    OdDxfWriter(const OdDbDatabase& database, const OdDxfSource& source, QIODevice& device, OdDb::SaveType type,
                OdDb::DwgVersion version, OdProgress progress);

    /// Throws OdError.
    void write();

private:
    template <class WriteContents>
    void section(const QString& name, WriteContents writeContents);
    void writeHeader();
    void writeVariable(int index);
    void writeClasses();
    void writeTables();
    void writeBlock(const OdDbBlockTableRecord& block);
    void writeEntities(const OdDbBlockTableRecord& block);
    void writeEntity(const OdDbObject& entity, bool inPaperSpace);
    /// Before R2018, a record for each column.
    void writeColumnTexts(const OdDbMText& text, bool inPaperSpace);
    /// Begins one of the records that frame a block or end a sequence.
    void writeFrame(std::string_view type, OdDbHandle handle, OdDbObjectId owner, bool inPaperSpace,
                    OdDbObjectId layer = {});
    /// Returns the entities that are to follow.
    OdDbObjectIdArray writeObject(const OdDbObject& object, bool inPaperSpace = false);
    bool isSheet(const OdDbBlockTableRecord& block) const;

    const OdDbDatabase& m_database;
    const OdDxfSource& m_source;
    OdDb::DwgVersion m_version;
    OdProgress m_progress;
    OdDxfEmitter m_emitter;
    OdDxfTextCodec m_codec;
    OdDxfInventory m_inventory;
    OdDxfOutFiler m_filer;
    std::map<const OdRxClass*, std::string> m_recordTypes;
    int m_written = 0;
};
