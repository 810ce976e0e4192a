// Tavrolin benchmarks: timing a piece of work together with the repaint it causes, up to the X
// server having the result. Shared by the program's benchmarks and the minimal tray program.
#pragma once

#include <chrono>
#include <string>
#include <vector>

using Clockwork = std::chrono::steady_clock;

double Milliseconds(Clockwork::duration duration);

// The CPU time this process's threads have used, in milliseconds (children not counted).
double ProcessCpuMilliseconds();

// Counts the events the application delivers, so that Finish can tell when none is left, and
// the pixels that widgets are asked to paint.
void StartCountingEvents();
// The pixels of every paint event delivered so far (a widget and its children each count).
long long PaintedPixels();

// Lets the event loop carry out what the work just done left for it (the list's layout, the
// repaint, the backing store's flush) until a pass delivers no event, then waits for the X
// server to have processed every request sent so far (one round trip).
void Finish();

// Lets the event loop run for a while, untimed: what the window manager answers to the last
// piece of work arrives and is handled before the next one starts.
void Settle(int milliseconds = 30);

// A series as a JSON array.
std::string Series(const std::vector<double>& values);
