/*
 * Exports dimension favourites to text files through the CLuDimFavoriteManager singleton, reads
 * them back, and checks both the bytes on disk and the restored items. Some tests start from
 * sample(), export it and import the result; others hand the importer text they wrote themselves,
 * with lines missing, malformed or under a different header. The files lie in a temporary folder
 * that belongs to the running test. Messages raised by the store are gathered in answers, so a
 * test can tell a refusal with a message from a silent one.
 */
#include "dimensions/palette/LuDimFavoriteManager.h"
#include "dimensions/palette/LuDimItem.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

#include <memory>

namespace {

using namespace testing;

constexpr const char* kCorrupted = "Load failed, favorite file is corrupted.";

class DimFavoriteFile : public DocumentTest {
protected:
    QString pathOf(const QString& name) const { return folder.filePath(name); }

    // Opened without QIODevice::Text, so the bytes reach the disk as given and no platform turns a
    // line feed into a pair; the carriage return test depends on that. The check is an EXPECT
    // because an ASSERT cannot stand in a function that returns a value.
    QString write(const QString& name, const QByteArray& content) const
    {
        QFile file(pathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    QByteArray contentOf(const QString& path) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // The importer hands over a raw pointer that the caller must delete, or null when it refuses
    // the file. The wrapper frees it and can be tested as a condition.
    std::unique_ptr<CLuDimItem> import(const QString& path) const
    {
        return std::unique_ptr<CLuDimItem>(store->importItemFromFile(path));
    }

    /// The file with the given lines after the header, each ended by a line feed.
    QString favoriteFile(const QStringList& lines, const QString& name = "f.dimfvt") const
    {
        return write(name, ("DimPalete Version 1.0\n" + lines.join('\n') + '\n').toUtf8());
    }

    QTemporaryDir folder;
    CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    DialogAnswers answers;
};

// The values are picked to show what the text form does to them: 1234567 has one digit more than
// the six that are written, and 0.00001 is written with an exponent. The override text is empty,
// so a blank line must survive in the middle of the file.
CLuDimItem sample()
{
    CLuDimItem item;
    item.setItemName("F1");
    item.setDimensionValue(1234567.0);
    item.setUnitPrecision(2);
    item.setTolerancePrecision(3);
    item.setToleranceDisplay(CLuDimItem::kDeviation);
    item.setTextJustification(8);
    item.addTextBelow("REF");
    item.addTextBefore("Max");
    item.addTextAfter("mm");
    item.addTextAbove("Typ");
    item.setCenterDimension(true);
    item.setParenthesis(false);
    item.setOverideText("");
    item.setOffsetText(1);
    item.setToleranceLimitUpper(0.25);
    item.setToleranceLimitLower(0.00001);
    item.setFileName("/data/f1.dimfvt");
    return item;
}

TEST_F(DimFavoriteFile, WritesEighteenLinesInTheFilesOrder)
{
    const CLuDimItem item = sample();
    ASSERT_TRUE(store->exportFavorite(pathOf("f1.dimfvt"), &item));
    // After the header come name, value, unit precision, tolerance precision, tolerance display
    // and justification, then the texts below, before, after and above, the centre and parenthesis
    // flags, override text, text offset, upper and lower limit, and file name. The position is the
    // sole key to a field, so moving one line would break files already written.
    EXPECT_EQ(contentOf(pathOf("f1.dimfvt")), "DimPalete Version 1.0\nF1\n1.23457e+06\n2\n3\n2\n8\nREF\nMax\nmm\nTyp\n"
                                              "1\n0\n\n1\n0.25\n1e-05\n/data/f1.dimfvt\n");

    CLuDimItem empty;
    empty.setItemName("E");
    ASSERT_TRUE(store->exportFavorite(pathOf("e.dimfvt"), &empty));
    const QList<QByteArray> lines = contentOf(pathOf("e.dimfvt")).split('\n');
    ASSERT_EQ(lines.size(), 19) << "18 lines, each ended";
    for (int line : {8, 9, 10, 11, 14, 18})
        EXPECT_EQ(lines[line - 1], "") << line;
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(DimFavoriteFile, ComesBackTheSameSettingWithinSixSignificantDigits)
{
    const CLuDimItem item = sample();
    store->exportFavorite(pathOf("f1.dimfvt"), &item);
    const auto read = import(pathOf("f1.dimfvt"));
    ASSERT_TRUE(read);
    // Equality holds although the value came back as 1234570 and the file name is now that of the
    // file read, so neither of them counts as part of the setting.
    EXPECT_TRUE(*read == &item);
    EXPECT_EQ(read->getItemName(), "F1");
    EXPECT_EQ(read->getDimensionValue(), 1234570.0);
    EXPECT_TRUE(read->getDimIds().empty());

    // The upper limit does count: 0.1234567 is written as 0.123457, and the item read back is no
    // longer equal to the one exported.
    CLuDimItem precise = sample();
    precise.setToleranceLimitUpper(0.1234567);
    store->exportFavorite(pathOf("p.dimfvt"), &precise);
    const auto rounded = import(pathOf("p.dimfvt"));
    ASSERT_TRUE(rounded);
    EXPECT_EQ(rounded->getToleranceLimitUpper(), 0.123457);
    EXPECT_FALSE(*rounded == &precise);
}

TEST_F(DimFavoriteFile, LinksTheFavouriteToTheFileReadNotToTheOneItNames)
{
    const QString path = favoriteFile(
        {"F1", "0", "0", "0", "0", "5", "", "", "", "", "0", "0", "", "0", "0", "0", "/home/someone/.profile"});
    const auto read = import(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getFileName(), QFileInfo(path).absoluteFilePath());
}

TEST_F(DimFavoriteFile, RefusesAFileWithAnotherHeaderOrNoName)
{
    // The header must match to the letter: wrong case and a trailing space are refused. So are a
    // missing name, a blank name with further lines after it, and an empty file.
    const std::vector<QByteArray> refused = {
        "dimpalete version 1.0\nF1\n",
        "DimPalete Version 1.0 \nF1\n",
        "DimPalete Version 1.0\n",
        "DimPalete Version 1.0\n\n1\n2\n",
        "",
    };
    int number = 0;
    for (const QByteArray& content : refused) {
        const QString path = write(QString("bad%1.dimfvt").arg(++number), content);
        EXPECT_FALSE(import(path)) << content.toStdString();
    }
    EXPECT_EQ(answers.messages().size(), int(refused.size()));
    EXPECT_THAT(answers.messages(), Each(QString(kCorrupted)));

    EXPECT_FALSE(import(pathOf("missing.dimfvt")));
    EXPECT_EQ(answers.messages().size(), int(refused.size())) << "a file that cannot be opened gives no message";
}

TEST_F(DimFavoriteFile, TakesMissingLinesAsEmptyAndWrongNumbersAsZero)
{
    const auto named = import(favoriteFile({"F1"}));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->getUnitPrecision(), 0);
    EXPECT_EQ(named->getToleranceDisplay(), 0);
    EXPECT_FALSE(named->getCenterDimension());
    EXPECT_FALSE(named->getParenthesis());
    EXPECT_TRUE(named->getTextAbove().isEmpty());
    EXPECT_EQ(named->getToleranceLimitUpper(), 0.0);
    // A file's numbers keep to the ranges that a drawing's do: justification 0 is none.
    EXPECT_EQ(named->getTextJustification(), CLuDimItem::kMiddleCenter);

    // Each bad entry costs its own field alone, and the lines after it keep their places. A flag
    // is a number, so 7 is true while "yes" reads as 0 and is false. "0.5abc" is refused as a
    // whole and gives 0, not the leading 0.5.
    const auto flags =
        import(favoriteFile({"F2", "x", "2", "3", "9", "12", "", "", "", "", "7", "yes", "", "-1", "", "0.5abc"}));
    ASSERT_TRUE(flags);
    EXPECT_TRUE(flags->getCenterDimension());
    EXPECT_FALSE(flags->getParenthesis());
    EXPECT_EQ(flags->getDimensionValue(), 0.0);
    EXPECT_EQ(flags->getUnitPrecision(), 2);
    EXPECT_EQ(flags->getTolerancePrecision(), 3);
    EXPECT_EQ(flags->getToleranceDisplay(), 0) << "9 is no display";
    EXPECT_EQ(flags->getTextJustification(), 5) << "12 is no justification";
    EXPECT_EQ(flags->getOffsetText(), 0);
    EXPECT_EQ(flags->getToleranceLimitLower(), 0.0);
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(DimFavoriteFile, ReadsCarriageReturnLineEndsAsLineFeeds)
{
    const CLuDimItem item = sample();
    store->exportFavorite(pathOf("lf.dimfvt"), &item);
    // If the carriage returns were kept, the header would not match and the name would read as
    // "F1" with a stray character at its end.
    const QString crlf = write("crlf.dimfvt", contentOf(pathOf("lf.dimfvt")).replace("\n", "\r\n"));
    const auto read = import(crlf);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == &item);
    EXPECT_EQ(read->getItemName(), "F1");
}

TEST_F(DimFavoriteFile, KeepsLineBreaksOfATextWithinItsLine)
{
    CLuDimItem item = sample();
    item.addTextAbove("first\nsecond");
    item.addTextBelow("a\r\nb");
    item.addTextAfter("c\rd");
    item.setOverideText(R"(\\P stays)");
    store->exportFavorite(pathOf("b.dimfvt"), &item);
    const QList<QByteArray> lines = contentOf(pathOf("b.dimfvt")).split('\n');
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[10], R"(first\Psecond)");
    EXPECT_EQ(lines[7], R"(a\Pb)");
    EXPECT_EQ(lines[9], R"(c\Pd)");

    // A break comes back as the dimension's own paragraph code; every other text as it went.
    const auto read = import(pathOf("b.dimfvt"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getTextAbove(), R"(first\Psecond)");
    EXPECT_EQ(read->getTextBelow(), R"(a\Pb)");
    EXPECT_EQ(read->getOverideText(), R"(\\P stays)");
}

// A paragraph code typed into a setting, or a backslash before a P, is text like any other: the favourite comes back
// the same setting, and is not taken for one changed since it was exported.
TEST_F(DimFavoriteFile, KeepsAParagraphCodeAndABackslashAsTyped)
{
    // Both texts hold a backslash followed by P without any line break. Turning that into a break
    // on reading, or doubling the backslash on writing, would alter them.
    CLuDimItem item = sample();
    item.setOverideText(R"(<>\PREF)");
    item.addTextAbove(R"(C:\Parts)");
    store->exportFavorite(pathOf("p.dimfvt"), &item);
    const auto read = import(pathOf("p.dimfvt"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getOverideText(), R"(<>\PREF)");
    EXPECT_EQ(read->getTextAbove(), R"(C:\Parts)");
    EXPECT_TRUE(*read == &item);
}

TEST_F(DimFavoriteFile, ReadsNumbersThatAreNoneOrEndlessAsZero)
{
    // Qt parses "inf" and "nan" as valid doubles, so a successful conversion is not enough; the
    // result must also be finite.
    const auto read =
        import(favoriteFile({"F1", "inf", "2", "3", "2", "5", "", "", "", "", "0", "0", "", "0", "nan", "-inf", ""}));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getDimensionValue(), 0.0);
    EXPECT_EQ(read->getToleranceLimitUpper(), 0.0);
    EXPECT_EQ(read->getToleranceLimitLower(), 0.0);
    EXPECT_EQ(read->getToleranceDisplay(), CLuDimItem::kDeviation);
}

TEST_F(DimFavoriteFile, KeepsEveryLetterWhateverTheLocalesEncoding)
{
    QTextCodec* const locale = QTextCodec::codecForLocale();
    // The codec is global to the process, so it is put back before the first ASSERT, which could
    // leave the test early. ISO-8859-1 has no diameter sign, no pi and no Chinese characters, so a
    // stream using the locale would lose them.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    CLuDimItem item = sample();
    item.setItemName(QString::fromUtf8("Passung \u00f8 \u2300 \u516c\u5dee"));
    item.addTextAbove(QString::fromUtf8("\u00b1\u03c0"));
    store->exportFavorite(pathOf("u.dimfvt"), &item);
    const auto read = import(pathOf("u.dimfvt"));
    QTextCodec::setCodecForLocale(locale);

    ASSERT_TRUE(read);
    EXPECT_EQ(read->getItemName(), item.getItemName());
    EXPECT_EQ(read->getTextAbove(), item.getTextAbove());
    EXPECT_TRUE(contentOf(pathOf("u.dimfvt")).contains(item.getItemName().toUtf8())) << "the file is UTF-8";
}

TEST_F(DimFavoriteFile, SaysWhenItCannotWrite)
{
    const CLuDimItem item = sample();
    // Opening a file for writing does not create its folder, which makes this export fail on any
    // platform.
    EXPECT_FALSE(store->exportFavorite(pathOf("no such folder/f.dimfvt"), &item));
    EXPECT_THAT(answers.messages(), ElementsAre("Save failed, the favorite file cannot be written."));
}

TEST_F(DimFavoriteFile, KnowsAFavouriteFileByItsHeader)
{
    const CLuDimItem item = sample();
    store->exportFavorite(pathOf("f1.dimfvt"), &item);
    EXPECT_TRUE(store->isFavoriteFile(pathOf("f1.dimfvt")));
    EXPECT_FALSE(store->isFavoriteFile(write("notes.txt", "DimPalete\nsomething else\n")));
    EXPECT_FALSE(store->isFavoriteFile(pathOf("missing.dimfvt")));
}

} // namespace
