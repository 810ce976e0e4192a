// Tavrolin benchmarks: the network check's pipeline, run as a bare program would run it.
#pragma once

#include <string>

// The network check's pipeline, as the program runs it.
extern const char kPipeline[];

// Runs the pipeline as a bare program would: /bin/sh -c, standard output read to the end.
// Returns the exit status.
int RunBarePipeline(std::string& output);
