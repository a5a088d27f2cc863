// The window's mouse and fingers as the game's touches: where they land in
// the content, which finger is which, what the bars and SDL's made-up mouse
// events reach (nothing), and a window that loses the focus with fingers down.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/touches.h"

namespace {

// A window 1536 x 1136 points: the content at its own size, with bars of
// 384 points on either side.
constexpr int kW = 1536, kH = 1136;

// The default `which` of 0 stands for a real mouse; a case passes SDL_TOUCH_MOUSEID to get the
// events SDL makes up from a finger. For a motion event `button` is ignored, so "no button down"
// has to come from the events before it.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event ev{};
  ev.type = type;
  // SDL_Event is a union: the coordinates must be written through the member that belongs to the
  // event's type.
  if (type == SDL_MOUSEMOTION) {
    ev.motion.which = which;
    ev.motion.x = x;
    ev.motion.y = y;
  } else {
    ev.button.which = which;
    ev.button.button = button;
    ev.button.x = x;
    ev.button.y = y;
  }
  return ev;
}

// A finger at a fraction of the window across and down.
SDL_Event finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
  SDL_Event ev{};
  ev.type = type;
  ev.tfinger.fingerId = id;
  // Fractions of the window from 0 to 1, not points as for the mouse; they become points only with
  // the size given to handle(). So 0.625 across is 960 of 1536, which is 576 in the content once
  // the 384 of the left bar is taken off.
  ev.tfinger.x = fx;
  ev.tfinger.y = fy;
  return ev;
}

SDL_Event focusLost() {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  // Losing the focus is a kind of SDL_WINDOWEVENT, not an event type of its own, so both fields
  // have to be set.
  ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return ev;
}

TEST(WindowTouches, TheMouseAndFingersReachTheContentAsTouches) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    // In content points, in the order heard; empty when nothing may arrive.
    std::vector<std::string> heard;  // "touch <phase> <finger> <x> <y>", "tap <x> <y>"
  };
  // The content fills the window's height, so only x shifts: a press at 484, 200 is heard at 100,
  // 200. The mouse still taps after moving 10 points each way, while finger 70, which moves 284
  // points up, ends without a tap.
  const Case cases[] = {
      {"the mouse's left button is finger 1",
       {mouse(SDL_MOUSEBUTTONDOWN, 484, 200), mouse(SDL_MOUSEMOTION, 494, 210), mouse(SDL_MOUSEBUTTONUP, 494, 210)},
       {"touch began 1 100 200", "touch moved 1 110 210", "touch ended 1 110 210", "tap 110 210"}},
      {"a press in the bars reaches nothing, nor what follows it",
       {mouse(SDL_MOUSEBUTTONDOWN, 100, 200), mouse(SDL_MOUSEMOTION, 500, 200), mouse(SDL_MOUSEBUTTONUP, 500, 200)},
       {}},
      {"the mouse events SDL makes from fingers, another button, a mouse moving with no button down",
       {mouse(SDL_MOUSEBUTTONDOWN, 484, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        mouse(SDL_MOUSEBUTTONUP, 484, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        mouse(SDL_MOUSEBUTTONDOWN, 484, 200, SDL_BUTTON_RIGHT), mouse(SDL_MOUSEMOTION, 490, 200)},
       {}},
      {"fingers count from 2, each at its fraction of the window",
       {finger(SDL_FINGERDOWN, 70, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 71, 0.625f, 0.25f),
        finger(SDL_FINGERMOTION, 70, 0.5f, 0.25f), finger(SDL_FINGERUP, 71, 0.625f, 0.25f),
        finger(SDL_FINGERUP, 70, 0.5f, 0.25f)},
       {"touch began 2 384 568", "touch began 3 576 284", "touch moved 2 384 284", "touch ended 3 576 284",
        "tap 576 284", "touch ended 2 384 284"}},
      {"a finger put down in the bars is no touch",
       {finger(SDL_FINGERDOWN, 70, 0.125f, 0.5f), finger(SDL_FINGERMOTION, 70, 0.5f, 0.5f),
        finger(SDL_FINGERUP, 70, 0.5f, 0.5f)},
       {}},
      {"losing the focus cancels every finger down where it last was; their releases then reach nothing",
       {mouse(SDL_MOUSEBUTTONDOWN, 484, 200), finger(SDL_FINGERDOWN, 70, 0.5f, 0.5f),
        finger(SDL_FINGERMOTION, 70, 0.5f, 0.25f), focusLost(), mouse(SDL_MOUSEBUTTONUP, 484, 200),
        finger(SDL_FINGERUP, 70, 0.5f, 0.25f), mouse(SDL_MOUSEBUTTONDOWN, 584, 300)},
       {"touch began 1 100 200", "touch began 2 384 568", "touch moved 2 384 284", "touch cancelled 1 100 200",
        "touch cancelled 2 384 284", "touch began 1 200 300"}},
      {"losing the focus with nothing down tells nothing", {focusLost()}, {}},
  };
  // Each case gets its own stage, input and touches, so a finger left down at the end of one, as
  // in the focus case, can't leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Group stage;
    stage.setRoot();
    auto* content = stage.add<eng::Rect>(768.f, 1136.f);
    // Half of 768 x 1136: an object's position is its centre, so this puts the content's top left
    // corner at 0, 0.
    content->x = 384;
    content->y = 568;
    std::vector<std::string> heard;
    // Rounded to whole points, so that float error in the fractions can't upset the comparison of
    // texts.
    auto at = [](eng::Event& ev) {
      return std::to_string(std::lround(ev.fields.number("x"))) + " " + std::to_string(std::lround(ev.fields.number("y")));
    };
    content->addEventListener("touch", eng::makeHandler([&](eng::Event& ev) {
      heard.push_back("touch " + ev.fields.text("phase") + " " + std::to_string(std::lround(ev.fields.number("id"))) +
                      " " + at(ev));
      return true;
    }));
    content->addEventListener("tap", eng::makeHandler([&](eng::Event& ev) {
      heard.push_back("tap " + at(ev));
      return true;
    }));
    // The order matters: `touches` works through `input`, and `input` through `stage`, so each is
    // declared after what it uses and destroyed before it.
    eng::Input input(&stage);
    eng::WindowTouches touches(input);
    // One object takes the whole list, because what a move or release means depends on the presses
    // before it.
    for (const SDL_Event& ev : c.events) touches.handle(ev, kW, kH);
    EXPECT_EQ(heard, c.heard);
  }
}

}  // namespace
