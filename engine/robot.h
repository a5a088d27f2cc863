// The robot player: plays a script of touches, waits and checks against the
// headless game, one command per line (see the README's "Robot player").
#pragma once
#include <string>
#include <vector>

#include "engine/engine.h"

namespace eng {

class Robot {
 public:
  explicit Robot(Engine& e) : engine_(e) {}
  // Reads and checks a script; false (status 2) with a message for a bad one.
  bool load(const std::string& text, std::string& error);
  bool loadFile(const std::string& path, std::string& error);
  // Plays it: 0 when every expect held, 1 when one failed (message in error()).
  int run();
  const std::string& error() const { return error_; }
  // What the script's `expect trace` and `expect no-trace` look for.
  std::vector<std::string> traceTexts() const;

  // Finds the object a script names with @NAME (its name, else its dispatch).
  DisplayObject* findNamed(const std::string& name) const;
  void dump();

 private:
  struct Command {
    int line;
    std::vector<std::string> words;
    std::string rest;  // the text after the command word (and after the key for `expect save`)
  };
  bool point(const Command& c, size_t& at, float& x, float& y);
  bool step(const Command& c);
  bool fail(const Command& c, const std::string& what);

  Engine& engine_;
  std::vector<Command> commands_;
  std::string error_;
};

}  // namespace eng
