// The trace of observable events and the console. One line per event:
// "<ms> <kind> <details>", ms of virtual time since start. One sink for the
// whole process, not an engine's: it is written from everywhere, before any
// engine exists too (the command line, the settings), and what it writes to
// (stderr, the one trace file the command line names) is the process's.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace eng::log {

// Where every trace line is written as it comes (nullptr: nowhere).
void setTraceFile(std::FILE* f);

// Which lines stay in memory, for `expect trace` and the tests: every line
// (the default, for the tests), none (a desktop run, the headless run without
// a script), or the lines holding one of `texts` (a robot script, whose
// expects say what they look for). Lines kept before that the new choice
// would not keep are dropped. Console lines are kept only with every line.
void keepAll();
void keepNone();
void keepMatching(std::vector<std::string> texts);
// The clock that stamps lines, in milliseconds.
void setClock(std::function<double()> now);
// Also echo console lines to stderr (on by default).
void setConsoleEcho(bool on);

// Told of every console line as it comes (the tests' fixture); nullptr: nobody.
void setConsoleListener(std::function<void(const std::string&)> fn);

void trace(const std::string& kind, const std::string& details);
// A diagnostic line: stderr and the trace ("console <line>").
void console(const std::string& line);

// The trace lines kept so far, and the console lines (for tests and `expect`).
const std::vector<std::string>& lines();
const std::vector<std::string>& consoleLines();
void clear();

// Quotes a text for a trace line: "like \"this\"".
std::string quoted(const std::string& s);

}  // namespace eng::log
