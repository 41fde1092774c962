#include "dimensions/palette/LuDimFavoriteManager.h"

#include "dimensions/palette/LuDimItem.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/runtime/OdSaveFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

// A favourite file holds one setting as text, one field a line, each line ended by a line feed, in UTF-8 whatever the
// locale, so that a file keeps its letters on its way between users.

namespace {

const QString kHeader = QStringLiteral("DimPalete Version 1.0");

/// The style of the file messages, kept in the flag word's further bits for a box that honours them.
constexpr int kSystemModal = 0x1000;

void showFileMessage(const char* text)
{
    GetLuSystemServices()->MessageBox(QCoreApplication::translate("CLuDimFavoriteManager", text),
                                      GetLuResources()->GetProductName(), LuMessageFlag::kOk | kSystemModal);
}

/// A value cannot span lines: a line break is written as the paragraph code "\P", which breaks a dimension's text
/// the same way. A text without a break is written as it stands, and every text is read as it stands: a "\P" typed
/// into a setting, or a backslash before a P in a name, comes back as it went.
QString encodeBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace('\r', '\n');
    return text.replace('\n', QStringLiteral("\\P"));
}

constexpr const char* kEncoding = "UTF-8";

void writeFavorite(QTextStream& out, const CLuDimItem& item)
{
    const auto line = [&out](const auto& value) { out << value << '\n'; };
    const auto text = [&line](const QString& value) { line(encodeBreaks(value)); };
    const auto flag = [&line](bool value) { line(value ? 1 : 0); };
    line(kHeader);
    text(item.getItemName());
    line(item.getDimensionValue());
    line(item.getUnitPrecision());
    line(item.getTolerancePrecision());
    line(item.getToleranceDisplay());
    line(item.getTextJustification());
    text(item.getTextBelow());
    text(item.getTextBefore());
    text(item.getTextAfter());
    text(item.getTextAbove());
    flag(item.getCenterDimension());
    flag(item.getParenthesis());
    text(item.getOverideText());
    line(item.getOffsetText());
    line(item.getToleranceLimitUpper());
    line(item.getToleranceLimitLower());
    text(item.getFileName());
}

/// Reads the lines after the header; one missing at the end reads as empty, and a number that is none as 0.
class FavoriteLines {
public:
    explicit FavoriteLines(QTextStream& in) : m_in(in) {}

    QString text() { return line(); }
    int integer() { return line().toInt(nullptr, 10); }
    double real() { return line().toDouble(); }
    bool flag() { return integer() != 0; }

private:
    QString line()
    {
        const QString read = m_in.readLine();
        return read.isNull() ? QString() : read;
    }

    QTextStream& m_in;
};

void readFavorite(QTextStream& in, CLuDimItem& item)
{
    FavoriteLines lines(in);
    item.setItemName(lines.text());
    item.setDimensionValue(lines.real());
    item.setUnitPrecision(lines.integer());
    item.setTolerancePrecision(lines.integer());
    item.setToleranceDisplay(lines.integer());
    item.setTextJustification(lines.integer());
    item.addTextBelow(lines.text());
    item.addTextBefore(lines.text());
    item.addTextAfter(lines.text());
    item.addTextAbove(lines.text());
    item.setCenterDimension(lines.flag());
    item.setParenthesis(lines.flag());
    item.setOverideText(lines.text());
    item.setOffsetText(lines.integer());
    item.setToleranceLimitUpper(lines.real());
    item.setToleranceLimitLower(lines.real());
    // The file's own record of where it lives is not trusted (see importItemFromFile).
    lines.text();
}

} // namespace

bool CLuDimFavoriteManager::exportFavorite(const QString& path, const CLuDimItem* item) const
{
    if (!item)
        return false;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QTextStream out(&file);
        out.setCodec(kEncoding);
        writeFavorite(out, *item);
        out.flush();
        if (out.status() == QTextStream::Ok && !odCommitSaved(file))
            return true;
    }
    showFileMessage("Save failed, the favorite file cannot be written.");
    return false;
}

CLuDimItem* CLuDimFavoriteManager::importItemFromFile(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QTextStream in(&file);
    in.setCodec(kEncoding);
    if (in.readLine() != kHeader) {
        showFileMessage("Load failed, favorite file is corrupted.");
        return nullptr;
    }
    auto item = std::make_unique<CLuDimItem>();
    readFavorite(in, *item);
    if (item->getItemName().isEmpty()) {
        showFileMessage("Load failed, favorite file is corrupted.");
        return nullptr;
    }
    // The favourite links to the file that was read, whatever path the file names: a later export of the favourite
    // then writes back to it and nowhere else. The values meet the same rules as those read from a drawing.
    item->setFileName(QFileInfo(path).absoluteFilePath());
    item->limitToValidRanges();
    return item.release();
}

bool CLuDimFavoriteManager::isFavoriteFile(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTextStream in(&file);
    in.setCodec(kEncoding);
    return in.readLine() == kHeader;
}
