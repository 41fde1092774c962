#pragma once

#include "sdk/database/OdDbDatabase.h"
#include "sdk/dxf/OdDxfSource.h"
#include "sdk/dxf/writing/OdDxfInventory.h"
#include "sdk/dxf/writing/OdDxfOutFiler.h"
#include "sdk/dxf/writing/OdDxfStandIns.h"

#include <QStringList>

#include <string>

class OdDbBlockTableRecord;
class OdDbMText;

/// Writes a drawing to a device as a file of any version from R12 on, section by section. What a version cannot
/// hold is written as what it can where that shows the same: a lightweight polyline before R14 becomes a polyline
/// with vertices, a note in R12 single-line texts, a multiline attribute a single-line one, and a table, a hatch, a
/// tolerance frame or a dimension of a kind the version lacks a reference to a block that pictures it. The rest is
/// left out.
class OdDxfWriter {
public:
    /// `decimalPlaces` limits the reals of an ASCII file; 16 and more write each real exactly.
    OdDxfWriter(const OdDbDatabase& database, const OdDxfSource& source, QIODevice& device, OdDb::SaveType type,
                OdDb::DwgVersion version, OdProgress progress, int decimalPlaces = 16);

    /// Returns what the version could not hold and was left out, one line for all, and what it holds as something
    /// else, one line for all. Throws OdError.
    OdStringArray write();

private:
    template <class WriteContents>
    void section(const QString& name, WriteContents writeContents);
    void writeHeader();
    void writeVariable(int index);
    void writeClasses();
    void writeTables();
    /// The text styles that the file adds for the fonts of notes' runs.
    void writeAddedTextStyles(OdDbObjectId table);
    void writeBlock(const OdDbBlockTableRecord& block);
    /// The block of the model or of the one sheet of R12, which holds no entities there.
    void writeR12Space(const OdDbBlockTableRecord& block);
    void writeEntities(const OdDbBlockTableRecord& block);
    void writeEntity(const OdDbObject& entity, bool inPaperSpace);
    /// Names what an entity that R12 holds has beyond what its record there can say.
    void leaveOutWhatR12Lacks(const OdDbObject& entity);
    /// A lightweight polyline for a version that has none: a polyline with its vertices and their end.
    void writeAsPolyline(const OdDbObject& polyline, bool inPaperSpace);
    /// A note for a version that has none: a single-line text for each run of one look, and lines for the bars of
    /// its fractions. The first takes the note's handle, the others spare ones.
    void writeAsTexts(const OdDbMText& text, bool inPaperSpace);
    /// Writes a reference to the block that pictures an entity the version cannot hold, in its place, under its
    /// handle; false where there is no such block.
    bool writeStandIn(const OdDbEntity& entity, bool inPaperSpace);
    void writeAddedBlock(const OdDxfInventory::AddedBlock& block);
    void writeAddedBlockRecords(OdDbObjectId table);
    /// Of a multiline attribute for a version that has none: the attribute with its text on one line.
    OdDbObjectPtr singleLineForm(const OdDbObject& object) const;
    /// Counts what was written as something the version holds.
    void standIn(OdDxfStandIns::Kind kind);
    /// Begins a record; the type also decides which of its groups the version keeps.
    void beginRecord(std::string_view type);
    /// Counts entities and objects that the version cannot hold.
    void leaveOut(const QString& what, int count = 1);
    /// What was left out, and what was written as something else.
    OdStringArray leftOut() const;
    QString writtenAsOthers() const;
    /// Notes what R12 does with the sheet, which has a block of its own.
    void noteR12Sheet(const OdDbBlockTableRecord& block);
    bool isR12() const { return m_version <= OdDb::kDwgR12; }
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
    std::string m_recordType;
    std::map<QString, int> m_leftOut;
    std::map<OdDxfStandIns::Kind, int> m_standIns;
    /// Of the sheets that R12, which holds one, leaves out; and the name of the one it keeps, if that one's name
    /// does not come back when the file is opened again.
    QStringList m_sheetsLeftOut;
    QString m_sheetRenamed;
    bool m_sheetsLeftOutHeldEntities = false;
    int m_written = 0;
};
