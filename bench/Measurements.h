// Tavrolin benchmarks: the two measurements that the program and the minimal tray program both
// take, each handed what it does differently.
#pragma once

#include <functional>
#include <string>

// The check's tick against the bare pipeline run right beside it: `pairs` pairs, each in an
// order drawn anew, each run after the event loop has settled. Beside the wall-clock times: the
// part before the event loop carries out what the tick left, the CPU time of the process itself
// (the pipeline's processes not counted) and the pixels painted. Returns the series as JSON
// fields ("tick_ms": [...], ...), without braces.
std::string MeasureTickPairs(int pairs, const std::function<void()>& tick);

// What appending a row to a shown log costs, its repaint included.
struct LogUnderTest {
    // Shows a fresh log window with no rows.
    std::function<void()> showFresh;
    std::function<void()> appendRow;
    std::function<int()> rows;
};

// Rows appended where the list shows them (`rowsPerRound` into each of `rounds` fresh windows),
// then below the rows it shows, then the same passes with no row. Returns one JSON object.
std::string MeasureRowAppends(int rounds, int rowsPerRound, const LogUnderTest& log);
