#pragma once

#include "kernel/core/LuString.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <QCoreApplication>

class CLuCommandContext;
class CLuDocument;
class CLuUserIO;
class OdDbCommandContext;
class OdDbDatabase;
class OdResBuf;
class OdSetVarInfo;

/// Sets and lists system variables on behalf of a command.
///
/// The host keeps one for the process, made after the CLuSetVarValidator: while one lives, the SDK's variable
/// dictionaries hold the prompts, formats and mappings below. The first to be made installs them, the last to go
/// removes them.
class CLuSetVarBase {
    Q_DECLARE_TR_FUNCTIONS(CLuSetVarBase)

public:
    CLuSetVarBase();
    CLuSetVarBase(const CLuSetVarBase&) = delete;
    CLuSetVarBase& operator=(const CLuSetVarBase&) = delete;
    virtual ~CLuSetVarBase();

    /// Asks for a new value and writes it, or shows the value of a read-only variable. Returns a LuResult: kKeyword for
    /// an unknown name or no answer, and kError for a refused value, about which the caller has to tell the user.
    int SetVariable(const CLuString& name, CLuCommandContext* context, CLuUserIO* io);
    /// Lists the variables whose names match a wildcard pattern, as many at a time as the command history shows.
    void ShowVariablesList(const CLuString& pattern, CLuCommandContext* context, CLuUserIO* io) const;

    /// Notes the values of the few variables whose changes are recorded as actions.
    void SetPreviousVariable(CLuDocument* document);
    /// Records the new value of one of those, if it differs from the noted one.
    void AddCustomActionVariable(const CLuString& name, CLuDocument* document, OdResBuf* value);

    /// Installs the callbacks, and the validators that go with them, unless they are there; or removes the callbacks.
    static void UpdateDictionary(bool install);

    /// Asks in the way that suits the value's type, and changes the value only when it returns kNormal.
    /// `storedType` is its code before any mapping: a boolean is asked for as ON or OFF in any form.
    static int AutoPrompt(CLuCommandContext* context, CLuUserIO* io, const CLuString& name, OdResBuf* value,
                          int storedType);

    // The prompts of single variables. They end with a CLuSetVarException, and change the value only for kNormal.

    static void PromptStringNoNone(OdDbCommandContext* context, const OdString& name, OdResBuf* value);
    static void PromptStringANGBASE(OdDbCommandContext* context, const OdString& name, OdResBuf* value);
    static void PromptStringSNAPANG(OdDbCommandContext* context, const OdString& name, OdResBuf* value);
    static void PromptStringUCS(OdDbCommandContext* context, const OdString& name, OdResBuf* value);
    static void PromptStringDimBlock(OdDbCommandContext* context, const OdString& name, OdResBuf* value);
    static void PromptDimscale(OdDbCommandContext* context, const OdString& name, OdResBuf* value);
    static void PromptLimits(OdDbCommandContext* context, const OdString& name, OdResBuf* value);
    static void PromptUOSNAP(OdDbCommandContext* context, const OdString& name, OdResBuf* value);
    static void PromptCETRANSPARENCY(OdDbCommandContext* context, const OdString& name, OdResBuf* value);
    static void PromptHPTRANSPARENCY(OdDbCommandContext* context, const OdString& name, OdResBuf* value);
    /// This one returns, also when it is cancelled.
    static void PromptMTEXTED(OdDbCommandContext* context, const OdString& name, OdResBuf* value);

    // Values as plain text in the drawing's units; empty for a type that the function does not know.

    /// A string in quotation marks; anything else by the entry's format, if there is an entry and it has one.
    static CLuString Format(CLuCommandContext* context, OdResBuf* value, OdSetVarInfo* entry);
    static OdString AutoFormat(OdDbDatabase* database, const OdResBuf* value);
    static OdString FormatAngle(OdDbDatabase* database, const OdResBuf* value);
    static OdString FormatArea(OdDbDatabase* database, const OdResBuf* value);
    /// In the drawing's angular units, whichever they are.
    static CLuString RadiansToDegree(double radians, OdDbDatabase* database);

    // Between the stored and the shown form, in an OdSysVarInfo::MapDirection

    static void MapDimLinetypeTypeToString(OdDbDatabase* database, OdResBuf* value, int direction);
    static void MapDimCmColorTypeToInt(OdDbDatabase* database, OdResBuf* value, int direction);

    /// The last name that `SetVariable` found, for the host to offer again.
    static CLuString s_LastVarName;
    static bool s_bDictionaryUpdated;

private:
    int AskAndWrite(const CLuString& name, CLuCommandContext& context, CLuUserIO& io);
    /// Dates and times, whose fractions would be lost in the drawing's units.
    static CLuString FormatPrecisely(const OdResBuf& value);
    static void ReportReadOnly(CLuUserIO& io, const CLuString& name, const CLuString& valueText);

    OdGePoint3d m_prevLastPoint;
    std::int16_t m_prevDimFit = 0;
    std::int16_t m_prevDimDSep = 0;
    CLuString m_prevDctCust;
    CLuString m_prevDctMain;
    CLuString m_prevFontMap;
};
