// Tavrolin benchmarks: the tick against the bare pipeline, and the appended row.
#include "bench/Measurements.h"

#include "bench/BarePipeline.h"
#include "bench/EndToEnd.h"

#include <random>
#include <vector>

std::string MeasureTickPairs(int pairs, const std::function<void()>& tick) {
    std::string output;
    std::mt19937 random(20261214);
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
                tick();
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
    return "\"tick_ms\": " + Series(ticks) + ",\n \"bare_ms\": " + Series(bare) +
           ",\n \"tick_action_ms\": " + Series(tickActions) +
           ",\n \"tick_cpu_ms\": " + Series(tickCpu) + ",\n \"bare_cpu_ms\": " + Series(bareCpu) +
           ",\n \"tick_painted_pixels\": " + Series(tickPixels);
}

std::string MeasureRowAppends(int rounds, int rowsPerRound, const LogUnderTest& log) {
    std::vector<double> inSight, outOfSight, cpu, pixels, nothing;
    const auto append = [&] {
        const double cpuStart = ProcessCpuMilliseconds();
        const long long pixelsStart = PaintedPixels();
        const auto start = Clockwork::now();
        log.appendRow();
        Finish();
        cpu.push_back(ProcessCpuMilliseconds() - cpuStart);
        pixels.push_back(double(PaintedPixels() - pixelsStart));
        return Milliseconds(Clockwork::now() - start);
    };
    for (int round = 0; round < rounds; ++round) {
        // A fresh window each round, shown and painted, so that the rows fall where it shows
        // them.
        log.showFresh();
        Settle(300);
        for (int row = 0; row < rowsPerRound; ++row) {
            Settle();
            inSight.push_back(append());
        }
    }
    // Rows below the last one shown: the list keeps showing its first rows.
    while (log.rows() < 200)
        log.appendRow();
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
    return "{\"in_sight_ms\": " + Series(inSight) +
           ",\n \"out_of_sight_ms\": " + Series(outOfSight) + ",\n \"cpu_ms\": " + Series(cpu) +
           ",\n \"painted_pixels\": " + Series(pixels) + ",\n \"nothing_ms\": " + Series(nothing) +
           "}";
}
