// Spoken words for children who cannot read yet. A text the game shows
// ("Game Over!", "You earned 25 coins!") is said from the recordings in
// kFolder: from left to right, the longest run of its words that has a file
// (its words in lower case joined by "_"), and each number from the number
// words ("two", "hundred", "and", "fifty"). The clips of one line play one
// after another on the voice channel; a new line stops the one before. While
// a line plays every other sound, music too, is ducked 10 dB, so the voice
// is heard over a fanfare. The trace shows
// "sound voice/<clip>+<clip>... \"text\"" as a line starts.
//
// Nothing is said while sound is off or when spoken words are off
// (SPOKEN_WORDS, config.h: settings.json, or the grown-ups' corner).
#pragma once
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace voice {

constexpr int kChannel = 30;  // effects never take it
constexpr const char* kFolder = "assets/sound/voice/";
// Every other channel while a line plays (10 dB down), reached over kDuckInMs,
// back over kDuckOutMs: a jump of that size would be heard as a jolt.
constexpr float kDuck = 0.316f;
constexpr double kDuckInMs = 60, kDuckOutMs = 300;

// The words of a whole number: 250 -> two hundred and fifty.
std::vector<std::string> numberWords(unsigned long long n);

// How a text is said from the recordings among `e`'s resources: the clips in
// order, and its words that have none.
struct Plan {
  std::vector<std::string> clips;  // file names under kFolder, without ".mp3"
  std::vector<std::string> unsaid;
};
Plan plan(eng::Engine& e, const std::string& text);

// Says the texts one after another as one line, on `e`'s voice channel. A
// word with no recording gives one console line; the rest is said.
void say(eng::Engine& e, const std::vector<std::string>& texts);
inline void say(eng::Engine& e, const std::string& text) { say(e, std::vector<std::string>{text}); }
void stop(eng::Engine& e);
bool speaking(const eng::Engine& e);

// Registers the alert hook of `e` and forgets any line. The sound manager's start calls it.
void initialize(eng::Engine& e);

}  // namespace voice
