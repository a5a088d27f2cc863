/*
 * Turns a text script into a list of checked commands and plays them one after another against an
 * engine. load() settles every question of shape (word counts, numbers, valid JSON), so step() and
 * point() index words and convert numbers without checking again; commands must therefore come
 * through load() before run(). Names are looked up only when their command is played, because the
 * display tree changes as frames run. Time moves on only in the commands that ask the engine for
 * frames: wait, tap and drag. A failing step leaves its message in error_ and ends the run.
 */
#include "engine/robot.h"

#include <cmath>
#include <functional>
#include <sstream>

#include "engine/log.h"

namespace eng {
namespace {

// Accepts the word only when strtof has used all of it: "12.5" passes, while "12px" stops at the p
// and fails. `out` is written on success alone, so a caller's default survives a failure.
bool isNumber(const std::string& s, float* out = nullptr) {
  // With an empty string strtof stops at the terminator at once, which the test on `end` would
  // take for a number.
  if (s.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (*end) return false;
  if (out) *out = v;
  return true;
}

// A # opens a comment only at the start of the line or after a blank, so "type a#1" keeps its
// whole text while "wait 100 # pause" loses the tail.
std::string stripComment(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

std::string trim(const std::string& s) {
  // The \r is there for scripts with Windows line ends, since getline removes only the \n.
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Words of a point: "@name" or "X Y".
int pointWords(const std::vector<std::string>& w, size_t at) {
  // The result doubles as the number of words to skip: "@play" gives 1, "100 200" gives 2, and 0
  // means there is no point here, also when the words run out.
  if (at < w.size() && !w[at].empty() && w[at][0] == '@') return 1;
  if (at + 1 < w.size() && isNumber(w[at]) && isNumber(w[at + 1])) return 2;
  return 0;
}

// Rounds to one decimal, and %g then drops a trailing zero: 12.34 becomes "12.3" and 12.04 becomes
// "12".
std::string fmt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::round(v * 10) / 10);
  return buf;
}

}  // namespace

bool Robot::loadFile(const std::string& path, std::string& error) {
  std::string text;
  if (!readFile(path, text)) {
    error = "cannot read script " + path;
    return false;
  }
  return load(text, error);
}

// Stops at the first bad line. Commands are appended to commands_, so those accepted before the
// bad line stay there, and a second load() adds to the first.
bool Robot::load(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int n = 0;
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so messages give the line's number in
    // the script itself.
    ++n;
    std::string line = trim(stripComment(raw));
    if (line.empty()) continue;
    Command c{n, {}, ""};
    std::istringstream ws(line);
    for (std::string w; ws >> w;) c.words.push_back(w);
    const std::string& cmd = c.words[0];
    size_t sp = line.find_first_of(" \t");
    // Cut from the line rather than rebuilt from the words, so runs of spaces inside a text to
    // type or look for are kept.
    c.rest = sp == std::string::npos ? "" : trim(line.substr(sp));
    auto bad = [&](const std::string& why) {
      error = "script line " + std::to_string(n) + ": " + why + ": " + line;
      return false;
    };
    const auto& w = c.words;
    if (cmd == "wait") {
      if (w.size() != 2 || !isNumber(w[1])) return bad("wait needs MS");
    } else if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
      int p = pointWords(w, 1);
      if (!p) return bad(cmd + " needs X Y or @NAME");
      // Index of the first word after the point. In "down 10 20 2" p is 2, so `after` is 3 and
      // that word is the finger; only tap takes none.
      size_t after = 1 + p;
      if (cmd != "tap" && after < w.size()) {
        if (!isNumber(w[after]) || after + 1 != w.size()) return bad("bad finger");
      } else if (after != w.size()) {
        return bad("too many words");
      }
    } else if (cmd == "drag") {
      int p1 = pointWords(w, 1);
      int p2 = p1 ? pointWords(w, 1 + p1) : 0;
      // The 2 stands for the command word and MS: "drag 10 20 @box 500" has 2 + 2 + 1 = 5 words.
      if (!p1 || !p2 || w.size() != static_cast<size_t>(2 + p1 + p2) || !isNumber(w.back()))
        return bad("drag needs two points and MS");
    } else if (cmd == "type") {
      if (c.rest.empty()) return bad("type needs TEXT");
    } else if (cmd == "key") {
      if (w.size() != 2 || (w[1] != "return" && w[1] != "backspace")) return bad("key needs return or backspace");
    } else if (cmd == "alert") {
      if (c.rest.empty()) return bad("alert needs BUTTON");
    } else if (cmd == "shot") {
      if (w.size() != 2) return bad("shot needs NAME.png");
    } else if (cmd == "dump") {
      if (w.size() != 1) return bad("dump takes nothing");
    } else if (cmd == "expect") {
      if (w.size() < 3) return bad("expect needs what and a value");
      const std::string& k = w[1];
      if (k == "save") {
        if (w.size() < 4) return bad("expect save needs KEY JSON");
        // The search for the key starts behind the word "save", so a key such as "a" is not found
        // inside it. For "save coins 5" the key is at 5 and `rest` becomes "5".
        size_t at = c.rest.find(w[2], c.rest.find("save") + 4);
        c.rest = trim(c.rest.substr(at + w[2].size()));
        // With exceptions turned off, a parse error comes back as a discarded value, which is
        // tested here.
        if (Json::parse(c.rest, nullptr, false).is_discarded()) return bad("expect save needs valid JSON");
      } else if (k == "trace" || k == "no-trace") {
        c.rest = trim(c.rest.substr(c.rest.find(k) + k.size()));
      } else if (k == "scene" || k == "visible" || k == "hidden") {
        if (w.size() != 3) return bad("expect " + k + " needs one name");
      } else {
        return bad("unknown expect " + k);
      }
    } else {
      return bad("unknown command");
    }
    commands_.push_back(std::move(c));
  }
  return true;
}

// Feeds the log's filter before the run, so the lines that the trace checks in step() search for
// are kept. Reading words[1] relies on load() having required it.
std::vector<std::string> Robot::traceTexts() const {
  std::vector<std::string> out;
  for (auto& c : commands_)
    if (c.words[0] == "expect" && (c.words[1] == "trace" || c.words[1] == "no-trace")) out.push_back(c.rest);
  return out;
}

// Walks from the last child to the first and into a group before testing the group itself, so a
// child wins over its parent. A name match anywhere beats a dispatch match, which is only
// remembered until the walk ends.
DisplayObject* Robot::findNamed(const std::string& raw) const {
  const std::string name = !raw.empty() && raw[0] == '@' ? raw.substr(1) : raw;
  DisplayObject* byDispatch = nullptr;
  std::function<DisplayObject*(const Group&)> walk = [&](const Group& g) -> DisplayObject* {
    // A hidden group hides its whole subtree from the search, whatever the children's own flags
    // say.
    if (!g.isVisible) return nullptr;
    for (int i = g.numChildren() - 1; i >= 0; --i) {
      DisplayObject* c = g.child(i);
      if (!c->isVisible) continue;
      if (c->kind() == Kind::Group)
        if (DisplayObject* f = walk(static_cast<const Group&>(*c))) return f;
      if (c->name == name) return c;
      // Keeps the first dispatch match met, and goes on looking for a real name.
      if (!byDispatch && c->fields.text("dispatch") == name) byDispatch = c;
    }
    return nullptr;
  };
  DisplayObject* found = walk(engine_.stage);
  return found ? found : byDispatch;
}

// Logs one line per object, parents before children and hidden ones included. A "-" holds the
// place of an empty name or dispatch.
void Robot::dump() {
  std::function<void(const DisplayObject&, int)> walk = [&](const DisplayObject& o, int depth) {
    Bounds b = o.contentBounds();
    std::string dispatch = o.fields.text("dispatch");
    log::trace("tree", std::to_string(depth) + " " + o.typeName() + " " + (o.name.empty() ? "-" : o.name) + " " +
                           (dispatch.empty() ? "-" : dispatch) + " " + fmt(b.centerX()) + "," + fmt(b.centerY()) +
                           " " + fmt(b.width()) + "x" + fmt(b.height()) + " " +
                           (o.visibleOnScreen() ? "true" : "false") + " " + fmt(o.alpha));
    if (o.kind() == Kind::Group) {
      const auto& g = static_cast<const Group&>(o);
      for (int i = 0; i < g.numChildren(); ++i) walk(*g.child(i), depth + 1);
    }
  };
  walk(engine_.stage, 0);
}

// Returns false in all cases, so that callers can record the message and give up in one statement.
bool Robot::fail(const Command& c, const std::string& what) {
  std::ostringstream line;
  for (size_t i = 0; i < c.words.size(); ++i) line << (i ? " " : "") << c.words[i];
  error_ = "script line " + std::to_string(c.line) + ": " + line.str() + ": " + what;
  return false;
}

// Moves `at` past the point it read, which lets drag call it twice in a row and lets down, move
// and up find their optional finger behind it.
bool Robot::point(const Command& c, size_t& at, float& x, float& y) {
  const auto& w = c.words;
  if (w[at][0] == '@') {
    DisplayObject* o = findNamed(w[at]);
    if (!o) return fail(c, "no visible object named " + w[at].substr(1));
    Bounds b = o->contentBounds();
    x = b.centerX();
    y = b.centerY();
    at += 1;
    return true;
  }
  isNumber(w[at], &x);
  isNumber(w[at + 1], &y);
  at += 2;
  return true;
}

bool Robot::step(const Command& c) {
  const auto& w = c.words;
  const std::string& cmd = w[0];
  float x = 0, y = 0;
  size_t at = 1;
  if (cmd == "wait") {
    float ms = 0;
    isNumber(w[1], &ms);
    engine_.frames(Engine::framesFor(ms));
  } else if (cmd == "tap") {
    if (!point(c, at, x, y)) return false;
    engine_.input.touch(Phase::began, x, y, 1);
    // The frame between the two touches lets the game run once with the finger down. None follows
    // the release, so its effects over time need a later wait.
    engine_.frame();
    engine_.input.touch(Phase::ended, x, y, 1);
  } else if (cmd == "down" || cmd == "move" || cmd == "up") {
    if (!point(c, at, x, y)) return false;
    float finger = 1;
    if (at < w.size()) isNumber(w[at], &finger);
    Phase p = cmd == "down" ? Phase::began : cmd == "move" ? Phase::moved : Phase::ended;
    engine_.input.touch(p, x, y, static_cast<int>(finger));
  } else if (cmd == "drag") {
    float x2, y2, ms = 0;
    // Both ends are fixed before the touch begins; a target that moves during the drag is not
    // followed.
    if (!point(c, at, x, y) || !point(c, at, x2, y2)) return false;
    isNumber(w.back(), &ms);
    // At least one step, so even a drag of 0 ms sends a move to its end point.
    int n = std::max(1, Engine::framesFor(ms));
    engine_.input.touch(Phase::began, x, y, 1);
    for (int i = 1; i <= n; ++i) {
      engine_.frame();
      // Runs from 1/n to exactly 1: with n = 4, a drag from x 100 to 200 moves to 125, 150, 175
      // and 200.
      float t = static_cast<float>(i) / n;
      engine_.input.touch(Phase::moved, x + (x2 - x) * t, y + (y2 - y) * t, 1);
    }
    engine_.input.touch(Phase::ended, x2, y2, 1);
  } else if (cmd == "type") {
    engine_.native.typeText(c.rest);
  } else if (cmd == "key") {
    if (w[1] == "return") engine_.native.pressReturn();
    else engine_.native.backspace();
  } else if (cmd == "alert") {
    if (!engine_.native.answerAlert(c.rest))
      return fail(c, engine_.native.alertOpen() ? "the open alert has no button " + c.rest : "no alert is open");
  } else if (cmd == "shot") {
    std::string dir = engine_.options.shots.empty() ? "." : engine_.options.shots;
    makeDirs(dir);
    if (!engine_.shot(dir + "/" + w[1])) return fail(c, "could not write the shot");
  } else if (cmd == "dump") {
    dump();
  } else if (cmd == "expect") {
    const std::string& k = w[1];
    if (k == "scene") {
      if (engine_.scenes.currentName() != w[2])
        return fail(c, "the current scene is \"" + engine_.scenes.currentName() + "\"");
    } else if (k == "trace" || k == "no-trace") {
      const std::string* hit = nullptr;
      // One search serves both checks and goes through all the lines the log holds, not just those
      // since the previous command.
      for (auto& l : log::lines())
        if (l.find(c.rest) != std::string::npos) {
          hit = &l;
          break;
        }
      if (k == "trace" && !hit) return fail(c, "no trace line contains \"" + c.rest + "\"");
      if (k == "no-trace" && hit) return fail(c, "found the trace line: " + *hit);
    } else if (k == "save") {
      if (engine_.options.saveRecord.empty()) return fail(c, "the game names no save record");
      std::string err;
      // Loaded from the documents folder at each check, so it tests what has been saved and not
      // what the game holds in memory.
      auto rec = loadJsonFile(engine_.files.documentPath(engine_.options.saveRecord), &err);
      if (!rec) return fail(c, "the save record: " + err);
      Json want = Json::parse(c.rest, nullptr, false);
      // The object test comes first because looking up a key in any other kind of JSON value would
      // throw.
      if (!rec->is_object() || !rec->contains(w[2])) return fail(c, "the save record has no " + w[2]);
      if ((*rec)[w[2]] != want) return fail(c, "the save record holds " + w[2] + " = " + dumpJson((*rec)[w[2]]));
    } else if (k == "visible") {
      if (!findNamed(w[2])) return fail(c, "nothing visible is named " + w[2]);
    } else if (k == "hidden") {
      // Passes when the search finds nothing, so a name that does not exist counts as hidden too.
      // An object merely outside the screen is still found, as only isVisible is asked.
      if (DisplayObject* o = findNamed(w[2])) {
        Bounds b = o->contentBounds();
        return fail(c, "a visible " + std::string(o->typeName()) + " named " + w[2] + " is at " + fmt(b.centerX()) +
                           "," + fmt(b.centerY()));
      }
    }
  }
  return true;
}

int Robot::run() {
  for (auto& c : commands_)
    if (!step(c)) return 1;
  return 0;
}

}  // namespace eng
