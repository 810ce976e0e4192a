// Tavrolin benchmarks: the real program, started as far as its Open handler, for a benchmark
// to drive its network check directly.
#pragma once

#include "bench/BarePipeline.h"

#include <cstdint>

// Creates the Qt application on the display in DISPLAY, runs the program's start-up steps and
// its Open handler, and stops the check's own timer so that only the benchmark ticks.
void StartProgram(int& argc, char** argv);

// The process's resident memory in bytes (VmRSS).
int64_t ResidentBytes();
