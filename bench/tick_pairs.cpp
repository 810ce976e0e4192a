// Tavrolin benchmarks: one tick of the network check (the program's own Clock.Event_Action over
// the real pipeline and the ARP table of the namespace it runs in) against the bare pipeline on
// the same table. Run with interleaved repetitions so that all see the same machine.
#include "app/App.h"
#include "app/Clock.h"
#include "app/winLog.h"
#include "bench/BenchProgram.h"
#include "framework/Listbox.h"
#include "framework/RuntimeException.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

int32_t LogRows() {
    auto window = _GetImplicitWindow("winLog.winLog");
    return window ? NonNil(winLog()->lbLog())->ListCount() : 0;
}

// Lets the event loop finish what the last tick left for it (the repaint of what changed, the
// window manager's answers), as it does in the two seconds between two ticks of the program.
void Settle() {
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The tick as the program runs it: the loop has settled since the last one.
void BM_Tick(benchmark::State& state) {
    const auto clock = NonNil(NonNil(App())->c1);
    const int32_t rowsBefore = LogRows();
    for (auto _ : state) {
        state.PauseTiming();
        Settle();
        state.ResumeTiming();
        clock->Event_Action();
    }
    state.counters["rows_added"] = double(LogRows() - rowsBefore);
}

// The bare pipeline after the same pause, so that both start from the same quiet machine.
void BM_BarePipeline(benchmark::State& state) {
    std::string output;
    for (auto _ : state) {
        state.PauseTiming();
        Settle();
        state.ResumeTiming();
        benchmark::DoNotOptimize(RunBarePipeline(output));
    }
}

// Ticks back to back: each tick's DoEvents also carries out the repaint that the tick before
// caused, so this is the tick with everything it costs the program.
void BM_TickBackToBack(benchmark::State& state) {
    const auto clock = NonNil(NonNil(App())->c1);
    const int32_t rowsBefore = LogRows();
    Settle();
    for (auto _ : state)
        clock->Event_Action();
    state.counters["rows_added"] = double(LogRows() - rowsBefore);
}

void BM_BarePipelineBackToBack(benchmark::State& state) {
    std::string output;
    Settle();
    for (auto _ : state)
        benchmark::DoNotOptimize(RunBarePipeline(output));
}

BENCHMARK(BM_Tick)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BarePipeline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TickBackToBack)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BarePipelineBackToBack)->Unit(benchmark::kMillisecond)->UseRealTime();

size_t TableEntries() {
    std::ifstream table("/proc/net/arp");
    size_t lines = 0;
    for (std::string line; std::getline(table, line);)
        ++lines;
    return lines > 0 ? lines - 1 : 0; // the heading
}

} // namespace

int main(int argc, char** argv) {
    StartProgram(argc, argv);
    std::string output;
    const int status = RunBarePipeline(output);
    // Any other status brings a message box that waits for a click.
    if (status != 0 && status != 1) {
        std::fprintf(stderr, "tick_bench: the pipeline ends with status %d here\n", status);
        return 2;
    }
    benchmark::AddCustomContext("arp_entries", std::to_string(TableEntries()));
    benchmark::AddCustomContext("verdict", status == 0 ? "insecure" : "secure");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    // The measurement is done; the process ends without tearing the program down.
    std::_Exit(0);
}
