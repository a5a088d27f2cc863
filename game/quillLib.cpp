#include "quillLib.h"

#include "app.h"
#include "engine/engine.h"
#include "sound/soundManager.h"

namespace quillLib {

std::string buttonSFX;

SimpleButton::SimpleButton(const std::string& path) : eng::Image(path) {
  handler_ = eng::makeHandler([this](eng::Event& ev) { return touched(ev); });
  addEventListener("touch", handler_);
}

void SimpleButton::release() {
  if (finger_ != 0 && hasEngine() && engine().input.focus(finger_) == this) engine().input.setFocus(nullptr, finger_);
  finger_ = 0;
  isFocus = false;
}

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
  const int finger = static_cast<int>(ev.fields.number("id", 1));
  if (phase == "began") {
    if (isFocus) return true;
    engine().input.setFocus(this, finger);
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

SimpleButton* newSimpleButton(eng::Group* parent, const std::string& path, float width, float height) {
  eng::Group* into = parent ? parent : engine().top;
  auto* b = into->add<SimpleButton>(path);
  if (width > 0) {
    b->width = width;
    b->height = height;
  } else {
    b->width = static_cast<float>(b->naturalWidth);
    b->height = static_cast<float>(b->naturalHeight);
  }
  return b;
}

eng::Image* newImage(eng::Group* parent, const std::string& path, float w, float h, float x, float y) {
  auto* img = parent->add<eng::Image>(path, w, h);
  img->width = w;
  img->height = h;
  img->x = x;
  img->y = y;
  return img;
}

void detachButtons(eng::Group* root) {
  for (int i = 0; i < root->numChildren(); ++i) {
    eng::DisplayObject* c = root->child(i);
    if (auto* b = dynamic_cast<SimpleButton*>(c)) b->detach();
    if (c->kind() == eng::Kind::Group) detachButtons(static_cast<eng::Group*>(c));
  }
}

void loadButtonSFX() {
  buttonSFX.clear();
  for (const soundManager::CatalogueEntry& e : soundManager::catalogue())
    if (e.event == "button_sound") {
      const std::string path = std::string(soundManager::kSoundFolder) + e.files.front();
      if (engine().audio.loaded(path) || engine().audio.load(path)) buttonSFX = path;
    }
}

eng::PlayHandle playOnFreeChannel(const std::string& path, int loops) {
  eng::Audio& audio = engine().audio;
  if (path.empty() || !audio.loaded(path)) return {};
  for (int ch = 1; ch <= eng::Audio::kChannels; ++ch)
    if (!audio.isPlaying(ch)) return audio.play(path, ch, loops);
  return {};
}

}  // namespace quillLib
