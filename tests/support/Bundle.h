// Tavrolin tests: the test's own bundle and the state the layer keeps between tests.
#pragma once

#include <string>
#include <vector>

// The Resources folder of the running test's bundle.
std::string TestResources();
// Writes `bytes` as the resource `name` of the test bundle, replacing what was there.
void WriteResource(const std::string& name, const std::string& bytes);
void RemoveResource(const std::string& name);
std::string ReadFile(const std::string& path);

// Discards every window, forgets the application object and the quit request, and lets
// deferred deletions run: each test starts from a fresh runtime.
void ResetRuntime();
// Lets pending events run.
void ProcessEvents();
// Lets events run, as they come, for the given time.
void ProcessEventsFor(int milliseconds);
// The rows of the Status Log window's list, first cell of each.
std::vector<std::string> LogRows();
