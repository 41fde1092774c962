// What the value boxes let through to the command line although it is no value: object-snap overrides, transparent
// commands and expressions, and the keywords of the waiting request.

#include "dyninput/LuDynamicInputTracker.h"

#include "dyninput/pointer/LuPointerInput.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"

#include <QCoreApplication>

namespace {

struct SnapName {
    const char* name;
    const char* abbreviation;
};

/// In the user's language first, then as typed in any language. Only the centre of gravity has a different
/// abbreviation in the two.
constexpr SnapName kSnapNames[] = {
    {"CENTER", "CEN"},
    {"ENDPOINT", "END"},
    {"EXTENSION", "EXT"},
    {"INSERTION", "INS"},
    {"INTERSECTION", "INT"},
    {"QUADRANT", "QUA"},
    {"MIDPOINT", "MID"},
    {"GCENTER", "GCE"},
    {"NEAREST", "NEA"},
    {"NODE", "NOD"},
    {"PARALLEL", "PAR"},
    {"PERPENDICULAR", "PER"},
    {"TANGENT", "TAN"},
    {"APPARENT INTERSECTION", "APP"},
    {".XY", ".XY"},
    {".XZ", ".XZ"},
    {".YZ", ".YZ"},
    {"FROM", "FRO"},
    {"MTP", "MTP"},
    {"M2P", "M2P"},
    {"TRACK", "TRACK"},
    {"TRACKING", "TRA"},
    {".X", ".X"},
    {".Y", ".Y"},
    {".Z", ".Z"},
    {"TT", "TT"},
    {"TK", "TK"},
    {"NONE", "NON"},
    {".XYZ", ".XYZ"},
};
constexpr char kUntranslatedGravityCentre[] = "GCEN";

/// After "#", "@" or "*" the boxes hold coordinates, in which an apostrophe starts no transparent command.
bool takesCoordinates(int pointerType)
{
    using Type = CLuPointerInput::PointerType;
    return pointerType == Type::kAbsolute || pointerType == Type::kRelative || pointerType == Type::kWorld;
}

bool isTransparentOrExpression(const QString& text)
{
    return text == "'" || text == "!" || text == "(";
}

/// The names of a keyword list: global names without their underscore, and each alias after a comma.
QStringList namesOf(const CLuKeywordArray& keywords, bool global)
{
    QStringList names;
    for (const CLuKeywordArray::Keyword& keyword : keywords) {
        for (QString name : (global ? keyword.global : keyword.local).split(',', Qt::SkipEmptyParts)) {
            if (name.startsWith('_'))
                name.remove(0, 1);
            names.push_back(name);
        }
    }
    return names;
}

const CLuRequest* waitingRequest(const CLuDocument* document)
{
    const CLuUserIO* io = document ? document->GetUserIO() : nullptr;
    return io ? io->GetRequest() : nullptr;
}

} // namespace

void CLuDynamicInputTracker::addOsnapSettings()
{
    m_osnapSettings.clear();
    for (const SnapName& snap : kSnapNames) {
        m_osnapSettings.push_back({QCoreApplication::translate("CLuDynamicInputTracker", snap.name),
                                   QCoreApplication::translate("CLuDynamicInputTracker", snap.abbreviation)});
    }
    for (const SnapName& snap : kSnapNames) {
        const bool gravity = QLatin1String(snap.name) == QLatin1String("GCENTER");
        m_osnapSettings.push_back({snap.name, gravity ? kUntranslatedGravityCentre : snap.abbreviation});
    }
}

bool CLuDynamicInputTracker::isValidOsnapTip(CLuString text)
{
    text.trimLeft("\n");
    text.trimRight("\n");
    const int pointerType = m_pPointerInput ? m_pPointerInput->pointerType() : -1;
    if (!takesCoordinates(pointerType) && text.startsWith('\''))
        return true;
    const QString typed = text.toUpper();
    return std::ranges::any_of(m_osnapSettings, [&](const esnapNameStruct& snap) {
        return text.compare(snap.name, Qt::CaseInsensitive) == 0 ||
               text.compare(snap.abbreviation, Qt::CaseInsensitive) == 0 ||
               (typed.size() >= 3 && snap.name.toUpper().startsWith(typed));
    });
}

bool CLuDynamicInputTracker::isValidKeyword(QString text)
{
    const bool namesSnap = std::ranges::any_of(m_osnapSettings, [&](const esnapNameStruct& snap) {
        return text.compare(snap.name, Qt::CaseInsensitive) == 0 ||
               text.compare(snap.abbreviation, Qt::CaseInsensitive) == 0;
    });
    if (namesSnap)
        return true;

    const int pointerType = m_pPointerInput ? m_pPointerInput->pointerType() : -1;
    if (!takesCoordinates(pointerType) && isTransparentOrExpression(text)) {
        // A locked value would be lost to the command or expression that runs in between.
        if (isLockedStrictly())
            return false;
        if (!m_bSwitchToKeywordInput && !IsInsideOffsetCommand())
            saveState();
        return true;
    }

    const CLuRequest* request = waitingRequest(m_pDocument);
    if (text.isEmpty() || !request)
        return false;
    // What the command line reads as a keyword: its name, an alias, or the letters that abbreviate it ("E").
    if (request->keywords.Find(text, CLuKeywordArray::Match::Whole))
        return true;
    if (text.startsWith('_'))
        text.remove(0, 1);
    for (const bool global : {true, false}) {
        if (namesOf(request->keywords, global).contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool CLuDynamicInputTracker::isValidAbbreviations(QString text)
{
    const CLuRequest* request = waitingRequest(m_pDocument);
    if (text.isEmpty() || !request)
        return false;
    for (const bool global : {true, false}) {
        const QStringList names = namesOf(request->keywords, global);
        if (std::ranges::any_of(names, [&](const QString& name) { return name.startsWith(text, Qt::CaseInsensitive); }))
            return true;
    }
    return false;
}
