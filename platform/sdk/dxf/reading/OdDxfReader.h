#pragma once

#include "sdk/database/OdDbDatabase.h"
#include "sdk/dxf/OdDxfSource.h"
#include "sdk/dxf/reading/OdDxfClassChooser.h"
#include "sdk/dxf/reading/OdDxfInFiler.h"
#include "sdk/dxf/reading/OdDxfLinks.h"
#include "sdk/dxf/reading/OdDxfRecordNames.h"
#include "sdk/dxf/reading/OdDxfValues.h"
#include "sdk/entities/text/OdDbMText.h"

#include <QSet>

#include <map>

/// Reads the contents of one file into an empty database, section by section.
class OdDxfReader {
    Q_DECLARE_TR_FUNCTIONS(OdDxfReader)

public:
    /// The source has the file's path, and is given all else that the drawing is to remember. The file is read from
    /// where it stands.
    OdDxfReader(OdDbDatabase& database, QIODevice& file, OdDxfSource& source, OdProgress progress);

    /// Returns the warnings. Throws OdError.
    OdStringArray read();

private:
    // OdDxfReader.cpp
    void checkFormat();
    /// Reads the next record.
    void advance(OdDxfRecord& record);
    /// Whether the next record is of that type.
    bool comes(std::string_view type) const { return m_ahead.text == type; }
    /// False at the end of the section; throws at the end of the file.
    bool sectionGoesOn();
    /// Whether a record that stands where a section is expected begins one, its mark being damaged: whether its type
    /// is nearly the mark and the name of a section follows at once.
    static bool namesASection(const OdDxfRecord& record);
    void readSection(const OdDxfRecord& section);
    void readHeader(const OdDxfRecord& section);
    void readClasses();
    void keepSection(const OdDxfRecord& section);
    void readObjects();
    void finish();
    void loadVariables(bool thoseWithIds);
    void callLoadedHooks(const std::vector<OdDbObject*>& objects);

    // OdDxfReaderTables.cpp
    void readTables();
    void readTableHead(OdDb::Table kind, const OdDxfRecord& record);
    void readTableRecord(OdDb::Table kind, const OdDxfRecord& record);
    void readBlocks();
    void readBlock();
    OdDbHandle reserveFrameHandle(OdDbHandle handle);
    void readEntities();
    /// Without a block, the entity goes to the space that its record names.
    void readEntity(OdDbObjectId block);
    OdDbOwnedList readFollowers();
    /// Takes a text's settings of columns out of its record.
    void readColumnSettings(OdDbObject& entity);
    /// Whether the record is that of a further column, which is taken into the text of the first.
    bool readFurtherColumn();
    void joinFurtherColumns();
    OdDbObjectId spaceOf(OdDbObjectId statedOwner);

    OdDbObjectId add(OdDbObject* object, OdDbHandle handle, OdDbObjectId owner, std::uint32_t position);

    OdDbDatabase& m_database;
    OdDxfSource& m_source;
    OdProgress m_progress;
    OdDxfDiagnostics m_diagnostics;
    OdDxfScanner m_scanner;
    OdDbLoader m_loader;
    OdDxfValues m_values;
    OdDxfRecordNames m_names;
    OdDxfLinks m_links;
    OdDxfInFiler m_filer;
    OdDxfClassChooser m_classes;

    /// The group that begins the next record; its text is empty at the end of the file.
    OdDxfGroup m_ahead;
    bool m_atEnd = false;
    OdDxfRecord m_record;
    OdDxfRecord m_follower;
    unsigned m_recordCount = 0;

    std::vector<std::pair<int, OdResBufPtr>> m_variables;
    OdDbHandle m_handseed;
    OdDbObjectId m_namedObjects;
    OdDbObjectId m_modelSpace;
    QSet<OdDbObjectId> m_sheetBlocks;
    /// A text in columns, the handles of its further columns' records, and what those that were read held.
    struct ColumnText {
        OdDbMText* text = nullptr;
        std::vector<OdDbHandle> furtherColumns;
        std::map<OdDbHandle, OdString> parts;
    };
    std::vector<ColumnText> m_columnTexts;
    /// The records still to come of further columns, by handle, with the index of their text.
    std::map<OdDbHandle, std::size_t> m_furtherColumns;
    /// The database keeps them alive.
    std::vector<OdDbObject*> m_nonEntities;
    std::vector<OdDbObject*> m_followers;
    std::vector<OdDbObject*> m_entities;
};
