/*
 * Sets and lists system variables, either through SETVAR or by a variable's name typed as a
 * command. Both ways meet in setVariable, which passes the name to g_variables and, on an error,
 * tells the user what the variable takes. VariableServices creates the validator and g_variables
 * and installs the resolver behind typed names, so it must exist before any of these commands
 * runs.
 */
#include "kernel/commands/LuCommandState.h"
#include "sdk/database/variables/OdVariableInfo.h"
#include "sysvars/LuSetVarBase.h"
#include "sysvars/LuVariableNames.h"
#include "sysvars/validators/LuSetVarValidator.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/Feature.h"

namespace workbench {
namespace {

/// While the host runs.
std::unique_ptr<CLuSetVarBase> g_variables;

// Words for a validator's rule, phrased to follow "It takes" in setVariable's message. Null means
// the rule has no wording here, and allowedValues goes on to look at the variable itself.
const char* allowedByRule(int kind)
{
    using Rule = CLuVariableValidator;
    // clang-format off
    switch (kind) {
    case Rule::kPositive: case Rule::kEqGr:         return "a number that is not negative";
    case Rule::kPositiveNonZero: case Rule::kGr:    return "a number greater than zero";
    case Rule::kNonZero:                            return "a number other than zero";
    case Rule::kDimScale: case Rule::kMeaderScale:  return "0, or a greater number while the style is not annotative";
    case Rule::kPdMode:           return "0 to 4, 32 to 36, 64 to 68 or 96 to 100";
    case Rule::kAcisOutVer:       return "15, 18, 20, 21, 30, 31, 40, 50, 60 or 70";
    case Rule::kLineWeight:       return "-1 (ByLayer), -2 (ByBlock), -3 (default), 0, 5, 9, 13, 15, 18, 20, 25, 30, "
                                         "35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200 or 211";
    case Rule::kDecSep:           return "a full stop, a comma or a blank";
    case Rule::kDirPath:          return "the path of an existing folder";
    case Rule::kStringColor:      return "a color: its name, its index, or red,green,blue";
    case Rule::kDimBlock:         return "an arrowhead, a block that is not annotative, or . for the default";
    case Rule::kUcsRec:           return "the name of a saved coordinate system, or . for World";
    case Rule::kLayer:            return "the name of a layer of this drawing";
    case Rule::kLinetype:         return "the name of a loaded linetype";
    case Rule::kTextStyle:        return "the name of a text style of this drawing";
    case Rule::kDimStyle:         return "the name of a dimension style of this drawing";
    case Rule::kLayout:           return "the name of a tab of this drawing";
    case Rule::kMaterial:         return "the name of a material of this drawing";
    case Rule::kMLStyle: case Rule::kPSName: case Rule::kTableStyle: case Rule::kMLeaderStyle: case Rule::kVisualStyle:
    case Rule::kViewDetailStyle: case Rule::kViewSectionStyle:
                                  return "the name of such a style of this drawing";
    default:                      return nullptr;
    }
    // clang-format on
}

/// In words. A number outside a range needs none, as the request itself tells the range and asks again.
const char* allowedValues(const CLuString& name)
{
    // The rule comes first, since one wording serves every variable that shares it; the switch
    // below covers single variables.
    if (const char* allowed =
            allowedByRule(CLuSetVarValidator::GetValidator()->GetType(LuVariableNames::lookupForm(name))))
        return allowed;

    const OdVariableInfo* variable = odFindVariable(name);
    // An unknown name becomes kCount, which has no case here and so gets the general wording.
    switch (variable ? variable->index : OdVar::kCount) {
    case OdVar::kHPLAYER:
        return "the name of a layer of this drawing, or . for the active one";
    case OdVar::kHPBACKGROUNDCOLOR:
        return "a color other than ByLayer and ByBlock, or . for none";
    case OdVar::kHPCOLOR:
    case OdVar::kCECOLOR:
    case OdVar::kINTERFERECOLOR:
        return "ByLayer, ByBlock or a color: its name, its index, or red,green,blue";
    case OdVar::kCANNOSCALE:
        return "the name of a scale of this drawing, such as 1:1";
    case OdVar::kCVPORT:
        return "the number of a viewport of this tab";
    default:
        // With this fallback the function never returns null, so the message always has text to
        // insert.
        return "a value that fits this drawing";
    }
}

int setVariable(CLuCommandContext& context, const CLuString& typedName)
{
    CLuUserIO& io = *context.GetUserIO();
    // Blanks around the name are dropped and it is brought to its display form once, so that
    // setting, message and lookup use the same spelling.
    const CLuString name = LuVariableNames::displayForm(typedName.trimmed());
    const int result = g_variables->SetVariable(name, &context, &io);
    // The name may be whatever the user typed, so it is encoded before it goes into the message.
    if (result == LuResult::kError)
        io.PrintMessage(QString("%1 is unchanged. It takes %2.").arg(name.EncodeHTML(), allowedValues(name)));
    // For a known name this code means Enter at an empty text, which keeps it.
    if (result == LuResult::kKeyword)
        return odFindVariable(name) ? LuResult::kNormal : LuResult::kError;
    // Other results pass through as they are, an error included, so the command still fails after
    // its message.
    return result;
}

int setOrListVariables(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuString answer;
    // The question mark is a keyword, so it arrives as a result other than kNormal and is not
    // taken for a variable's name.
    io.SetKeywords(CLuUserIO::kNoEmpty, {"?"});
    if (unlessCancelled(io.GetString(false, "Specify variable name", CLuSetVarBase::s_LastVarName, &answer)) ==
        LuResult::kNormal)
        return setVariable(context, answer);

    // Reached only by the question mark. The default * lists everything.
    unlessCancelled(io.GetString(false, "Specify variables to list", "*", &answer));
    g_variables->ShowVariablesList(answer, &context, &io);
    return LuResult::kNormal;
}

/// A variable's name, typed as a command.
class VariableCommand : public CLuCommand {
public:
    // The command's own name gets a leading underscore, while m_name keeps the plain one that
    // setVariable looks up.
    explicit VariableCommand(const OdString& name) : CLuCommand(QString('_' + name)), m_name(name) {}

    int Execute(CLuCommandContext* context) override { return setVariable(*context, m_name); }

private:
    CLuString m_name;
};

// Turns a typed name into a command, or returns null when no variable has that name. The command
// takes the spelling of the variable table, not the typed one.
OdEdCommandPtr commandForVariable(const CLuString& name)
{
    const OdVariableInfo* variable = odFindVariable(name);
    return variable ? OdEdCommandPtr(odNew<VariableCommand>(variable->name)) : OdEdCommandPtr();
}

// Ties the variables' global state to one object's lifetime: building it sets everything up,
// destroying it takes everything down.
class VariableServices {
public:
    VariableServices()
    {
        CLuSetVarValidator::CreateValidator();
        g_variables = std::make_unique<CLuSetVarBase>();
        // Installed last, because from here on a typed name can lead to g_variables and the
        // validator.
        CLuCommandState::SetNameResolver(commandForVariable);
    }
    // A copy's destructor would take down the shared state while the other object still relied on
    // it.
    VariableServices(const VariableServices&) = delete;
    VariableServices& operator=(const VariableServices&) = delete;
    ~VariableServices()
    {
        // The reverse of the order of setting up: typed names stop resolving before the objects
        // their commands use are gone.
        CLuCommandState::SetNameResolver({});
        g_variables.reset();
        CLuSetVarValidator::DestroyValidator();
    }
};

// Nothing is created when this global is initialized, only when start is called. The services last
// as long as the returned pointer or a copy of it is held.
const Feature services({.start = []() -> Feature::Held { return std::make_shared<VariableServices>(); }});

const CommandGroup group("Tools",
                         {
                             {"SETVAR", "System Variable", "Sets or lists system variables", setOrListVariables},
                         });

} // namespace
} // namespace workbench
