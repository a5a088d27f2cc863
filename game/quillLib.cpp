/*
 * Provides a press button that follows one finger, helpers that place pictures and sounds, and the
 * show that celebrates a prize. A button takes the input focus when a touch begins and gives it
 * back when the finger lifts, slides off or the button is detached. The prize show sets all its
 * tweens and its photo timer going in one call, and they then run on the scheduler under the
 * caller's tag.
 */
#include "quillLib.h"

#include <algorithm>
#include <vector>

#include "config.h"
#include "engine/engine.h"
#include "sound/soundManager.h"
#include "sound/voice.h"
#include "utility/eventBus.h"
#include "utility/factory.h"

namespace quillLib {

// Stays empty until a click sound has loaded; stopAllButClick compares playing paths with it.
std::string buttonSFX;

SimpleButton::SimpleButton(eng::Input& input, eng::Images& images, const std::string& path)
    : eng::Image(images, path), input_(input) {
  handler_ = eng::makeHandler([this](eng::Event& ev) { return touched(ev); });
  addEventListener("touch", handler_);
}

void SimpleButton::release() {
  // Focus is dropped only if this button still holds it, so a finger since handed to another
  // object is left alone.
  if (finger_ != 0 && input_.focus(finger_) == this) input_.setFocus(nullptr, finger_);
  finger_ = 0;
  isFocus = false;
}

// Releases the finger before dropping the callbacks, so a press under way ends without touchEnded
// being called.
void SimpleButton::detach() {
  release();
  if (handler_) removeEventListener("touch", handler_);
  handler_.reset();
  touchBegan = nullptr;
  touchMoved = nullptr;
  touchEnded = nullptr;
}

bool SimpleButton::touched(eng::Event& ev) {
  const std::string phase = ev.fields.text("phase");
  // An event without an id counts as finger 1, which leaves 0 free to mean that no finger is held.
  const int finger = static_cast<int>(ev.fields.number("id", 1));
  if (phase == "began") {
    // A second finger on a held button is swallowed without a callback.
    if (isFocus) return true;
    input_.setFocus(this, finger);
    finger_ = finger;
    isFocus = true;
    if (touchBegan) touchBegan(*this, ev);
    return true;
  }
  if (!isFocus || finger != finger_) return false;
  if (phase == "moved") {
    if (!noStopTouch) {
      const eng::Bounds b = contentBounds();
      const double x = ev.fields.number("x"), y = ev.fields.number("y");
      if (x > b.xMax || x < b.xMin || y > b.yMax || y < b.yMin) {
        // Sliding off ends the press at once. The release also makes the finger's later "ended"
        // fail the focus test above, so touchEnded runs once per press.
        release();
        if (touchEnded) touchEnded(*this);
      }
    }
    if (touchMoved) touchMoved(*this, ev);
    return true;
  }
  if (phase == "ended" || phase == "cancelled") {
    release();
    if (touchEnded) touchEnded(*this);
    return true;
  }
  return false;
}

SimpleButton* newSimpleButton(eng::Engine& e, eng::Group* parent, const std::string& path, float width, float height) {
  eng::Group* into = parent ? parent : e.top;
  auto* b = into->add<SimpleButton>(e.input, e.images, path);
  // The width alone decides: when it is zero or less, the height passed in is ignored and the
  // picture's natural size is used.
  if (width > 0) {
    b->width = width;
    b->height = height;
  } else {
    b->width = static_cast<float>(b->naturalWidth);
    b->height = static_cast<float>(b->naturalHeight);
  }
  return b;
}

eng::Image* newImage(eng::Images& images, eng::Group* parent, const std::string& path, float w, float h, float x,
                     float y) {
  auto* img = parent->add<eng::Image>(images, path, w, h);
  img->width = w;
  img->height = h;
  img->x = x;
  img->y = y;
  return img;
}

// Walks nested groups too, and leaves the buttons in the tree, only deaf to touches.
void detachButtons(eng::Group* root) {
  for (int i = 0; i < root->numChildren(); ++i) {
    eng::DisplayObject* c = root->child(i);
    if (auto* b = dynamic_cast<SimpleButton*>(c)) b->detach();
    if (c->kind() == eng::Kind::Group) detachButtons(static_cast<eng::Group*>(c));
  }
}

void loadButtonSFX(eng::Audio& audio) {
  buttonSFX.clear();
  for (const soundManager::CatalogueEntry& e : soundManager::catalogue())
    if (e.event == "button_sound") {
      const std::string path = std::string(soundManager::kSoundFolder) + e.files.front();
      // With several button_sound entries, the last one that loads wins.
      if (audio.loaded(path) || audio.load(path)) buttonSFX = path;
    }
}

// Returns an empty handle when the sound is not loaded or every channel but the voice's is busy;
// nothing playing is cut off.
eng::PlayHandle playOnFreeChannel(eng::Audio& audio, const std::string& path, int loops) {
  if (path.empty() || !audio.loaded(path)) return {};
  for (int ch = 1; ch <= eng::Audio::kChannels; ++ch)
    if (ch != voice::kChannel && !audio.isPlaying(ch)) return audio.play(path, ch, loops);
  return {};
}

// Timeline in ms: 0 to 500 the screen darkens and the prize moves to the middle, at 500 the photo
// is taken, 1000 to 1500 both leave. The callbacks keep raw pointers to the screen and the prize,
// so the tag must be cancelled before either is destroyed early.
void showPrize(eng::Engine& e, eng::Group* screen, eng::DisplayObject* prize, const std::string& tag,
               const std::string& darkName, const prizePhoto::Prize& photo, std::function<void()> gone,
               float shownSide) {
  constexpr double kMoveMs = 500, kHoldMs = 1000, kFlashMs = 350;
  eng::Scheduler& scheduler = e.scheduler;
  auto timed = [&tag](double delay) {
    eng::TweenDef t;
    t.time = kMoveMs;
    t.delay = delay;
    t.tag = tag;
    return t;
  };
  const float cx = leftSide + totalWidth / 2, cy = topSide + totalHeight / 2;
  prizePhoto::prepare(e, photo);  // its card is drawn in half a second
  // Said as it is shown, for a child who cannot read the card; with no place
  // left in the gallery the child hears it too, rather than no photo at all.
  const bool full = prizePhoto::firstFree(e.files) == 0;
  std::vector<std::string> said;
  if (!photo.name.empty()) said.push_back(photo.name);
  if (full) said.insert(said.end(), {prizePhoto::kFullLine, prizePhoto::kMakeRoomLine});
  if (!said.empty()) voice::say(e, said);

  auto* dark = screen->add<eng::Rect>(totalWidth, totalHeight);
  dark->name = darkName;
  dark->fill = {0, 0, 0, 1};
  dark->x = cx;
  dark->y = cy;
  dark->alpha = 0;
  // At alpha 0 the cover must still take touches, so that nothing beneath it can be pressed during
  // the show.
  dark->isHitTestable = true;
  auto swallow = eng::makeHandler([](eng::Event&) { return true; });
  dark->addEventListener("touch", swallow);
  dark->addEventListener("tap", swallow);
  eng::TweenDef in = timed(0), out = timed(kHoldMs);
  in.alpha = 0.7f;
  out.alpha = 0;
  out.onComplete = [dark] { dark->removeSelf(); };
  scheduler.tween(dark, in);
  // Both tweens start now without clashing: the first ends at 500 and the second waits until 1000.
  scheduler.tween(dark, out);
  if (full) {
    // Written under the prize, white on the darkness, and gone with it.
    auto text = newText(e.fonts, prizePhoto::kFullLine, 48);
    text->name = "gallery_full";
    text->x = cx;
    text->y = cy + 260;
    text->alpha = 0;
    auto* shown = screen->insert(std::move(text));
    eng::TweenDef up = timed(0), down = timed(kHoldMs);
    up.alpha = 1;
    down.alpha = 0;
    down.onComplete = [shown] { shown->removeSelf(); };
    scheduler.tween(shown, up);
    scheduler.tween(shown, down);
  }

  // Keep the prize where it is on screen as it moves above the darkness.
  float x = prize->x, y = prize->y;
  // From the old parent's coordinates to the stage's, then into the screen's; this must happen
  // before adopt changes the parent.
  if (prize->parent()) prize->parent()->worldTransform().apply(prize->x, prize->y, x, y);
  screen->worldTransform().inverse().apply(x, y, prize->x, prize->y);
  screen->adopt(prize);
  eng::TweenDef show = timed(0), away = timed(kHoldMs);
  show.x = cx;
  show.y = cy;
  const float side = std::max(prize->width, prize->height);
  // A prize 150 by 100 with shownSide 300 is scaled by 300 / 150 = 2. Without a wanted side, or
  // with a prize of no size, 1.2 is used, which also avoids dividing by zero.
  show.xScale = show.yScale = shownSide > 0 && side > 0 ? shownSide / side : 1.2f;
  away.x = cx + totalWidth;
  away.rotation = -20;
  away.onComplete = [prize, gone = std::move(gone)] {
    // The prize leaves the screen before gone runs, so gone must not rely on it.
    prize->removeSelf();
    if (gone) gone();
  };
  scheduler.tween(prize, show);
  scheduler.tween(prize, away);

  // Smile! The photo is taken once the prize stands still in the middle.
  scheduler.after(
      kMoveMs,
      [&e, screen, photo, tag, cx, cy] {
        // With no free place there is neither shutter sound nor flash.
        if (!prizePhoto::take(e, photo)) return;
        EventBus.send("photo_sound");
        auto* flash = screen->add<eng::Rect>(totalWidth, totalHeight);
        flash->name = "photo_flash";
        flash->x = cx;
        flash->y = cy;
        flash->alpha = 0.9f;
        eng::TweenDef fade;
        fade.time = kFlashMs;
        fade.tag = tag;
        fade.alpha = 0;
        fade.easing = eng::Easing::outQuad;
        fade.onComplete = [flash] { flash->removeSelf(); };
        e.scheduler.tween(flash, fade);
      },
      tag);
}

void stopAllButClick(eng::Audio& audio) {
  // Stops the voice channel too; only the click that led here may ring out.
  for (int ch = 1; ch <= eng::Audio::kChannels; ++ch)
    if (audio.isPlaying(ch) && audio.playingPath(ch) != buttonSFX) audio.stop(ch);
}

}  // namespace quillLib
