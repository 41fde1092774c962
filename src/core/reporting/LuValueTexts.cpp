#include "core/reporting/LuValueTexts.h"

#include "core/prompts/LuLineweightPrompt.h"
#include "kernel/core/LuColor.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbSymbolTableRecord.h"
#include "sdk/database/values/OdCmColor.h"
#include "sdk/database/values/OdDbDate.h"
#include "sdk/dxf/groups/OdDxfVersion.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/runtime/OdRxClass.h"

#include <QCoreApplication>
#include <QDir>

namespace {

struct ColorText {
    Q_DECLARE_TR_FUNCTIONS(CLuQtColorComboBoxBase)
};

constexpr const char* kNoText = "\"\"";
constexpr double kExponentFrom = 1e6;

CLuString triple(double x, double y, double z)
{
    return QString::asprintf("[%.1f %.1f %.1f]", x, y, z);
}

CLuString pair(double x, double y)
{
    return QString::asprintf("[%.1f %.1f]", x, y);
}

QString channels(int red, int green, int blue)
{
    return QString::asprintf("r%d:g%d:b%d", red, green, blue);
}

struct ColorWords {
    QString foreground;
    QString none;
    QString index;
    QString trueColor;
};

CLuString colorText(const OdCmEntityColor& color, const ColorWords& words)
{
    const OdCmColor::ColorMethod method = color.colorMethod();
    if (color.isByColor())
        return words.trueColor + ' ' + channels(color.red(), color.green(), color.blue());
    if (!color.isByACI() && method != OdCmColor::kByLayer && method != OdCmColor::kByBlock &&
        method != OdCmColor::kNone)
        return "???";
    if (color.isByLayer())
        return "ByLayer";
    if (color.isByBlock())
        return "ByBlock";
    if (color.isForeground())
        return words.foreground;
    return color.isNone() ? words.none : words.index + ' ' + QString::number(color.colorIndex());
}

/// Print styles, multiline styles and materials go by their keys in these dictionaries.
OdString styleName(const OdDbObject& object)
{
    const OdDbDatabase& database = *object.database();
    const OdDbObjectId owner = object.ownerId();
    const bool isStyle = owner && (owner == database.getPlotStyleNameDictionaryId(false) ||
                                   owner == database.getDictionaryId("ACAD_MLINESTYLE", false) ||
                                   owner == database.getDictionaryId("ACAD_MATERIAL", false));
    const OdDbDictionaryPtr dictionary = isStyle ? owner.openAs<OdDbDictionary>() : nullptr;
    return dictionary ? dictionary->nameAt(object.objectId()) : OdString();
}

} // namespace

CLuString toString(double value)
{
    if (!(std::abs(value) < kExponentFrom))
        return QString::asprintf("%.4E", value);
    QString text = QString::asprintf("%.4f", value);
    while (text.endsWith('0') && !text.endsWith(".0"))
        text.chop(1);
    return text;
}

CLuString toDegreeString(double radians)
{
    return toString(OdGe::toDegrees(radians)) + 'd';
}

CLuString toString(int value)
{
    return QString::number(value);
}

CLuString toHexString(int value)
{
    return value == 0 ? "0" : "0x" + QString::number(static_cast<unsigned>(value), 16);
}

CLuString toString(bool value)
{
    return value ? "true" : "false";
}

CLuString toString(const CLuString& format, double value)
{
    return OdString().format(format.toUtf8().constData(), value);
}

CLuString toString(const CLuString& format, int value)
{
    return OdString().format(format.toUtf8().constData(), value);
}

CLuString toString(const wchar_t* text)
{
    return text ? CLuString(text) : kNoText;
}

CLuString toString(const OdString& text)
{
    return text.isEmpty() ? kNoText : text;
}

CLuString toString(OdDb::LineWeight lineweight)
{
    return ConvertLineweightToName(lineweight);
}

CLuString toString(OdDb::DwgVersion version)
{
    return QString::fromStdString(std::string(OdDxf::versionName(version)));
}

CLuString toString(const OdDbDate& date)
{
    return date.ctime();
}

CLuString toString(const OdDbHandle& handle)
{
    return '[' + handle.ascii() + ']';
}

CLuString toString(const OdGePoint3d& point)
{
    return triple(point.x, point.y, point.z);
}

CLuString toString(const OdGeVector3d& vector)
{
    return triple(vector.x, vector.y, vector.z);
}

CLuString toString(const OdGeScale3d& scale)
{
    return triple(scale.sx, scale.sy, scale.sz);
}

CLuString toString(const OdGePoint2d& point)
{
    return pair(point.x, point.y);
}

CLuString toString(const OdGeVector2d& vector)
{
    return pair(vector.x, vector.y);
}

CLuString toString(const OdGeVector3d* vector)
{
    return vector && !vector->isZeroLength() ? toString(*vector) : "Null";
}

CLuString toString(const OdGeScale2d& scale)
{
    return '{' + toString(scale.sx) + ' ' + toString(scale.sy) + '}';
}

CLuString toRGBString(const unsigned int& color)
{
    const QColor unpacked = LuColor::unpack(color);
    return channels(unpacked.red(), unpacked.green(), unpacked.blue());
}

CLuString toString(const OdCmColor& color)
{
    return colorText(
        color, {ColorText::tr("Foreground"), ColorText::tr("None"), ColorText::tr("Index"), ColorText::tr("ByColor")});
}

CLuString toString(const OdCmEntityColor& color)
{
    return colorText(color, {"Foreground", "None", "ACI", "ByColor"});
}

CLuString toString(OdDbObjectId id)
{
    if (id.isNull())
        return "Null";
    const OdDbObjectPtr object = id.safeOpenObject();
    if (const OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(object))
        return record->getName();
    const CLuString name = styleName(*object);
    return name.isEmpty() ? toString(object->isA()) : name;
}

CLuString toString(const OdRxClass* objectClass)
{
    return '<' + objectClass->name() + '>';
}

CLuString shortenPath(CLuString path, int maxLength)
{
    // Before a separator nearer the start than this there is only a drive or a root.
    constexpr int kShortestHead = 4;
    const QString ellipsis = "...";
    if (path.size() <= maxLength)
        return path;

    if (const int separator = path.lastIndexOf(QDir::separator()); separator >= 0) {
        const QString tail = ellipsis + path.mid(separator);
        const int head = separator >= kShortestHead ? std::max(maxLength - tail.size(), 0) : 0;
        path = path.left(head) + tail;
    }
    return path.size() <= maxLength ? path : CLuString(path.left(std::max(maxLength - ellipsis.size(), 0)) + ellipsis);
}
