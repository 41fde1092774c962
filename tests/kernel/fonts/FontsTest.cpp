/*
 * Looks up TrueType styles through the shared font database and checks shape font files that the
 * tests write themselves. A lookup starts from a descriptor or from a family, which hands out its
 * styles by name, with an empty name asking for the regular face. The TrueType lookups read the
 * fonts installed on the machine, so their results depend on them. The file tests point the
 * system's search paths at a temporary folder for the length of each test and put the old paths
 * back afterwards.
 */
#include "kernel/fonts/LuTTFDatabase.h"
#include "kernel/fonts/LuTTFFamily.h"
#include "kernel/services/LuFonts.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/variables/OdVar.h"

#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

struct DescriptorCase {
    OdTtfDescriptor descriptor;
    // Lets a near style stand in: bold osifont is not found without it and gives Medium with it. A
    // family that is absent stays unfound even so, as Quill Sans shows.
    bool closest;
    const char* family; ///< Null: not found.
    const char* style;
};

class TrueTypeLookUp : public testing::TestWithParam<DescriptorCase> {};

TEST_P(TrueTypeLookUp, FindsTheInstalledStyleThatADrawingNames)
{
    const CLuTTFStyle* found = CLuTTFDatabase::instance()->findByDescriptor(GetParam().descriptor, GetParam().closest);
    if (!GetParam().family) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(QString(found->familyName()), GetParam().family);
    EXPECT_EQ(QString(found->styleName()), GetParam().style);
}

// Sets nothing but the file name, so the lookup has no typeface to go by and the name of the file
// must decide.
OdTtfDescriptor byFile(const char* fileName)
{
    OdTtfDescriptor descriptor;
    descriptor.setFileName(fileName);
    return descriptor;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrueTypeLookUp,
    testing::Values(DescriptorCase{{"Liberation Sans", true, false, 0, 34}, false, "Liberation Sans", "Bold"},
                    DescriptorCase{{"liberation serif", true, true, 0, 18}, false, "Liberation Serif", "Bold Italic"},
                    DescriptorCase{{"Quill Sans", false, false, 0, 34}, true, nullptr, nullptr},
                    DescriptorCase{byFile("LiberationMono-Italic.ttf"), false, "Liberation Mono", "Italic"},
                    DescriptorCase{byFile("C:\\Fonts\\quill.ttf"), false, nullptr, nullptr},
                    DescriptorCase{{"osifont", true, false, 0, 34}, false, nullptr, nullptr},
                    DescriptorCase{{"osifont", true, false, 0, 34}, true, "osifont", "Medium"}));

TEST(TrueTypeStyles, AFamilysRegularFaceIsItsPlainOneBeforeNarrowerOnes)
{
    const auto face = [](const char* name, bool bold, bool italic) {
        return CLuTTFStyle("Serif", name, bold, italic, false);
    };
    // The order within each list matters. Book wins although Condensed, also upright and not bold,
    // comes before it; Light wins over Thin by coming first, as neither has a plain name; and with
    // no upright face at all the first one listed is taken, bold or not.
    const struct {
        std::vector<CLuTTFStyle> styles;
        const char* regular;
    } families[] = {
        {{face("Condensed Italic", false, true), face("Condensed", false, false), face("Book", false, false),
          face("Bold", true, false)},
         "Book"},
        {{face("Bold Italic", true, true), face("Light", false, false), face("Regular", false, false)}, "Regular"},
        {{face("Italic", false, true), face("Light", false, false), face("Thin", false, false)}, "Light"},
        {{face("Bold Italic", true, true), face("Italic", false, true)}, "Bold Italic"},
    };
    for (const auto& [styles, regular] : families) {
        const CLuTTFFamily family("Serif", styles);
        ASSERT_TRUE(family.getStyle({}));
        EXPECT_EQ(QString(family.getStyle({})->styleName()).toStdString(), regular);
    }
}

TEST(TrueTypeStyles, OfFacesOfOneWeightAndSlantTheDrawingsFileDecidesAndThenTheRegularFace)
{
    // A family with two upright faces of one weight, as DejaVu Serif has with its condensed faces installed.
    const CLuTTFFamily* family = CLuTTFDatabase::instance()->getFamily("DejaVu Serif");
    const CLuTTFStyle* book = family ? family->getStyle("Book") : nullptr;
    const CLuTTFStyle* condensed = family ? family->getStyle("Condensed") : nullptr;
    ASSERT_TRUE(book && condensed && !book->fileName().isEmpty() && !condensed->fileName().isEmpty())
        << "DejaVu Serif's condensed faces are missing: scripts/setup installs them (fonts-dejavu-extra)";

    OdTtfDescriptor plain("DejaVu Serif", false, false, 0, 18);
    // Both faces fit a request for neither bold nor italic, and without a file name the tie goes
    // to Book. The comparison is by pointer, so the database must hand out the same style objects
    // as the family.
    EXPECT_EQ(CLuTTFDatabase::instance()->findByDescriptor(plain, false), book) << "the regular face";
    plain.setFileName(condensed->fileName());
    EXPECT_EQ(CLuTTFDatabase::instance()->findByDescriptor(plain, false), condensed);
    plain.setFileName(book->fileName());
    EXPECT_EQ(CLuTTFDatabase::instance()->findByDescriptor(plain, false), book);
}

TEST(TrueTypeStyles, WriteTheirFontIntoATextStyle)
{
    const CLuTTFFamily* family = CLuTTFDatabase::instance()->getFamily("LIBERATION SANS");
    ASSERT_NE(family, nullptr);
    EXPECT_THAT(family->getStyleNames(), testing::IsSupersetOf<CLuString>({"Regular", "Bold", "Italic"}));
    EXPECT_EQ(family->getStyle({})->styleName(), "Regular");
    EXPECT_EQ(family->getStyle("none"), nullptr);

    const auto record = OdDbTextStyleTableRecord::createObject();
    // Gives the record a shape font first, so that the file name read back at the end shows that
    // saving the style replaced it.
    record->setFileName("txt.shx");
    family->getStyle("bold italic")->saveStyle(record);
    OdString typeface;
    bool bold = false, italic = false;
    int charset = -1, pitch = 0;
    record->font(typeface, bold, italic, charset, pitch);
    EXPECT_EQ(typeface, "Liberation Sans");
    EXPECT_TRUE(bold && italic);
    EXPECT_EQ(record->fileName(), "LiberationSans-BoldItalic.ttf");
}

class FontFiles : public testing::Test {
protected:
    FontFiles() : m_paths(GetLuSystemServices()->GetSearchPaths())
    {
        GetLuSystemServices()->SetSearchPaths({m_folder.path()});
        write("romans.shx", "AutoCAD-86 unifont 1.0\r\n\x1a");
        // The length is given because the bytes end in a zero, which would be lost if they were
        // taken as a plain C string.
        write("shapes.shx", QByteArray("AutoCAD-86 shapes 1.0\r\n\x1a") + QByteArray("\x01\x00", 2));
        write("chinese.shx", "AutoCAD-86 bigfont 1.0\r\n\x1a");
        write("broken.shx", "no title");
    }
    ~FontFiles() override
    {
        // Runs before the temporary folder is deleted, as members are destroyed after this body,
        // so the search paths never name a folder that is gone.
        GetLuSystemServices()->SetSearchPaths(m_paths);
        odSetVar(OdVar::FONTALT, "");
    }

    // Returns nothing because ASSERT_TRUE needs a void function; a failed open leaves this helper
    // but not the constructor that called it.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes + QByteArray(4, '\0'));
    }
    QString path(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    QStringList m_paths;
};

TEST_F(FontFiles, AreValidatedByTheKindTheirHeaderNames)
{
    const QString trueType = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    // A known header of the wrong kind and a header that names no kind get different answers:
    // romans.shx is of another kind when asked for as a big font, while broken.shx is unreadable.
    // Asked for as TrueType, a shape font counts as unreadable too.
    const struct {
        LuFonts::Kind kind;
        QString path;
        int answer;
    } cases[] = {
        {LuFonts::kShapeFont, path("romans.shx"), CLuUtils::kValidFont},
        {LuFonts::kShapeFile, path("shapes.shx"), CLuUtils::kValidFont},
        {LuFonts::kBigFont, path("chinese.shx"), CLuUtils::kValidFont},
        {LuFonts::kBigFont, path("romans.shx"), CLuUtils::kFontOfAnotherKind},
        {LuFonts::kShapeFont, path("broken.shx"), CLuUtils::kFontUnreadable},
        {LuFonts::kShapeFont, path("missing.shx"), CLuUtils::kFontMissing},
        {LuFonts::kTrueType, path("romans.shx"), CLuUtils::kFontUnreadable},
    };
    for (const auto& [kind, file, answer] : cases)
        EXPECT_EQ(CLuUtils::ValidateFontType(kind, file), answer) << file.toStdString() << " " << kind;
}

TEST_F(FontFiles, AreFoundWithTheirExtensionOrReplacedByTheAlternative)
{
    EXPECT_EQ(LuFonts::FindFontFile("romans", LuFonts::kShapeFont), "romans.shx");
    EXPECT_EQ(LuFonts::FindFontFile("ROMANS.SHX", LuFonts::kShapeFont), "ROMANS.SHX");
    // A font that is not found still comes back as a name, with the extension added, and not as an
    // empty string.
    EXPECT_EQ(LuFonts::FindFontFile("gothic", LuFonts::kShapeFont), "gothic.shx");
    odSetVar(OdVar::FONTALT, "romans.shx");
    EXPECT_EQ(LuFonts::FindFontFile("gothic", LuFonts::kShapeFont), "romans.shx");
    EXPECT_EQ(LuFonts::FindFontFile("gothic", LuFonts::kBigFont), "gothic.shx") << "BIGFONTALT is empty";
}

} // namespace
