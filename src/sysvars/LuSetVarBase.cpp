#include "sysvars/LuSetVarBase.h"

#include "core/logs/LuCommandLog.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/commands/LuSetVarException.h"
#include "kernel/documents/LuActionRecorder.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "sysvars/LuVariableEntry.h"
#include "sysvars/LuVariableNames.h"

CLuString CLuSetVarBase::s_LastVarName;

namespace {

bool isShownPrecisely(const CLuString& key)
{
    static const QStringList keys = {"CDATE",    "TDINDWG",   "CANNOSCALEVALUE", "TDUSRTIMER",
                                     "TDCREATE", "TDUCREATE", "TDUPDATE",        "TDUUPDATE"};
    return keys.contains(key);
}

int runOwnPrompt(const OdSetVarInfo& entry, CLuCommandContext& context, const CLuString& key, OdResBuf* value)
{
    try {
        entry.promptFn(&context, key, value);
        return LuResult::kNormal;
    } catch (const CLuSetVarException& outcome) {
        return outcome.GetCode();
    }
}

void write(CLuDatabase& database, const CLuString& key, const OdResBuf& value)
{
    const bool wasLogging = odGetVar(OdVar::LOGFILEMODE) != 0;
    database.setSysVar(key, &value);
    if (key == "LOGFILEMODE")
        SetLogFileHistoryCounter(wasLogging, value.getBool());
}

} // namespace

namespace {

/// The objects alive: the callbacks stay while any of them does.
int s_living = 0;

} // namespace

CLuSetVarBase::CLuSetVarBase()
{
    if (s_living++ == 0)
        UpdateDictionary(true);
}

CLuSetVarBase::~CLuSetVarBase()
{
    if (--s_living == 0)
        UpdateDictionary(false);
}

int CLuSetVarBase::SetVariable(const CLuString& name, CLuCommandContext* context, CLuUserIO* io)
{
    try {
        return context && io ? AskAndWrite(name, *context, *io) : LuResult::kError;
    } catch (const OdError&) {
        return LuResult::kError;
    }
}

int CLuSetVarBase::AskAndWrite(const CLuString& name, CLuCommandContext& context, CLuUserIO& io)
{
    const CLuString key = LuVariableNames::lookupForm(name);
    CLuDocument* document = context.GetDocument();
    const CLuDatabasePtr database = document->GetDatabase();
    const bool recording = document->GetActionRecorder()->IsRecording();
    if (recording)
        SetPreviousVariable(document);

    const LuVariableEntry entry = LuVariableEntry::find(key);
    if (!entry.access) {
        io.PrintMessage(tr("Unknown variable name. Type SETVAR ? for a list of variables.\n"));
        return LuResult::kKeyword;
    }
    s_LastVarName = key;
    const OdResBufPtr value = entry.read(database);
    if (!value)
        return LuResult::kError;
    const int storedType = value->restype();
    entry.convert(database, value, OdSysVarInfo::kToShown);
    const OdResBufPtr shown = OdResBuf::newRb();
    shown->copyFrom(value);

    if (!entry.access->setFn || value->next()) {
        ReportReadOnly(io, name,
                       isShownPrecisely(key) ? FormatPrecisely(*value) : Format(&context, value, entry.presentation));
        return LuResult::kNormal;
    }

    const int result = entry.presentation && entry.presentation->promptFn
                           ? runOwnPrompt(*entry.presentation, context, key, value)
                           : AutoPrompt(&context, &io, name, value, storedType);
    if (result != LuResult::kNormal)
        return result;

    if (recording)
        AddCustomActionVariable(name, document, value);
    // A shown form can say less than the stored one (a true colour shown as its nearest index): a value taken
    // unchanged keeps what is stored.
    if (entry.access->mapTypeFn && OdResBuf::equalChains(value, shown))
        return LuResult::kNormal;
    entry.convert(database, value, OdSysVarInfo::kToStored);
    write(*database, key, *value);
    return LuResult::kNormal;
}

void CLuSetVarBase::ReportReadOnly(CLuUserIO& io, const CLuString& name, const CLuString& valueText)
{
    io.PrintMessage(tr("%1 = %2 (read only)").arg(name.EncodeHTML(), valueText.EncodeHTML()));
}

void CLuSetVarBase::SetPreviousVariable(CLuDocument* document)
{
    const CLuDatabase* database = document->GetDatabase();
    m_prevLastPoint = database->get(OdVar::LASTPOINT);
    m_prevDimFit = static_cast<std::int16_t>(database->get(OdVar::DIMFIT));
    m_prevDimDSep = static_cast<std::int16_t>(database->get(OdVar::DIMDSEP));
    m_prevDctCust = database->get(OdVar::DCTCUST);
    m_prevDctMain = database->get(OdVar::DCTMAIN);
    m_prevFontMap = database->get(OdVar::FONTMAP);
}

void CLuSetVarBase::AddCustomActionVariable(const CLuString& name, CLuDocument* document, OdResBuf* value)
{
    const auto recordIf = [&](bool changed, const CLuCustomActionData& newValue) {
        if (changed)
            document->GetActionRecorder()->AddAction(LuActionKind::kSetVariable, {name, newValue});
    };
    const auto recordText = [&](const CLuString& previous) {
        recordIf(previous.iCompare(value->getString()) != 0, CLuString(value->getString()));
    };

    const CLuString key = LuVariableNames::lookupForm(name);
    if (key == "LASTPOINT") {
        recordIf(!value->getPoint3d().isEqualTo(m_prevLastPoint), value->getPoint3d());
    } else if (key == "DIMFIT") {
        recordIf(value->getInt16() != m_prevDimFit, value->getInt16());
    } else if (key == "DIMDSEP") {
        const OdString text = value->getString();
        const auto separator = static_cast<std::int16_t>(text.isEmpty() ? 0 : text.front().unicode());
        recordIf(separator != m_prevDimDSep, separator);
    } else if (key == "DCTCUST") {
        recordText(m_prevDctCust);
    } else if (key == "DCTMAIN") {
        recordText(m_prevDctMain);
    } else if (key == "FONTMAP") {
        recordText(m_prevFontMap);
    }
}
