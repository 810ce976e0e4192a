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
#include "bench/Measurements.h"
#include "framework/Listbox.h"
#include "framework/RuntimeException.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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
    const std::string series = MeasureTickPairs(pairs, [&] { clock->Event_Action(); });
    std::printf("{\"entries\": %zu, \"verdict\": \"%s\", \"rows_added\": %d,\n %s}\n",
                TableEntries(), status == 0 ? "insecure" : "secure", LogRows() - rowsBefore,
                series.c_str());
    return 0;
}

int MeasureRows(int rounds, int rowsPerRound) {
    const LogUnderTest log{.showFresh =
                               [] {
                                   if (auto old = _GetImplicitWindow("winLog.winLog"))
                                       old->Discard();
                                   NonNil(winLog())->Show();
                               },
                           .appendRow = [] { NonNil(NonNil(winLog())->lbLog())->AddRow({kRow}); },
                           .rows = [] { return int(LogRows()); }};
    std::printf("%s\n", MeasureRowAppends(rounds, rowsPerRound, log).c_str());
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
