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

/// Starts the program, which makes its window and a new drawing, gives it the answers and waits for its end.
void runWorkbench(benchmark::State& state, const QByteArray& answers)
{
    QTemporaryFile script;
    script.open();
    script.write(answers);
    script.flush();

    QProcess workbench;
    workbench.start(QCoreApplication::applicationDirPath() + "/workbench", {"--script", script.fileName()});
    if (!workbench.waitForFinished() || workbench.exitCode() != 0)
        state.SkipWithError("The workbench did not run");
}

/// The target is a ratio below 0.1.
void VariablesShareOfStartUp(benchmark::State& state)
{
    measureRatio(state, setUpVariables, [&] { runWorkbench(state, {}); });
}

/// A run that lists every variable, against one that lists a single one.
void ListAllVariables(benchmark::State& state)
{
    const QByteArray listWithoutPages = "QAFLAGS\n2\nSETVAR\n?\n";
    measureRatio(
        state, [&] { runWorkbench(state, listWithoutPages + "*\n"); },
        [&] { runWorkbench(state, listWithoutPages + "PDMODE\n"); });
}

} // namespace

BENCHMARK(VariablesShareOfStartUp)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(ListAllVariables)->Iterations(10)->Unit(benchmark::kMillisecond);
