/*
 * Turns the registered system variables of a drawing into a map from name to display text. A
 * listing walks the registry, asks each variable's getter for a value, maps that value to its
 * shown form and formats it, either by the variable's own formatter or by type in the drawing's
 * units. The two static name sets narrow a listing and are shared by the whole program. They must
 * be filled before a restricted listing, because an empty set lets no name through.
 */
#include "fields/LuDBVariables.h"

#include "fields/LuFieldTables.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/database/variables/OdSetVarInfo.h"
#include "sdk/database/variables/OdSysVarInfo.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/runtime/OdRxDictionary.h"

#include <QObject>

QSet<QString> CLuDBVariables::m_ACSet;
QSet<QString> CLuDBVariables::m_FieldSet;

namespace {

constexpr int kNoZeroDegrees = 1;

void fill(QSet<QString>& set, std::span<const char* const> names)
{
    // A set that already holds names is left alone, which makes repeated initialisation harmless
    // but also means later names are never added this way.
    if (!set.isEmpty())
        return;
    for (const char* name : names)
        set.insert(QLatin1String(name));
}

// An angle is kept from the x axis and shown from the drawing's base angle, in its sense, within one turn as the
// drawing shows every other direction: short of the base angle it is the rest of the turn, not a negative angle.
double shownAngle(const OdDbDatabase& database, double angle)
{
    const double sense = database.get(OdVar::ANGDIR) ? -1 : 1;
    // With a base angle of 90 degrees, a stored 30 gives -60 and is shown as 300; with the sense
    // reversed it gives 60.
    return OdGe::normalizeAngle(sense * (angle - database.get(OdVar::ANGBASE)));
}

} // namespace

void CLuDBVariables::initACSet()
{
    fill(m_ACSet, LuFieldTables::SystemVariableNames());
}

void CLuDBVariables::initFieldSet()
{
    fill(m_FieldSet, LuFieldTables::FieldVariableNames());
}

void CLuDBVariables::GetDBVariables(OdSmartPtr<CLuDatabase> database, QMap<QString, QString>& variables, bool bACOnly,
                                    bool bFieldOnly)
{
    variables.clear();
    const OdRxDictionaryPtr getters = OdRxDictionary::cast(odrxSysRegistry()->getAt(ODDB_SYSVARDICT)).get();
    // This registry is optional: without it each value that is not a string falls back to
    // AutoFormat.
    const OdRxDictionaryPtr setters = OdRxDictionary::cast(odrxSysRegistry()->getAt(ODDB_SETVARDICT)).get();
    // Without a drawing or a registry of variables there is nothing to list.
    if (!database || !getters)
        return;
    for (const auto& [name, record] : *getters) {
        const OdSysVarInfoPtr info = OdSysVarInfo::cast(record);
        if (!info || !info->getFn)
            continue;
        const OdSetVarInfoPtr shown = setters ? OdSetVarInfo::cast(setters->getAt(name)) : nullptr;
        const OdResBufPtr value = info->getFn(database.get());
        if (!value)
            continue;
        // The mapping works on the buffer itself, so it must run before the formatting, which
        // reads the same buffer.
        if (info->mapTypeFn)
            info->mapTypeFn(database.get(), value.get(), OdSysVarInfo::kToShown);
        const CLuString text = Format(database, value.get(), shown.get());
        // A restriction to field names tests this set as well as the next. The tests come after
        // the getter and formatter, so both have run even for a name that is then left out.
        if ((bACOnly || bFieldOnly) && !m_ACSet.contains(name))
            continue;
        if (bFieldOnly && !m_FieldSet.contains(name))
            continue;
        variables.insert(name, text);
    }
}

CLuString CLuDBVariables::Format(OdSmartPtr<CLuDatabase> database, OdResBuf* value, OdSetVarInfo* info)
{
    // Strings are settled first, so a formatter registered for a string variable is not called.
    if (value->restype() == OdResBuf::kRtString)
        return CLuString(value->getString());
    if (info && info->formatFn)
        return info->formatFn(database.get(), value);
    return AutoFormat(database.get(), value);
}

OdString CLuDBVariables::AutoFormat(OdDbDatabase* database, const OdResBuf* value)
{
    const int linear = database->get(OdVar::LUNITS);
    const int linearPrecision = database->get(OdVar::LUPREC);
    const int angular = database->get(OdVar::AUNITS);
    const int angularPrecision = database->get(OdVar::AUPREC);
    const int unitMode = database->get(OdVar::UNITMODE);
    const auto length = [&](double distance, int mode) {
        return OdUnitsFormatter::formatL(distance, linear, linearPrecision, 0, mode);
    };
    const auto angle = [&](double radians) {
        return OdUnitsFormatter::formatA(radians, angular, angularPrecision, kNoZeroDegrees, unitMode);
    };

    switch (value->restype()) {
    case OdResBuf::kRtDouble:
        // A single length is formatted with mode 0 whatever UNITMODE says; the coordinates of
        // points below follow UNITMODE.
        return length(value->getDouble(), 0);
    case OdResBuf::kRtPoint2d: {
        const OdGePoint2d point = value->getPoint2d();
        return length(point.x, unitMode) + ',' + length(point.y, unitMode);
    }
    case OdResBuf::kRtPoint3d: {
        const OdGePoint3d point = value->getPoint3d();
        return length(point.x, unitMode) + ',' + length(point.y, unitMode) + ',' + length(point.z, unitMode);
    }
    case OdResBuf::kRtInt16:
        return QString::number(int(value->getInt16()));
    case OdResBuf::kRtInt32:
        return QString::number(int(value->getInt32()));
    case OdResBuf::kDxfInt8:
        return QString::number(int(value->getInt8()));
    case OdResBuf::kRtAngle: {
        // A direction just short of the base angle rounds to the whole turn, which is the base angle itself.
        const OdString shown = angle(shownAngle(*database, value->getDouble()));
        // The comparison is made on the texts because rounding depends on the drawing's precision:
        // at whole degrees 359.8 would print like the full turn, and is shown as the text of 0
        // instead.
        return shown == angle(kTwoPi) ? angle(0) : shown;
    }
    case OdResBuf::kRtOrient:
        // Unlike the case above, the value is shown as stored, without the base angle or the sense
        // of rotation.
        return angle(value->getDouble());
    case OdResBuf::kRtString:
        return value->getString();
    case OdResBuf::kRtColor:
        return OdUnitsFormatter::formatColor(value->getColor());
    case OdResBuf::kDxfBool:
        return value->getBool() ? QObject::tr("ON") : QObject::tr("OFF");
    default:
        // An empty text does not drop the variable: the listing still enters its name.
        return {};
    }
}
