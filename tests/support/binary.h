// The game's own binary, run as a family's desktop or a robot script runs it.
#pragma once

#include <string>
#include <vector>

namespace pwtest {

// How a run of the binary went.
struct Ran {
  int status = -1;                 // the exit status; -1 when it did not exit
  std::string output;              // what it wrote on stdout and stderr
  std::vector<std::string> trace;  // a script's run: the trace lines
};

// Runs the binary with `args` (shell words), after `prefix`: settings of the
// environment, or a program that runs it (`env -u DISPLAY`, `timeout 20`).
Ran runGame(const std::string& args, const std::string& prefix = "");

// Plays the robot script `script` (a file of tests/scripts/, or a path) in the
// binary, headless, saving into `documents`, and the shots there too.
Ran playScript(const std::string& script, const std::string& documents);

}  // namespace pwtest
