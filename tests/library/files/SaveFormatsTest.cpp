/*
 * Checks the table of formats that save-as offers: which rows it has, their order, and how rows
 * are found, preselected and copied into a file record. The table depends on the product's
 * resources, the feature flags, a set of exclusions and a file type, so tests set these before
 * they build one. Row numbers are the common currency: the stored choice, the dialog and the
 * record lookups all use them, and they shift when the edition adds rows. One test without the
 * fixture covers how a record's lock file follows its path.
 */
#include "files/LuCommandSaveBase.h"
#include "files/LuFileSettings.h"
#include "files/LuSaveFormats.h"
#include "kernel/services/LuResources.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Data = CLuFileData;

/// Every test starts from a plain product (no mechanical edition, no native format, no DAE) and leaves it so.
class SaveFormats : public ::testing::Test {
protected:
    // The resources are global, so a full copy is taken before the first change and written back
    // at the end.
    SaveFormats() : m_resources(*GetLuResources())
    {
        GetLuResources()->SetMechanicalEdition(false);
        GetLuResources()->SetDwgOnly(false);
        GetLuResources()->SetNativeFormat({}, {});
        CLuFileSettings::SetFeatureFlags(0);
        CLuFileSettings::SetSaveAsFormatIndex(0);
    }
    ~SaveFormats() override
    {
        *GetLuResources() = m_resources;
        // These settings are not part of the copied resources and need a reset of their own, as
        // does the static template flag.
        CLuFileSettings::SetFeatureFlags(0);
        CLuFileSettings::SetSaveAsFormatIndex(0);
        CLuCommandSaveBase::m_bSavingTemplateFile = false;
    }

    // Adds six rows to the plain 31: two mechanical drawings, three native versions and DAE, 37 in
    // all. The extension is given with its dot, while the rows hold it without.
    static void FullProduct()
    {
        GetLuResources()->SetMechanicalEdition(true);
        GetLuResources()->SetNativeFormat("QRB", ".qrb");
        CLuFileSettings::SetFeatureFlags(CLuFileSettings::kFeatureDae);
    }

    // The position in the list equals the row number, so tests can read row numbers off it.
    static QStringList Names(const CLuSaveFormats& formats)
    {
        QStringList names;
        for (int i = 0; i < formats.size(); ++i)
            names << formats.GetSaveFileFormat(i).m_name;
        return names;
    }

private:
    CLuResources m_resources;
};

// Nine versions each of DWG (rows 0 to 8), ASCII DXF (9 to 17) and binary DXF (18 to 26), then
// four single rows make 31. Row 13 is thus the fifth ASCII version, R18, described as R2004-2006.
TEST_F(SaveFormats, PlainTableHoldsItsRowsInOrder)
{
    const CLuSaveFormats formats(0, Data::kUnknown);
    ASSERT_EQ(formats.size(), 31);
    const QStringList names = Names(formats);
    EXPECT_EQ(names.mid(0, 9).join(','), "R32 DWG,R27 DWG,R24 DWG,R21 DWG,R18 DWG,R15 DWG,R14 DWG,R13 DWG,R12 DWG");
    EXPECT_EQ(names[9], "R32 DXF");
    EXPECT_EQ(names[17], "R12 DXF");
    EXPECT_EQ(names[18], "R32 DXF( Binary )");
    EXPECT_EQ(names.mid(27).join(','), "DWF,DWS,DWT,SPH");

    // The name and keyword of this row are SPH, but its extension is shp. It has no drawing
    // version.
    const CLuSaveFileFormat shape = formats.GetSaveFileFormat(30);
    EXPECT_EQ(shape.m_keyword, "SPH");
    EXPECT_EQ(shape.m_extension, "shp");
    EXPECT_EQ(shape.m_dwgVersion, OdDb::kDwgUnknown);

    const CLuSaveFileFormat binary = formats.GetSaveFileFormat(26);
    EXPECT_EQ(binary.m_description, "R12 Binary Drawing (*.dxf)");
    EXPECT_EQ(binary.m_fileType, Data::kDxb);
    EXPECT_EQ(binary.m_dwgVersion, OdDb::kDwgR12);
    EXPECT_EQ(binary.m_nativeVersion, Data::kNative7);
    EXPECT_EQ(formats.GetSaveFileFormat(13).m_description, "R2004-2006 ASCII Drawing (*.dxf)");
}

// Each mechanical row comes right before the plain DWG row of its version, so all rows after the
// first four move down by two.
TEST_F(SaveFormats, FullProductAddsMechanicalNativeAndDaeRows)
{
    FullProduct();
    const CLuSaveFormats formats(0, Data::kUnknown);
    ASSERT_EQ(formats.size(), 37);
    const QStringList names = Names(formats);
    EXPECT_EQ(names.mid(0, 4).join(','), "R32 Mech DWG,R32 DWG,R27 Mech DWG,R27 DWG");
    EXPECT_EQ(formats.GetSaveFileFormat(0).m_fileType, Data::kMechanicalDwg);
    EXPECT_EQ(formats.GetSaveFileFormat(2).m_keyword, "RM27");
    EXPECT_EQ(names.mid(33).join(','), "QRB R7,QRB R6,QRB R5,DAE");

    const CLuSaveFileFormat native6 = formats.GetSaveFileFormat(34);
    EXPECT_EQ(native6.m_description, "QRB 6.0 (*.qrb)");
    EXPECT_EQ(native6.m_extension, "qrb");
    EXPECT_EQ(native6.m_keyword, "R6");
    EXPECT_EQ(native6.m_fileType, Data::kQrb);
    EXPECT_EQ(native6.m_nativeVersion, Data::kNative6);
    EXPECT_EQ(native6.m_dwgVersion, OdDb::kDwgUnknown);
}

TEST_F(SaveFormats, ExclusionsAndTypeFilterChooseTheSections)
{
    // The exclusions are bits: 1 drops DWF, 2 drops DWT and 4 drops DWS. So 7 leaves 31 - 3 = 28
    // rows, while 8 drops nothing.
    struct Case {
        int exclusions;
        Data::FileType type;
        bool dwgOnly;
        int rows;
        const char* first;
        const char* optional; // the DWF, DWS, DWT and shape rows kept
    };
    // The type kDxf brings both the ASCII and the binary rows, 9 + 9 = 18, whereas kDxb alone
    // gives an empty table. A DWG-only product keeps just the nine DWG rows, whatever else would
    // be allowed.
    const Case cases[] = {
        {4, Data::kUnknown, false, 30, "R32 DWG", "DWF,DWT,SPH"},
        {7, Data::kUnknown, false, 28, "R32 DWG", "SPH"},
        {8, Data::kUnknown, false, 31, "R32 DWG", "DWF,DWS,DWT,SPH"},
        {0, Data::kDxf, false, 18, "R32 DXF", ""},
        {0, Data::kDxb, false, 0, "", ""},
        {0, Data::kMechanicalDwg, false, 0, "", ""},
        {2, Data::kDwt, false, 0, "", ""},
        {0, Data::kDwt, false, 1, "DWT", "DWT"},
        {0, Data::kDxf, true, 0, "", ""},
        {0, Data::kUnknown, true, 9, "R32 DWG", ""},
    };
    for (const Case& c : cases) {
        GetLuResources()->SetDwgOnly(c.dwgOnly);
        const CLuSaveFormats formats(c.exclusions, c.type);
        const QStringList names = Names(formats);
        EXPECT_EQ(formats.size(), c.rows) << c.exclusions << " " << c.type;
        EXPECT_EQ(names.value(0), c.first) << c.exclusions << " " << c.type;
        EXPECT_EQ(names.filter(QRegExp("^(DWF|DWS|DWT|SPH)$")).join(','), c.optional) << c.exclusions << " " << c.type;
    }
    // The last case left the product DWG-only, and a DXF table would be empty with that.
    GetLuResources()->SetDwgOnly(false);
    const CLuSaveFormats dxf(0, Data::kDxf);
    EXPECT_EQ(dxf.GetSaveFileFormat(9).m_name, "R32 DXF( Binary )");
    // Valid rows are 0 to 17. One step outside on either side gives an empty format of unknown
    // type, not a failure.
    for (int outside : {-1, 18}) {
        const CLuSaveFileFormat none = dxf.GetSaveFileFormat(outside);
        EXPECT_EQ(none.m_fileType, Data::kUnknown);
        EXPECT_TRUE(none.m_description.isEmpty());
    }
}

// The lock belongs to the path at the time of locking. A new path leaves it in place until Lock is
// called again, which releases the old file and takes the new one.
TEST(FileData, HeldLockMovesOnlyWhenLockedAgain)
{
    QTemporaryDir folder;
    const CLuString first = folder.filePath("a.dxf"), second = folder.filePath("b.dxf");
    CLuFileData record(first);
    record.Lock(true);
    ASSERT_TRUE(record.IsLocked());
    // From here until the next Lock call the record names b.dxf but still holds the lock of a.dxf.
    record.SetFilePath(second);
    EXPECT_EQ(record.GetFilePath(), second);
    EXPECT_TRUE(QFile::exists(first + ".lock"));
    EXPECT_FALSE(QFile::exists(second + ".lock"));

    record.Lock(true);
    EXPECT_TRUE(record.IsLocked());
    EXPECT_FALSE(QFile::exists(first + ".lock"));
    EXPECT_TRUE(QFile::exists(second + ".lock"));

    // The first record still holds b.dxf, so this one moves to a name of its own, b.dxfx.
    CLuFileData unlocked(first);
    unlocked.SetFilePath(second + "x");
    EXPECT_FALSE(unlocked.IsLocked());
    EXPECT_FALSE(QFile::exists(second + "x.lock"));
    unlocked.Lock(true);
    EXPECT_TRUE(QFile::exists(second + "x.lock"));
}

TEST_F(SaveFormats, FilterPairsDescriptionsWithPatterns)
{
    // Each row adds its description and pattern with & between them, and && closes the text. An
    // empty table leaves just the closing mark.
    EXPECT_EQ(CLuSaveFormats(2, Data::kDwt).GetFilter(true), "&&");
    EXPECT_EQ(CLuSaveFormats(0, Data::kShp).GetFilter(true), "ESRI Shape file (*.shp)&*.shp&&");

    GetLuResources()->SetNativeFormat("QRB", ".qrb");
    const CLuSaveFormats native(0, Data::kQrb);
    EXPECT_EQ(native.GetFilter(true), "QRB 7.0 (*.qrb)&*.qrb&QRB 6.0 (*.qrb)&*.qrb&QRB 5.0 (*.qrb)&*.qrb&&");
    EXPECT_EQ(native.GetFilter(false), "QRB 7.0 (*.qrb)&QRB 6.0 (*.qrb)&QRB 5.0 (*.qrb)&&");

    // Both lists start with stale entries, of different lengths, to show that they are replaced
    // and not added to. The result is the number of rows.
    std::vector<CLuString> descriptions{"old"}, patterns{"old", "older"};
    EXPECT_EQ(native.GetSaveOptions(descriptions, &patterns), 3);
    EXPECT_EQ(descriptions.front(), "QRB 7.0 (*.qrb)");
    EXPECT_EQ(patterns, (std::vector<CLuString>{"*.qrb", "*.qrb", "*.qrb"}));
    // The pattern list may be left out. An empty table still clears the descriptions.
    EXPECT_EQ(CLuSaveFormats(2, Data::kDwt).GetSaveOptions(descriptions, nullptr), 0);
    EXPECT_TRUE(descriptions.empty());
}

TEST_F(SaveFormats, PreselectsTheStoredRowOrTheTemplateRow)
{
    const CLuSaveFormats formats(0, Data::kUnknown);
    // Starts with a value no row has, so an extension that wasn't set would be noticed.
    CLuString extension = "old";
    struct Case {
        int stored;
        bool template_;
        int index;
        const char* extension;
    };
    // A stored row just past the table's end is no row either.
    ASSERT_EQ(formats.size(), 31);
    // A stored row outside 0 to 30 falls back to row 0. While a template is being saved, the
    // stored 12 gives way to row 29, the DWT row. The last case leaves 12 and the template flag
    // set for the checks after the loop.
    const Case cases[] = {{99, false, 0, "dwg"},  {31, false, 0, "dwg"},  {-3, false, 0, "dwg"},
                          {27, false, 27, "dwf"}, {12, false, 12, "dxf"}, {12, true, 29, "dwt"}};
    for (const Case& c : cases) {
        CLuFileSettings::SetSaveAsFormatIndex(c.stored);
        CLuCommandSaveBase::m_bSavingTemplateFile = c.template_;
        EXPECT_EQ(formats.GetSaveOptionIndex(extension), c.index) << c.stored;
        EXPECT_EQ(extension, c.extension) << c.stored;
    }

    // Without a template row the stored row stays; an empty table has no row to offer.
    EXPECT_EQ(CLuSaveFormats(2, Data::kUnknown).GetSaveOptionIndex(extension), 12);
    EXPECT_EQ(CLuSaveFormats(2, Data::kDwt).GetSaveOptionIndex(extension), 0);
    EXPECT_TRUE(extension.isEmpty());
}

// The stored number counts rows of the whole table, so in a filtered table it must be matched by
// format and not used as an index.
TEST_F(SaveFormats, ATableOfFewerRowsPreselectsTheStoredFormatOrElseItsFirstRow)
{
    struct Case {
        int stored; // a row of the whole table
        int exclusions;
        Data::FileType type;
        const char* preselected;
    };
    // Stored row 26, binary R12, is row 17 of the DXF table, and row 30 becomes 29 once DWS is
    // excluded. Row 0 is a DWG and row 27 is excluded, so these fall back to the first row of
    // their tables.
    const Case cases[] = {
        {9, 0, Data::kDxf, "R2018 ASCII Drawing (*.dxf)"},  {26, 0, Data::kDxf, "R12 Binary Drawing (*.dxf)"},
        {17, 0, Data::kDxf, "R12 ASCII Drawing (*.dxf)"},   {0, 0, Data::kDxf, "R2018 ASCII Drawing (*.dxf)"},
        {30, 4, Data::kUnknown, "ESRI Shape file (*.shp)"}, {27, 1, Data::kUnknown, "R2018 Drawing (*.dwg)"},
        {30, 0, Data::kShp, "ESRI Shape file (*.shp)"},
    };
    for (const Case& c : cases) {
        CLuFileSettings::SetSaveAsFormatIndex(c.stored);
        const CLuSaveFormats formats(c.exclusions, c.type);
        CLuString extension;
        const int index = formats.GetSaveOptionIndex(extension);
        EXPECT_EQ(formats.GetSaveFileFormat(index).m_description.toStdString(), c.preselected)
            << c.stored << " " << c.type;
        EXPECT_EQ(extension, formats.GetSaveFileFormat(index).m_extension) << c.stored << " " << c.type;
    }
}

TEST_F(SaveFormats, CopiesARowsTypeAndVersionIntoTheRecord)
{
    FullProduct();
    const CLuSaveFormats formats(0, Data::kUnknown);

    Data record;
    // Starts with R14 so that each change of version made by a row is visible.
    record.SetDwgVersion(OdDb::kDwgR14);
    formats.GetFileData(0, record);
    EXPECT_EQ(record.GetFileType(), Data::kMechanicalDwg);
    EXPECT_EQ(record.GetDwgVersion(), OdDb::kDwgR2018);

    // With the mechanical rows in place the binary rows begin at 20, so 22 is the third version,
    // R2010.
    formats.GetFileData(22, record); // R2010 binary DXF
    EXPECT_EQ(record.GetFileType(), Data::kDxb);
    EXPECT_EQ(record.GetDwgVersion(), OdDb::kDwgR2010);

    // A row without a drawing version leaves the record's version alone, so R2010 from the step
    // before is still there.
    formats.GetFileData(29, record); // DWF: the type alone
    EXPECT_EQ(record.GetFileType(), Data::kDwf);
    EXPECT_EQ(record.GetDwgVersion(), OdDb::kDwgR2010);

    formats.GetFileData(34, record); // native 6.0
    EXPECT_EQ(record.GetFileType(), Data::kQrb);
    EXPECT_EQ(record.GetNativeVersion(), Data::kNative6);
    EXPECT_EQ(record.GetDwgVersion(), OdDb::kDwgR2010);

    // Rows outside 0 to 36 leave the record unchanged.
    for (int outside : {-1, 37}) {
        formats.GetFileData(outside, record);
        EXPECT_EQ(record.GetFileType(), Data::kQrb);
    }
    // A read-only record refuses the row as well, though row 1 is a valid DWG.
    record.SetReadOnly(true);
    formats.GetFileData(1, record);
    EXPECT_EQ(record.GetFileType(), Data::kQrb);
}

// With true the full name of the row comes back, with false just DWG for a drawing row. A number
// outside the table gives the newest keyword, R32, or RM32 in the mechanical edition.
TEST_F(SaveFormats, DefaultFormatFallsBackToTheEditionsKeyword)
{
    const CLuSaveFormats formats(0, Data::kUnknown);
    EXPECT_EQ(formats.GetDefaultFormat(0, true), "R32 DWG");
    EXPECT_EQ(formats.GetDefaultFormat(1, false), "DWG");
    EXPECT_EQ(formats.GetDefaultFormat(30, true), "SPH");
    EXPECT_EQ(formats.GetDefaultFormat(-1, true), "R32");
    EXPECT_EQ(formats.GetDefaultFormat(31, false), "R32");
    GetLuResources()->SetMechanicalEdition(true);
    EXPECT_EQ(CLuSaveFormats(0, Data::kUnknown).GetDefaultFormat(-1, false), "RM32");
    EXPECT_EQ(CLuSaveFormats(0, Data::kUnknown).GetDefaultFormat(0, false), "DWG");
    // Row 5 is a DWG, so neither call can use it; each gives the newest keyword of its own kind.
    // The DXF default stays R32 even with the mechanical edition on.
    EXPECT_EQ(formats.GetDefaultDXFFormat(5), "R32");
    EXPECT_EQ(formats.GetDefaultQRBFormat(5), "R7");
}

TEST_F(SaveFormats, FindsRowsByDescriptionTypeAndVersion)
{
    FullProduct();
    const CLuSaveFormats formats(0, Data::kUnknown);
    EXPECT_EQ(formats.GetIndexFromFormatName("DAE (*.dae)"), 36);
    // The search is case-sensitive. A description that isn't found gives 0, the same number as the
    // first row, so a caller can't tell the two apart.
    EXPECT_EQ(formats.GetIndexFromFormatName("dae (*.dae)"), 0);
    EXPECT_EQ(CLuSaveFormats(2, Data::kDwt).GetIndexFromFormatName("DAE (*.dae)"), 0);

    // The index goes in as -7, a number no row has, so a lookup that finds nothing can be seen to
    // leave it alone.
    struct Case {
        Data::FileType type;
        OdDb::DwgVersion version;
        int nativeVersion;
        int index; // -7: left unchanged
    };
    // Types with versions need both to match: DXF R13 is the eighth ASCII row, 11 + 7 = 18. Types
    // with a single row, such as DWF, ignore the version. Native rows go by the native version, so
    // 11 finds row 34 and 15 finds none.
    const Case cases[] = {
        {Data::kMechanicalDwg, OdDb::kDwgR2018, 14, 0},
        {Data::kDxf, OdDb::kDwgR2018, 14, 11},
        {Data::kDwg, OdDb::kDwgR2018, 14, 1},
        {Data::kMechanicalDwg, OdDb::kDwgR2013, 14, 2},
        {Data::kDxf, OdDb::kDwgR13, 14, 18},
        {Data::kDxb, OdDb::kDwgR2018, 14, 20},
        {Data::kDwf, OdDb::kDwgR14, 9, 29},
        {Data::kQrb, OdDb::kDwgR14, 11, 34},
        {Data::kQrb, OdDb::kDwgR14, 15, -7},
        {Data::kDwg, OdDb::kDwgUnknown, 14, -7},
        {Data::kUnknown, OdDb::kDwgR2018, 14, -7},
        {static_cast<Data::FileType>(9), OdDb::kDwgR2018, 14, -7},
        {Data::kDws, OdDb::kDwgR2018, 14, 30},
        {Data::kDwt, OdDb::kDwgR12, 14, 31},
        {Data::kShp, OdDb::kDwgUnknown, 9, 32},
        {Data::kDae, OdDb::kDwgR2013, 14, 36},
    };
    for (const Case& c : cases) {
        Data record;
        record.SetFileType(c.type);
        record.SetDwgVersion(c.version);
        record.SetNativeVersion(c.nativeVersion);
        int index = -7;
        formats.GetIndexFromFormat(record, index);
        EXPECT_EQ(index, c.index) << c.type << " " << c.version;

        index = -7;
        formats.GetIndexFromVersion(c.type, c.version, index);
        // This lookup is given no native version, so it can't choose among the three QRB rows and
        // leaves the index alone.
        EXPECT_EQ(index, c.type == Data::kQrb ? -7 : c.index) << c.type << " " << c.version;
    }

    // The result follows the order of the table, not of the request: both mechanical rows come
    // before DAE. The table itself keeps its 37 rows.
    const std::vector<CLuSaveFileFormat> picked = formats.FilterfileFormats({Data::kDae, Data::kMechanicalDwg});
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(picked[0].m_name, "R32 Mech DWG");
    EXPECT_EQ(picked[2].m_name, "DAE");
    EXPECT_TRUE(formats.FilterfileFormats({}).empty());
    EXPECT_EQ(formats.size(), 37);
}

} // namespace
