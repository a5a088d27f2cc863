// The trace of observable events and the console. One line per event:
// "<ms> <kind> <details>", ms of virtual time since start.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace eng::log {

// Where trace lines go besides memory (nullptr: memory only).
void setTraceFile(std::FILE* f);
// The clock that stamps lines, in milliseconds.
void setClock(std::function<double()> now);
// Also echo console lines to stderr (on by default).
void setConsoleEcho(bool on);

// Told of every console line as it comes (the tests' fixture); nullptr: nobody.
void setConsoleListener(std::function<void(const std::string&)> fn);

void trace(const std::string& kind, const std::string& details);
// A diagnostic line: stderr and the trace ("console <line>").
void console(const std::string& line);

// Every trace line so far, and every console line so far (for tests and `expect`).
const std::vector<std::string>& lines();
const std::vector<std::string>& consoleLines();
void clear();

// Quotes a text for a trace line: "like \"this\"".
std::string quoted(const std::string& s);

}  // namespace eng::log
