// Values as text.

#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/database/variables/OdSetVarInfo.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/runtime/OdNumberText.h"
#include "sysvars/LuSetVarBase.h"
#include "widgets/units/LuUnitText.h"

namespace {

OdString lengthText(const OdDbDatabase& database, double length, int unitMode = 0)
{
    return OdUnitsFormatter::formatL(length, database.get(OdVar::LUNITS), database.get(OdVar::LUPREC), 0, unitMode);
}

OdString pointText(const OdDbDatabase& database, const OdGePoint3d& point, bool withZ)
{
    const auto text = [&](double coordinate) {
        return lengthText(database, coordinate, database.get(OdVar::UNITMODE));
    };
    const QString plane = text(point.x) + ',' + text(point.y);
    return withZ ? QString(plane + ',' + text(point.z)) : plane;
}

OdString angleText(const OdDbDatabase& database, double radians,
                   int zeroSuppression = OdUnitsFormatter::kZeroFeetAndInches)
{
    return OdUnitsFormatter::formatA(radians, database.get(OdVar::AUNITS), database.get(OdVar::AUPREC), zeroSuppression,
                                     database.get(OdVar::UNITMODE));
}

double fromBaseAngle(const OdDbDatabase& database, double radians)
{
    const double turn = radians - database.get(OdVar::ANGBASE);
    return OdGe::normalizeAngle(database.get(OdVar::ANGDIR) ? -turn : turn);
}

} // namespace

CLuString CLuSetVarBase::Format(CLuCommandContext* context, OdResBuf* value, OdSetVarInfo* entry)
{
    if (value->restype() == OdResBuf::kRtString)
        return QString("\"%1\"").arg(value->getString());
    CLuDatabase* database = context->GetDatabase();
    return entry && entry->formatFn ? entry->formatFn(database, value) : AutoFormat(database, value);
}

CLuString CLuSetVarBase::FormatPrecisely(const OdResBuf& value)
{
    constexpr int kDecimals = 8;
    return odDToStr(value.getDouble(), 'f', kDecimals);
}

OdString CLuSetVarBase::AutoFormat(OdDbDatabase* database, const OdResBuf* value)
{
    switch (value->restype()) {
    case OdResBuf::kRtDouble:
        return lengthText(*database, value->getDouble());
    case OdResBuf::kRtPoint2d:
    case OdResBuf::kRtPoint3d:
        return pointText(*database, value->getPoint3d(), value->restype() == OdResBuf::kRtPoint3d);
    case OdResBuf::kRtAngle:
        return angleText(*database, fromBaseAngle(*database, value->getDouble()));
    case OdResBuf::kRtOrient:
        return angleText(*database, value->getDouble());
    case OdResBuf::kDxfInt8:
        return QString::number(value->getInt8());
    case OdResBuf::kRtInt16:
    case OdResBuf::kRtInt32:
        return QString::number(value->getInt32());
    case OdResBuf::kRtString:
        return value->getString();
    case OdResBuf::kRtColor:
        return OdUnitsFormatter::formatColor(value->getColor());
    case OdResBuf::kDxfBool:
        return value->getBool() ? tr("ON") : tr("OFF");
    default:
        return {};
    }
}

CLuString CLuSetVarBase::RadiansToDegree(double radians, OdDbDatabase* database)
{
    if (radians == kTwoPi)
        return LuUnitText::fullTurn(database->get(OdVar::AUNITS), *database);
    return angleText(*database, radians, database->get(OdVar::DIMZIN));
}

OdString CLuSetVarBase::FormatAngle(OdDbDatabase* database, const OdResBuf* value)
{
    return value->restype() == OdResBuf::kRtDouble ? RadiansToDegree(value->getDouble(), database) : CLuString();
}

OdString CLuSetVarBase::FormatArea(OdDbDatabase* database, const OdResBuf* value)
{
    constexpr double kSquareInchesPerSquareFoot = 144;

    if (value->restype() != OdResBuf::kRtDouble)
        return {};
    const double area = value->getDouble();
    const int units = database->get(OdVar::LUNITS);
    if (units != OdUnitsFormatter::kEngineering && units != OdUnitsFormatter::kArchitectural)
        return lengthText(*database, area);

    const auto decimal = [&](double number) {
        return OdUnitsFormatter::formatL(number, OdUnitsFormatter::kDecimal, database->get(OdVar::LUPREC));
    };
    return tr("%1 square in. (%2 square ft.)").arg(decimal(area), decimal(area / kSquareInchesPerSquareFoot));
}
