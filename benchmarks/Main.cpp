#include <QApplication>
#include <QThreadPool>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    const QApplication application(argc, argv);
    // Instruction counts only see the threads that run what they count: with one, the pool's work runs there too.
    if (const int threads = qEnvironmentVariableIntValue("LU_BENCHMARK_THREADS"); threads > 0)
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
