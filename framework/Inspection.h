// Tavrolin: a snapshot of what the program shows, written on request for the desktop tests.
#pragma once

#include <functional>
#include <string>

// Adds a section to the snapshot: `describe` returns a JSON value for the key `name`.
void AddInspection(const std::string& name, std::function<std::string()> describe);

// The snapshot as one JSON object: every window with its controls, and the added sections.
std::string InspectionSnapshot();
// Writes the snapshot to the file named by TAVROLIN_INSPECT, when it names one.
void WriteInspectionSnapshot();
