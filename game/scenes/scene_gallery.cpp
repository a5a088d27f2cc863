/*
 * Shows the saved pictures as a grid of thumbnails, four to a row, and lets the child enlarge one
 * or delete it. The grid is built in create() by looking for numbered files, and each picture
 * carries its file name and resting place in its own fields. A release on a thumbnail enlarges it
 * and records it in shown_. A release on the enlarged picture shrinks it back to its place. The
 * button at the top right, visible while a picture is enlarged, deletes the file of the one in
 * shown_.
 */
#include "scenes/scenes.h"
#include "scenes/screen.h"

#include <string>

#include "config.h"
#include "engine/engine.h"
#include "main.h"
#include "prizePhoto.h"
#include "quillLib.h"
#include "utility/eventBus.h"
#include "utility/factory.h"

namespace {

constexpr float kThumbScale = 0.2f;
constexpr double kZoomMs = 200;
// Four columns by four rows. The scan stops here, so a file named "17.png" would not be shown.
constexpr int kMaxPictures = 16;
constexpr float kW = config::contentWidth, kH = config::contentHeight;

class GalleryScene : public Screen {
 public:
  GalleryScene() : Screen("gallery") {}

  void create(const eng::Params&) override {
    auto& e = *engine;
    addImage("assets/images/background/1.png", kW, kH, kW / 2, kH / 2);

    prizePhoto::recount(engine->files);  // the count file says what is there; pictures are found by name

    close_ = addImage("assets/images/buttons/closebutton.png", 128, 128, 650, 100);
    close_->name = "closebutton";
    close_->isVisible = false;
    close_->addEventListener("touch", eng::makeHandler([this](eng::Event& ev) { return closeTouched(ev); }));

    home_ = addImage("assets/images/buttons/homebutton.png", 171.75f, 176.25f, 100, 964);
    home_->name = "homebutton";
    home_->addEventListener("touch", eng::makeHandler([this](eng::Event& ev) {
      if (ev.fields.text("phase") == "ended") {
        EventBus.send("button_sound");
        changeScene(*engine, "scene_menu");
      }
      return false;
    }));

    int found = 0;
    for (int n = 1; n <= kMaxPictures; ++n) {
      const std::string file = std::to_string(n) + ".png";
      const std::string path = e.files.documentPath(file);
      e.images.forget(path);  // the file may have changed since the last visit
      if (!eng::fileExists(path)) continue;
      // A saved picture is a whole screen.
      auto* pic = view->add<eng::Image>(engine->images, path, kW, kH);
      pic->width = kW;
      pic->height = kH;
      pic->name = "picture_" + file;
      pic->fields["path"] = file;
      pic->xScale = pic->yScale = kThumbScale;
      // Placed by the count found, not by n, so missing numbers leave no hole. The sixth picture
      // found (found = 5) gets column 1, row 1, at x 235, y 360.
      const int c = found % 4, r = found / 4;
      pic->x = 85.f + 150.f * c;
      pic->y = 130.f + 230.f * r;
      // Zooming changes x and y, so the resting place is kept here for the way back.
      pic->fields["baseX"] = double(pic->x);
      pic->fields["baseY"] = double(pic->y);
      pic->addEventListener("touch", eng::makeHandler([this, pic](eng::Event& ev) {
        if (ev.fields.text("phase") == "ended") pictureReleased(pic);
        return true;
      }));
      ++found;
    }
    // The fourth row reaches down over the home button: the way home stays in sight.
    home_->toFront();
    // No prize photo fits any more: say so, and how to make room.
    if (found == kMaxPictures) {
      // Dark ink on a pale note, readable over the hills and flowers.
      auto* note = view->add<eng::Rect>(540.f, 110.f);
      note->fill = {1, 1, 1, 0.92f};
      note->cornerRadius = 24;
      note->x = 470;
      note->y = 1040;
      auto hint = newText(engine->fonts, prizePhoto::kMakeRoomHint, 30, "", 500);
      hint->name = "gallery_full_hint";
      hint->x = note->x;
      hint->y = note->y;
      hint->color = {59 / 255.f, 42 / 255.f, 74 / 255.f, 1};
      view->insert(std::move(hint));
    }
  }

 private:
  eng::Image* addImage(const std::string& path, float w, float h, float x, float y) {
    return quillLib::newImage(engine->images, view, path, w, h, x, y);
  }

  // The current scale tells which way to go: up to 0.3 enlarges, from 0.9 shrinks. Between them,
  // in mid-zoom, a release clicks and brings the picture forward but starts no new tween.
  void pictureReleased(eng::Image* pic) {
    EventBus.send("button_sound");
    pic->toFront();
    eng::TweenDef t;
    t.time = kZoomMs;
    if (pic->xScale <= 0.3f) {
      shown_ = pic;
      close_->isVisible = true;
      close_->toFront();
      t.xScale = t.yScale = 1;
      t.x = 384;
      t.y = 568;
      tween(pic, t);
    } else if (pic->xScale >= 0.9f) {
      close_->isVisible = false;
      home_->toFront();
      t.xScale = t.yScale = kThumbScale;
      t.x = static_cast<float>(pic->fields.number("baseX"));
      t.y = static_cast<float>(pic->fields.number("baseY"));
      tween(pic, t);
    }
  }

  bool closeTouched(eng::Event& ev) {
    if (ev.fields.text("phase") != "ended") return true;
    EventBus.send("button_sound");
    if (!shown_) return false;
    // The file name lives in the picture's fields, so the path is built before the picture is
    // removed.
    const std::string path = engine->files.documentPath(shown_->fields.text("path"));
    shown_->removeSelf();
    // Cleared so that a further release on the button finds nothing to delete. The other
    // thumbnails keep their places until create() lays out the grid again.
    shown_ = nullptr;
    eng::deleteFile(path);
    engine->images.forget(path);
    close_->isVisible = false;
    return true;
  }

  eng::Image* close_ = nullptr;
  eng::Image* home_ = nullptr;
  eng::Image* shown_ = nullptr;
};

}  // namespace

std::unique_ptr<eng::Scene> newSceneGallery() { return std::make_unique<GalleryScene>(); }
