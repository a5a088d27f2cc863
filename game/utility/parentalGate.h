// A grown-up's question before anything that leaves the game: "Ask a
// grown-up!" and a multiplication written in words, with a number pad. Only
// the right answer runs `onPass`; a wrong answer or the close button just
// closes the card. The card is modal: it swallows every touch beneath it.
// Its keys are named gate_0 .. gate_9, gate_ok and gate_close.
#pragma once
#include <functional>
#include <string>

#include "engine/display.h"

namespace eng {
class Engine;
}

namespace parentalGate {

// Shows the card on top of `parent` (the scene's view) and returns it. With
// the gate turned off in the settings, runs `onPass` at once and returns
// nullptr, unless `always` (leaving a kiosk). The question goes to the trace
// as "gate What is six times four?"; `e` draws its numbers.
eng::Group* ask(eng::Engine& e, eng::Group* parent, std::function<void()> onPass, bool always = false);

// A link that leaves the game, behind the gate. Where the computer cannot
// open it, a card shows the grown-up the address to type instead
// ("link_unopened", its text "link_address", its button "link_ok").
void openLink(eng::Engine& e, eng::Group* parent, const std::string& link);

// The gate's look, for other cards a grown-up answers: a veil that swallows
// every touch beneath, a cream panel `height` high centred on `centreY`, and
// the title at its top; and a key, a rounded box with its label (white on a
// word, ink on a digit; `labelSize` 0 sizes it by its length), named so a
// robot can tap it.
// Their words are measured with `fonts` (the engine's).
eng::Group* makeCard(eng::Fonts& fonts, eng::Group* parent, const std::string& name, const std::string& titleText,
                     float height, float centreY);
eng::Rect* key(eng::Fonts& fonts, eng::Group* g, const std::string& name, const std::string& label, float x, float y,
               float w, float h, eng::Color fill, float labelSize = 0);

// "six", "twenty-four": the numbers the question is written in.
const char* numberWord(int n);

}  // namespace parentalGate
