/*
 * Looks up the display name of a snap point's mode, translates it and tells whether that mode is
 * among the running ones in OSMODE.
 */
#include "kernel/input/LuOsnapNames.h"

#include "kernel/core/LuString.h"
#include "kernel/input/LuOsnapPoint.h"
#include "sdk/database/variables/OdVar.h"

#include <QCoreApplication>

#include <map>

void CLuUtils::GetModeName(const CLuOsnapPoint* snap, CLuString& name, int& flags)
{
    static const std::map<OdDb::OsnapMode, const char*> names{
        {OdDb::kOsModeEnd, QT_TRANSLATE_NOOP("CLuUtils", "Endpoint")},
        {OdDb::kOsModeMid, QT_TRANSLATE_NOOP("CLuUtils", "Midpoint")},
        {OdDb::kOsModeCen, QT_TRANSLATE_NOOP("CLuUtils", "Center")},
        {OdDb::kOsModeNode, QT_TRANSLATE_NOOP("CLuUtils", "Node")},
        {OdDb::kOsModeQuad, QT_TRANSLATE_NOOP("CLuUtils", "Quadrant")},
        {OdDb::kOsModeIntersec, QT_TRANSLATE_NOOP("CLuUtils", "Intersection")},
        {OdDb::kOsModeIns, QT_TRANSLATE_NOOP("CLuUtils", "Insertion point")},
        {OdDb::kOsModePerp, QT_TRANSLATE_NOOP("CLuUtils", "Perpendicular")},
        {OdDb::kOsModeTan, QT_TRANSLATE_NOOP("CLuUtils", "Tangent")},
        {OdDb::kOsModeNear, QT_TRANSLATE_NOOP("CLuUtils", "Nearest")},
        {OdDb::kOsModeApint, QT_TRANSLATE_NOOP("CLuUtils", "Visual intersection")},
        {OdDb::kOsModePar, QT_TRANSLATE_NOOP("CLuUtils", "Parallel")},
        {OdDb::kOsModeStart, QT_TRANSLATE_NOOP("CLuUtils", "Endpoint")},
    };
    // A mode missing from the table also leaves both outputs untouched, so they need values before
    // the call.
    if (!snap || !names.contains(snap->GetMode()))
        return;
    // The table holds source texts, and translating at each call keeps the static map independent
    // of the language in use.
    name = QCoreApplication::translate("CLuUtils", names.at(snap->GetMode()));
    // With OSMODE 3, Midpoint (bit 2) gives 0; with OSMODE 1 it gives kTemporarySnapMode.
    flags = odGetVar(OdVar::OSMODE) & CLuOsnapPoint::GetModeBit(snap->GetMode()) ? 0 : kTemporarySnapMode;
}
