// Tavrolin: the boundary between the event loop and the program's handlers.
#pragma once

#include <functional>

// Runs a handler of the program. An exception that leaves it is written as one line to
// standard error, with its class, and the event loop goes on.
void _Dispatch(const std::function<void()>& handler);
