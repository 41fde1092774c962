#include "Ratio.h"
#include "sdk/database/variables/OdVariableRegistry.h"
#include "sysvars/LuSetVarBase.h"
#include "sysvars/validators/LuSetVarValidator.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryFile>

namespace {

void setUpVariables()
{
    const OdRxDictionaryPtr dictionary = odMakeVariableDictionary();
    CLuSetVarValidator::CreateValidator();
    {
        const CLuSetVarBase variables;
    }
    CLuSetVarValidator::DestroyValidator();
}

/// Against a run of the workbench that makes its window and a new drawing, and then ends.
/// The target is a ratio below 0.1.
void VariablesShareOfStartUp(benchmark::State& state)
{
    QTemporaryFile emptyScript;
    emptyScript.open();
    const auto startWorkbench = [&] {
        const QString program = QCoreApplication::applicationDirPath() + "/workbench";
        if (QProcess::execute(program, {"--script", emptyScript.fileName()}) != 0)
            state.SkipWithError("The workbench did not run");
    };
    measureRatio(state, setUpVariables, startWorkbench);
}

} // namespace

BENCHMARK(VariablesShareOfStartUp)->Iterations(10)->Unit(benchmark::kMillisecond);
