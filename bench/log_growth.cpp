// Tavrolin benchmarks: a long insecure spell. Runs the program's own tick over and over on an
// ARP table with a repeated hardware address, so that each tick appends one row to the Status
// Log, and reports the resident memory it takes per row and whether a late row costs more to
// append than an early one. Usage: log_growth [rows], with the table set up beforehand.
#include "app/App.h"
#include "app/Clock.h"
#include "app/winLog.h"
#include "bench/BenchProgram.h"
#include "framework/Listbox.h"
#include "framework/RuntimeException.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clockwork = std::chrono::steady_clock;

double Milliseconds(Clockwork::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Ticks up to row `last`, timing each; around the window's end also times the bare pipeline
// between the ticks, so that the tick's own share can be told from the pipeline's.
struct Stretch {
    int64_t first, last;
    std::vector<double> ticks, bare;
};

} // namespace

int main(int argc, char** argv) {
    const int64_t rows = argc > 1 ? std::atoll(argv[1]) : 100000;
    int qtArgc = 1;
    StartProgram(qtArgc, argv);

    std::string output;
    if (RunBarePipeline(output) != 0) {
        std::fprintf(stderr, "log_growth: the table here has no repeated hardware address\n");
        return 2;
    }
    const auto clock = NonNil(NonNil(App())->c1);
    const int64_t early = std::min<int64_t>(1000, rows);
    // The rows around the 1,000th and around the last one.
    Stretch windows[] = {{early - std::min<int64_t>(early - 1, 99), early, {}, {}},
                         {rows - 99, rows, {}, {}}};

    const int64_t startBytes = ResidentBytes();
    int64_t earlyBytes = 0;
    const auto start = Clockwork::now();
    for (int64_t row = 1; row <= rows; ++row) {
        Stretch* window = nullptr;
        for (auto& w : windows)
            if (row >= w.first && row <= w.last)
                window = &w;
        const auto before = Clockwork::now();
        clock->Event_Action();
        const auto after = Clockwork::now();
        if (window) {
            window->ticks.push_back(Milliseconds(after - before));
            const auto bareStart = Clockwork::now();
            RunBarePipeline(output);
            window->bare.push_back(Milliseconds(Clockwork::now() - bareStart));
        }
        if (row == early)
            earlyBytes = ResidentBytes();
        if (row % 10000 == 0)
            std::fprintf(stderr, "log_growth: %lld rows, %.0f s, %.1f MB resident\n",
                         static_cast<long long>(row), Milliseconds(Clockwork::now() - start) / 1e3,
                         double(ResidentBytes()) / 1e6);
    }
    const int64_t endBytes = ResidentBytes();
    const int32_t listed = NonNil(NonNil(winLog())->lbLog())->ListCount();

    const auto& a = windows[0];
    const auto& b = windows[1];
    std::printf("{\"rows\": %lld, \"rows_listed\": %d, \"seconds\": %.1f,\n"
                " \"resident_before_first_tick\": %lld, \"resident_at_row_%lld\": %lld,"
                " \"resident_at_last_row\": %lld,\n"
                " \"bytes_per_row\": %.1f,\n"
                " \"tick_ms_around_row_%lld\": %.3f, \"bare_ms_around_row_%lld\": %.3f,\n"
                " \"tick_ms_around_last_row\": %.3f, \"bare_ms_around_last_row\": %.3f}\n",
                static_cast<long long>(rows), listed, Milliseconds(Clockwork::now() - start) / 1e3,
                static_cast<long long>(startBytes), static_cast<long long>(early),
                static_cast<long long>(earlyBytes), static_cast<long long>(endBytes),
                rows > early ? double(endBytes - earlyBytes) / double(rows - early) : 0.0,
                static_cast<long long>(early), Median(a.ticks), static_cast<long long>(early),
                Median(a.bare), Median(b.ticks), Median(b.bare));
    std::fflush(stdout);
    // The measurement is done; the process ends without tearing the program down.
    std::_Exit(listed == rows ? 0 : 1);
}
