/*
 * Checks the parts that the note dialog's parser is built from: the style that caches a character
 * format, the single parser instance, the fonts and colours it shows, and the size of a field
 * object. The fixture tests that ask parser() call read() first and set up search paths or the
 * note's layer before that.
 */
#include "NoteDialogTest.h"

#include "kernel/services/LuSystemServices.h"
#include "notes/dialogs/LuMTextFieldHandler.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QTextDocument>

TEST(TextBlockStyle, ChangesAndBuildsItsFormatOnlyWhenAValueChanges)
{
    // The flag stays off through all three calls: a size of zero is not taken, and 20 points and
    // not bold are what a new style already has.
    CLuTextBlockStyle style;
    style.setFontSize(0.0);
    style.setFontSize(20.0);
    style.setFontBold(false);
    EXPECT_FALSE(style.m_modified);
    EXPECT_DOUBLE_EQ(style.getCharFormat().fontPointSize(), 20.0) << "a new style has its format too";

    // Relative to the present size: 20 * 0.5 = 10. The change only sets the flag; getCharFormat()
    // then builds the format and clears it.
    style.setFontSizeRelative(0.5);
    EXPECT_TRUE(style.m_modified);
    EXPECT_DOUBLE_EQ(style.getCharFormat().fontPointSize(), 10.0);
    EXPECT_FALSE(style.m_modified);
    EXPECT_EQ(style.getCharFormat(), style.getCharFormat());

    // A copy takes no built format along. It starts out marked as modified, so its own first
    // getCharFormat() builds one.
    const CLuTextBlockStyle copy(style);
    EXPECT_TRUE(copy.m_modified);
    EXPECT_TRUE(copy.m_format.properties().isEmpty());

    CLuTextBlockStyle shape;
    // A shape font has no bold or italic, so both settings are left out of the format. The third
    // argument becomes Qt's substitute for the family, which holds for the whole application and
    // outlasts the style.
    shape.setFontName("romans.shx", true, "Courier");
    shape.setFontBold(true);
    shape.setFontItalic(true);
    const QTextCharFormat format = shape.getCharFormat();
    EXPECT_EQ(format.fontWeight(), QFont::Normal);
    EXPECT_FALSE(format.fontItalic());
    EXPECT_EQ(QFont::substitute("romans.shx").compare("Courier", Qt::CaseInsensitive), 0);
}

TEST(MTextParserInstance, IsOneAtATime)
{
    EXPECT_EQ(CLuMTextParser::getInstance(), nullptr);
    // Destroying is allowed when there is no instance.
    CLuMTextParser::destroyInstance();
    const OdDbMTextPtr note = OdDbMText::createObject();
    CLuMTextParser::createInstance(note, nullptr);
    const CLuMTextParser* first = CLuMTextParser::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_specialChars.size(), 3);
    EXPECT_EQ(first->m_symbolChars.size(), 8);
    // Creating again while an instance exists is allowed. The result is not compared with "first",
    // since an address alone does not tell a new parser from the old one.
    CLuMTextParser::createInstance(note, nullptr);
    EXPECT_NE(CLuMTextParser::getInstance(), nullptr);
    EXPECT_EQ(CLuMTextParser::getInstance()->m_mtext, note);
    CLuMTextParser::destroyInstance();
    EXPECT_EQ(CLuMTextParser::getInstance(), nullptr);
}

using MTextParser = NoteDialogTest;

TEST_F(MTextParser, ShowsAShapeFontInItsReplacementFromTheSupportFiles)
{
    const QTemporaryDir folder;
    const QStringList paths = GetLuSystemServices()->GetSearchPaths();
    // The empty folder becomes the only search path, so that no font file elsewhere on the machine
    // can answer.
    GetLuSystemServices()->SetSearchPaths({folder.path()});
    read("");

    EXPECT_EQ(parser().getReplacementFont("romans.shx"), "Courier");
    EXPECT_TRUE(parser().m_fontIds.empty()) << "a file that is missing is looked for again";

    // An installed outline font stands in for the replacement file.
    ASSERT_TRUE(
        QFile::copy("/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf", folder.filePath("a.bM.ttf")));
    // The replacement is sought by the file name without folder and last suffix, with "M.ttf"
    // added: "/fonts/a.b.shx" leads to "a.bM.ttf". The result is the family name stored in the
    // font, not the name of the file.
    EXPECT_EQ(parser().getReplacementFont("/fonts/a.b.shx"), "Liberation Mono");
    // The key is the name as it was asked for, folder included.
    EXPECT_EQ(parser().m_fontIds.count("/fonts/a.b.shx"), 1u);
    EXPECT_EQ(parser().getReplacementFont("/fonts/a.b.shx"), "Liberation Mono") << "from the font kept";
    GetLuSystemServices()->SetSearchPaths(paths);
}

TEST_F(MTextParser, ShowsColoursAsTheDrawingDoes)
{
    const OdDbObjectId layer = drawing.addLayer("Red");
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(OdCmColor::fromIndex(1));
    note->setLayer(layer);
    read("");

    OdCmColor nearRed;
    nearRed.setRGB(250, 5, 5);
    const std::pair<OdCmColor, QColor> rows[] = {
        {OdCmColor(OdCmEntityColor::kByLayer), QColor(255, 0, 0)},
        {OdCmColor(OdCmEntityColor::kByBlock), QColor(255, 255, 255)},
        {OdCmColor::fromIndex(3), QColor(0, 255, 0)},
        {nearRed, QColor(255, 0, 0)},
    };
    for (const auto& [color, shown] : rows)
        EXPECT_EQ(parser().toQColor(color), shown) << color.colorIndex();
    // The alpha of 10 must not get into the value: 255, 128, 0 gives FF, 80, 00.
    EXPECT_EQ(CLuMTextParser::toCmColor(QColor(255, 128, 0, 10)).rgb(), 0xFF8000u);
}

TEST_F(MTextParser, SizesAFieldByTheFormatAtItsPlace)
{
    CLuMTextFieldHandler handler(nullptr);
    QTextDocument document;
    QTextCharFormat format;
    format.setFontPointSize(10);
    handler.setContents("12.5", format);
    const double small = handler.intrinsicSize(&document, 0, format).width();
    // The size follows the format passed with each call, not the one given to setContents(). From
    // 10 to 40 points the width grows about fourfold; asking for more than double leaves room for
    // rounding in the font.
    format.setFontPointSize(40);
    EXPECT_GT(handler.intrinsicSize(&document, 0, format).width(), small * 2);
    EXPECT_EQ(handler.text(), "12.5");

    // The grey ground fits the value, with no margin around it.
    const QSizeF size = handler.intrinsicSize(&document, 0, format);
    const QFontMetricsF metrics(format.font());
    EXPECT_DOUBLE_EQ(size.width(), metrics.horizontalAdvance("12.5"));
    EXPECT_DOUBLE_EQ(size.height(), metrics.height());
}
