/*
 * Speaks texts by chaining recorded clips on one channel. plan splits a text into words and
 * numbers and matches them to clips that exist; say joins the plans of several texts into one
 * queue, ducks the other channels and starts the first clip, and a frame callback moves on as each
 * clip ends. finish clears up after a line, whether it was completed, stopped or could not be
 * loaded. The shared state belongs to one engine at a time and is wiped when another one calls in.
 */
#include "sound/voice.h"

#include <cctype>
#include <map>
#include <optional>

#include "config.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"

namespace voice {
namespace {

const char* const kOnes[] = {"zero",    "one",     "two",       "three",    "four",     "five",    "six",
                             "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
                             "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
// The first two places are never read: remainders below 20 come from kOnes.
const char* const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
// Indexed by group of three digits from the right. A 64-bit number has at most 20 digits, so seven
// groups are enough.
const char* const kScales[] = {"", "thousand", "million", "billion", "trillion", "quadrillion", "quintillion"};
// The longest run of words one recording holds.
constexpr size_t kLongestPhrase = 16;
// A clip that stops this much before its end was stopped, not finished.
constexpr double kStoppedEarlyMs = 100;

struct State {
  const eng::Engine* engine = nullptr;  // whose channel and frame callback these are
  std::vector<std::string> queue;  // clip paths still to play
  // Index of the clip after the current one. Played clips stay in the queue until finish, so a
  // queue with anything in it means a line is under way.
  size_t next = 0;
  eng::PlayHandle playing;
  double playingEnds = 0;  // when the clip playing ends by itself
  eng::Handle poll;
  std::map<std::string, bool> exists;  // clip name -> a file is there
};
State state;

// The state of this engine's voice: what an engine before it left is dropped
// (its handles mean nothing to this one).
State& current(const eng::Engine& e) {
  if (state.engine != &e) {
    state = State{};
    state.engine = &e;
  }
  return state;
}

// Both answers are remembered, since plan may try up to 16 names for one word and most can be
// misses. A recording added later is not noticed until the state is reset.
bool haveClip(const eng::Engine& e, const std::string& name) {
  auto it = state.exists.find(name);
  if (it != state.exists.end()) return it->second;
  const bool there = eng::fileExists(e.files.resourcePath(std::string(kFolder) + name + ".mp3"));
  state.exists[name] = there;
  return there;
}

// Words and numbers, in order: "You earned 1,250 coins!" -> you, earned, 1250, coins.
std::vector<std::string> tokens(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  bool digits = false;
  auto flush = [&] {
    if (!cur.empty()) out.push_back(cur);
    cur.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    // The cast is needed: a plain char above 127 can be negative, which isdigit and isalpha do not
    // accept.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isdigit(c)) {
      // A change between digits and letters ends the token even without a space: "25coins" gives
      // 25, coins.
      if (!digits) flush();
      digits = true;
      cur += static_cast<char>(c);
    } else if (c == ',' && digits && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      // a thousands comma inside a number
    } else if (std::isalpha(c) || (c == '\'' && !digits && !cur.empty())) {
      if (digits) flush();
      digits = false;
      // An apostrophe inside a word is dropped without splitting it: "Don't" becomes dont.
      if (c != '\'') cur += static_cast<char>(std::tolower(c));
    } else {
      flush();
      digits = false;
    }
  }
  flush();
  return out;
}

// The first character is enough, because tokens never mixes digits and letters.
bool isNumber(const std::string& t) { return !t.empty() && std::isdigit(static_cast<unsigned char>(t[0])); }

void finish(eng::Engine& e) {
  // Also reached from inside this very callback when the last clip ends, and from say before a
  // callback exists, hence the test.
  if (state.poll) e.scheduler.removeFrame(state.poll);
  state.poll = {};
  state.queue.clear();
  state.next = 0;
  if (e.audio.duckTarget() != 1) e.audio.duck(1, kDuckOutMs, kChannel);
}

void playNext(eng::Engine& e) {
  while (state.next < state.queue.size()) {
    const std::string& path = state.queue[state.next++];
    state.playing = e.audio.play(path, kChannel);
    // Noted at the start so that the frame callback can tell a clip that ran out from one that was
    // cut off.
    state.playingEnds = e.now() + e.audio.durationMs(path);
    if (e.audio.stillPlaying(state.playing)) return;  // one that fails to load is skipped
  }
  finish(e);
}

}  // namespace

std::vector<std::string> numberWords(unsigned long long n) {
  if (n == 0) return {"zero"};
  std::vector<int> groups;
  // Lowest group first: 1250 gives {250, 1}. The loop below walks back from the top, saying one
  // thousand, then two hundred and fifty.
  for (; n; n /= 1000) groups.push_back(static_cast<int>(n % 1000));
  std::vector<std::string> out;
  for (size_t i = groups.size(); i-- > 0;) {
    const int g = groups[i];
    // An empty group says nothing, not even its scale: 1000000 is "one million".
    if (!g) continue;
    const int h = g / 100, r = g % 100;
    if (h) {
      out.push_back(kOnes[h]);
      out.push_back("hundred");
    }
    // "two hundred and fifty", "one thousand and five"
    if (r && (h || (i == 0 && groups.size() > 1))) out.push_back("and");
    if (r >= 20) {
      out.push_back(kTens[r / 10]);
      if (r % 10) out.push_back(kOnes[r % 10]);
    } else if (r) {
      out.push_back(kOnes[r]);
    }
    if (i) out.push_back(kScales[i]);
  }
  return out;
}

Plan plan(eng::Engine& e, const std::string& text) {
  current(e);
  Plan p;
  const std::vector<std::string> t = tokens(text);
  for (size_t i = 0; i < t.size();) {
    if (isNumber(t[i])) {
      // More digits than a balance can have: said digit by digit.
      std::vector<std::string> said;
      // The largest number of 19 digits still fits in 64 bits, so stoull cannot overflow here.
      if (t[i].size() <= 19) {
        said = numberWords(std::stoull(t[i]));
      } else {
        for (char d : t[i]) said.push_back(kOnes[d - '0']);
      }
      // Each word is checked by itself, so a missing "and" is left out while the rest of the
      // number is still said.
      for (auto& w : said) (haveClip(e, w) ? p.clips : p.unsaid).push_back(w);
      ++i;
      continue;
    }
    size_t words = 0;
    std::string name;
    // Tries the longest run first and stops at the first hit: with clips "game" and "game_over",
    // "Game Over!" uses the second.
    for (size_t n = std::min(kLongestPhrase, t.size() - i); n > 0 && !words; --n) {
      bool plain = true;
      std::string candidate;
      for (size_t k = i; k < i + n; ++k) {
        plain = plain && !isNumber(t[k]);
        candidate += (k > i ? "_" : "") + t[k];
      }
      if (plain && haveClip(e, candidate)) {
        words = n;
        name = candidate;
      }
    }
    if (words) {
      p.clips.push_back(name);
      i += words;
    } else {
      p.unsaid.push_back(t[i++]);
    }
  }
  return p;
}

void say(eng::Engine& e, const std::vector<std::string>& texts) {
  current(e);
  // The sound toggle sets every channel's volume to 0, this one included, and that is how it
  // silences speech.
  if (!SPOKEN_WORDS || e.audio.volume(kChannel) <= 0) return;
  std::vector<std::string> clips;
  std::string quoted;
  for (const std::string& text : texts) {
    if (text.empty()) continue;
    Plan p = plan(e, text);
    if (!p.unsaid.empty()) {
      std::string missing;
      for (auto& w : p.unsaid) missing += (missing.empty() ? "" : " ") + w;
      eng::log::console("voice: no recording of \"" + missing + "\" in " + eng::log::quoted(text) +
                        "; said without it");
    }
    clips.insert(clips.end(), p.clips.begin(), p.clips.end());
    quoted += " " + eng::log::quoted(text);
  }
  // Comes before the stop, so a text with nothing to say leaves the current line playing.
  if (clips.empty()) return;
  // Must come before the queue is filled, because stopping empties it.
  stop(e);
  std::string names;
  for (auto& c : clips) {
    names += (names.empty() ? "" : "+") + c;
    state.queue.push_back(std::string(kFolder) + c + ".mp3");
  }
  eng::log::trace("sound", "voice/" + names + quoted);
  e.audio.duck(kDuck, kDuckInMs, kChannel);
  playNext(e);
  // An empty queue means no clip could be played and finish has already run; a callback added now
  // would have nothing to follow.
  if (state.queue.empty()) return;
  // Checked on each frame. For a clip due to end at 5000 ms, silence at 4950 counts as finished
  // and the next one starts; silence at 4800 ends the whole line.
  state.poll = e.scheduler.onFrame([&e] {
    if (e.audio.stillPlaying(state.playing)) return;
    // Stopped before its end (a screen stopping every sound): the line ends.
    if (e.now() < state.playingEnds - kStoppedEarlyMs)
      finish(e);
    else
      playNext(e);
  });
}

void stop(eng::Engine& e) {
  current(e);
  // The channel is stopped only if our own clip still plays there.
  if (e.audio.stillPlaying(state.playing)) e.audio.stop(kChannel);
  state.playing = {};
  finish(e);
}

bool speaking(const eng::Engine& e) { return state.engine == &e && !state.queue.empty(); }

void initialize(eng::Engine& e) {
  state = State{};
  state.engine = &e;
  e.native.onAlert = [&e](const std::string& title, const std::string& message) { say(e, {title, message}); };
}

}  // namespace voice
