/*
 * Builds shell commands for the game's binary, runs them through popen and turns the result into a
 * Ran. playScript goes through runGame with a trace file in a temp folder, and reads it back
 * before that folder is removed.
 */
#include "binary.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "headless.h"

namespace pwtest {

namespace {

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace

Ran runGame(const std::string& args, const std::string& prefix) {
  Ran r;
  const std::string cmd = prefix + " " + quoted(PENNY_BINARY) + " " + args + " 2>&1";
  std::FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) {
    r.output = "cannot run " + cmd;
    return r;
  }
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) r.output += buf;
  const int st = ::pclose(p);
  // This is the shell's status: 127 when it cannot find the binary, -1 when a signal ended the
  // shell itself.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

Ran playScript(const std::string& script, const std::string& documents) {
  const TempDir run("trace");
  const std::string path =
      !script.empty() && script[0] == '/' ? script : std::string(PENNY_SOURCE_DIR) + "/tests/scripts/" + script;
  const std::string trace = run.path() + "/trace.txt";
  Ran r = runGame("--headless --script " + quoted(path) + " --trace " + quoted(trace) + " --documents " +
                  quoted(documents) + " --shots " + quoted(documents));
  std::istringstream lines(readText(trace));
  for (std::string l; std::getline(lines, l);) r.trace.push_back(l);
  return r;
}

}  // namespace pwtest
