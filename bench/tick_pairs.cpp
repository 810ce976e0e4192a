// Tavrolin benchmarks: the network check's tick measured end to end, against the bare pipeline
// run right beside it, and the repaint of a row appended to the Status Log.
//
//   tick_pairs ticks PAIRS       the program's own Clock.Event_Action on the namespace's ARP
//                                table, then the repaint it causes, up to the X server having
//                                it; each against the bare pipeline, in pairs of random order
//   tick_pairs rows ROUNDS ROWS  a row appended to the shown Status Log, where the list shows
//                                it (ROWS rows into each of ROUNDS fresh windows) and below
//                                the rows it shows; the append and its repaint, synced
//
// Prints one JSON object; every time in milliseconds.
#include "app/App.h"
#include "app/Clock.h"
#include "app/winLog.h"
#include "bench/BenchProgram.h"
#include "bench/EndToEnd.h"
#include "framework/Listbox.h"
#include "framework/RuntimeException.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// A row as the check writes it.
const char kRow[] = "14/12/2026 11:30:00: 02:00:5e:00:53:01";

int32_t LogRows() {
    auto window = _GetImplicitWindow("winLog.winLog");
    return window ? NonNil(winLog()->lbLog())->ListCount() : 0;
}

size_t TableEntries() {
    std::ifstream table("/proc/net/arp");
    size_t lines = 0;
    for (std::string line; std::getline(table, line);)
        ++lines;
    return lines > 0 ? lines - 1 : 0; // the heading
}

int MeasureTicks(int pairs) {
    std::string output;
    const int status = RunBarePipeline(output);
    // Any other status brings a message box that waits for a click.
    if (status != 0 && status != 1) {
        std::fprintf(stderr, "tick_pairs: the pipeline ends with status %d here\n", status);
        return 2;
    }
    const auto clock = NonNil(NonNil(App())->c1);
    const int32_t rowsBefore = LogRows();
    // Each pair runs the tick and the bare pipeline one right after the other, in an order
    // drawn anew for each pair, each after the event loop has settled.
    std::mt19937 random(20261214);
    // Beside the wall-clock times: the part before the event loop carries out what the tick
    // left, and the CPU time of the process itself (the pipeline's processes not counted).
    std::vector<double> ticks, bare, tickActions, tickCpu, bareCpu, tickPixels;
    Settle(300);
    for (int pair = 0; pair < pairs; ++pair) {
        const bool tickFirst = random() & 1;
        for (int turn = 0; turn < 2; ++turn) {
            Settle();
            const double cpu = ProcessCpuMilliseconds();
            const long long pixels = PaintedPixels();
            const auto start = Clockwork::now();
            if ((turn == 0) == tickFirst) {
                clock->Event_Action();
                tickActions.push_back(Milliseconds(Clockwork::now() - start));
                Finish();
                ticks.push_back(Milliseconds(Clockwork::now() - start));
                tickCpu.push_back(ProcessCpuMilliseconds() - cpu);
                tickPixels.push_back(double(PaintedPixels() - pixels));
            } else {
                RunBarePipeline(output);
                bare.push_back(Milliseconds(Clockwork::now() - start));
                bareCpu.push_back(ProcessCpuMilliseconds() - cpu);
            }
        }
    }
    std::printf("{\"entries\": %zu, \"verdict\": \"%s\", \"rows_added\": %d,\n"
                " \"tick_ms\": %s,\n \"bare_ms\": %s,\n"
                " \"tick_action_ms\": %s,\n \"tick_cpu_ms\": %s,\n \"bare_cpu_ms\": %s,\n"
                " \"tick_painted_pixels\": %s}\n",
                TableEntries(), status == 0 ? "insecure" : "secure", LogRows() - rowsBefore,
                Series(ticks).c_str(), Series(bare).c_str(), Series(tickActions).c_str(),
                Series(tickCpu).c_str(), Series(bareCpu).c_str(), Series(tickPixels).c_str());
    return 0;
}

int MeasureRows(int rounds, int rowsPerRound) {
    std::vector<double> inSight, outOfSight, cpu, pixels, nothing;
    const auto append = [&] {
        const double cpuStart = ProcessCpuMilliseconds();
        const long long pixelsStart = PaintedPixels();
        const auto start = Clockwork::now();
        NonNil(NonNil(winLog())->lbLog())->AddRow({kRow});
        Finish();
        cpu.push_back(ProcessCpuMilliseconds() - cpuStart);
        pixels.push_back(double(PaintedPixels() - pixelsStart));
        return Milliseconds(Clockwork::now() - start);
    };
    for (int round = 0; round < rounds; ++round) {
        // A fresh window each round, shown and painted, so that the rows fall where it shows
        // them.
        if (auto old = _GetImplicitWindow("winLog.winLog"))
            old->Discard();
        NonNil(winLog())->Show();
        Settle(300);
        for (int row = 0; row < rowsPerRound; ++row) {
            Settle();
            inSight.push_back(append());
        }
    }
    // Rows below the last one shown: the list keeps showing its first rows.
    while (LogRows() < 200)
        NonNil(winLog()->lbLog())->AddRow({kRow});
    Settle(300);
    for (int row = 0; row < rounds * rowsPerRound; ++row) {
        Settle();
        outOfSight.push_back(append());
    }
    // The same with no row: what the event loop's passes and the round trip cost alone.
    for (int row = 0; row < rounds * rowsPerRound; ++row) {
        Settle();
        const auto start = Clockwork::now();
        Finish();
        nothing.push_back(Milliseconds(Clockwork::now() - start));
    }
    // The CPU and pixel series hold the rows in sight first, then those below.
    std::printf("{\"in_sight_ms\": %s,\n \"out_of_sight_ms\": %s,\n \"cpu_ms\": %s,\n "
                "\"painted_pixels\": %s,\n \"nothing_ms\": %s}\n",
                Series(inSight).c_str(), Series(outOfSight).c_str(), Series(cpu).c_str(),
                Series(pixels).c_str(), Series(nothing).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::strcmp(argv[1], "ticks") != 0 && std::strcmp(argv[1], "rows") != 0)) {
        std::fprintf(stderr, "usage: tick_pairs ticks PAIRS | tick_pairs rows ROUNDS ROWS\n");
        return 2;
    }
    int qtArgc = 1;
    StartProgram(qtArgc, argv);
    StartCountingEvents();
    const int status = std::strcmp(argv[1], "ticks") == 0
                           ? MeasureTicks(std::atoi(argv[2]))
                           : MeasureRows(std::atoi(argv[2]), argc > 3 ? std::atoi(argv[3]) : 5);
    std::fflush(stdout);
    // The measurement is done; the process ends without tearing the program down.
    std::_Exit(status);
}
