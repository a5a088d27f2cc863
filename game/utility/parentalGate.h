// A grown-up's question before anything that leaves the game: "Ask a
// grown-up!" and a multiplication written in words, with a number pad. Only
// the right answer runs `onPass`; a wrong answer or the close button just
// closes the card. The card is modal: it swallows every touch beneath it.
// Its keys are named gate_0 .. gate_9, gate_ok and gate_close.
#pragma once
#include <functional>

namespace eng {
class Group;
}

namespace parentalGate {

// Shows the card on top of `parent` (the scene's view). With the gate turned
// off in the settings, runs `onPass` at once.
void ask(eng::Group* parent, std::function<void()> onPass);

// "six", "twenty-four": the numbers the question is written in.
const char* numberWord(int n);

}  // namespace parentalGate
