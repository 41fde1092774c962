#pragma once

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <functional>

/// Runs the two in turn, so that both meet the same load on the machine, and reports how their best times compare.
inline void measureRatio(benchmark::State& state, const std::function<void()>& measured,
                         const std::function<void()>& yardstick)
{
    const auto millisecondsOf = [](const std::function<void()>& work) {
        QElapsedTimer timer;
        timer.start();
        work();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    double best = std::numeric_limits<double>::infinity();
    double bestYardstick = best;
    for (auto _ : state) {
        best = std::min(best, millisecondsOf(measured));
        bestYardstick = std::min(bestYardstick, millisecondsOf(yardstick));
    }
    state.counters["ms"] = best;
    state.counters["ratio"] = best / bestYardstick;
}

/// The same, with work before each run that is not measured: what the measured work takes apart again.
inline void measureRatio(benchmark::State& state, const std::function<void()>& prepare,
                         const std::function<void()>& measured, const std::function<void()>& prepareYardstick,
                         const std::function<void()>& yardstick)
{
    const auto millisecondsOf = [](const std::function<void()>& work) {
        QElapsedTimer timer;
        timer.start();
        work();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    double best = std::numeric_limits<double>::infinity();
    double bestYardstick = best;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        best = std::min(best, millisecondsOf(measured));
        state.PauseTiming();
        prepareYardstick();
        state.ResumeTiming();
        bestYardstick = std::min(bestYardstick, millisecondsOf(yardstick));
    }
    state.counters["ms"] = best;
    state.counters["ratio"] = best / bestYardstick;
}
