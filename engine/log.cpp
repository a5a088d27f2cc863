/*
 * Stamps each event with the clock, holds the lines that the current choice admits, and copies
 * every line to the trace file if one is set. A console line is printed and then passed through
 * trace(), so it becomes a trace line as well. The choice, the sinks and the clock are state
 * shared by the whole program, and a change to them applies from the next line on.
 */
#include "engine/log.h"

#include <algorithm>
#include <cmath>

namespace eng::log {
namespace {
std::FILE* traceFile = nullptr;
std::function<double()> clock;
bool echo = true;
std::function<void(const std::string&)> consoleListener;
std::vector<std::string> all;
std::vector<std::string> consoleOnly;
enum class Keep { all, none, matching } keep = Keep::all;
std::vector<std::string> wanted;

// Searches the whole stamped line, so a wanted text may also match the kind. With no wanted texts,
// matching keeps nothing.
bool kept(const std::string& line) {
  switch (keep) {
    case Keep::all: return true;
    case Keep::none: return false;
    case Keep::matching:
      return std::any_of(wanted.begin(), wanted.end(), [&](const std::string& w) { return line.find(w) != std::string::npos; });
  }
  return false;
}
}  // namespace

void keepAll() { keep = Keep::all; }

void keepNone() {
  keep = Keep::none;
  all.clear();
  all.shrink_to_fit();
  consoleOnly.clear();
  consoleOnly.shrink_to_fit();
}

void keepMatching(std::vector<std::string> texts) {
  keep = Keep::matching;
  wanted = std::move(texts);
  // Needs keep and wanted already set, since kept() reads both.
  std::erase_if(all, [](const std::string& l) { return !kept(l); });
  consoleOnly.clear();
}

void setTraceFile(std::FILE* f) { traceFile = f; }
void setClock(std::function<double()> now) { clock = std::move(now); }
void setConsoleEcho(bool on) { echo = on; }
void setConsoleListener(std::function<void(const std::string&)> fn) { consoleListener = std::move(fn); }

void trace(const std::string& kind, const std::string& details) {
  // Rounds to the nearest millisecond, so 16.6 is stamped 17; without a clock every stamp is 0.
  long long ms = clock ? std::llround(clock()) : 0;
  std::string line = std::to_string(ms) + " " + kind + (details.empty() ? "" : " " + details);
  if (kept(line)) all.push_back(line);
  if (traceFile) {
    std::fputs(line.c_str(), traceFile);
    std::fputc('\n', traceFile);
    std::fflush(traceFile);
  }
}

void console(const std::string& line) {
  if (keep == Keep::all) consoleOnly.push_back(line);
  if (echo) std::fprintf(stderr, "%s\n", line.c_str());
  trace("console", line);
  // Called last, so the listener already finds the line in lines() if it was kept.
  if (consoleListener) consoleListener(line);
}

const std::vector<std::string>& lines() { return all; }
const std::vector<std::string>& consoleLines() { return consoleOnly; }
void clear() {
  all.clear();
  consoleOnly.clear();
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace eng::log
