#include "prizePhoto.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/png.h"

namespace prizePhoto {
namespace {

constexpr float kW = config::contentWidth, kH = config::contentHeight;
constexpr const char* kBackground = "assets/images/photo/card_bg.png";
constexpr const char* kCountFile = "imagesSaved.txt";

struct Job {
  Prize prize;
  int number = 0;
  std::unique_ptr<eng::Group> tree;  // the card, while it is being drawn
  std::vector<uint8_t> rgb;
  int drawn = 0;  // rows drawn so far
  std::unique_ptr<eng::PngStream> png;
};

std::deque<Job> jobs;
eng::Handle ticking;

// A card being drawn is made of the engine's pictures and fonts: it goes with
// the frame callback that draws it, which goes before they do.
struct CardsGo {
  ~CardsGo() {
    for (Job& job : jobs) job.tree.reset();
  }
};

std::string fileName(int n) { return std::to_string(n) + ".png"; }

bool reserved(int n) {
  return std::any_of(jobs.begin(), jobs.end(), [n](const Job& j) { return j.number == n; });
}

// A picture of `path` at its own proportions, its larger side `side` units.
eng::Image* fitted(eng::Images& images, eng::Group* into, const std::string& path, float side, float x, float y) {
  auto* img = into->add<eng::Image>(images, path, side, side);
  const float w = std::max(1, img->naturalWidth), h = std::max(1, img->naturalHeight);
  const float k = side / std::max(w, h);
  img->width = w * k;
  img->height = h * k;
  img->x = x;
  img->y = y;
  return img;
}

void finish(eng::Engine& e, Job& job) {
  const std::string file = fileName(job.number), path = e.files.documentPath(file);
  if (job.png->failed()) {
    eng::log::console("prize photo: could not make " + file + "; no photo saved");
    return;
  }
  if (!eng::atomicWrite(path, job.png->bytes())) return;  // atomicWrite said why
  e.images.forget(path);
  eng::log::trace("photo", file + " " + eng::log::quoted(job.prize.name));
  recount(e.files);
}

// One step a frame: draw the card of the first photo, or deflate its next
// rows, or write it out.
void tick(eng::Engine& e) {
  if (jobs.empty()) {
    e.scheduler.removeFrame(ticking);
    ticking = {};
    return;
  }
  Job& job = jobs.front();
  if (!job.png) {
    if (!job.tree) {
      job.tree = card(e, job.prize);  // reads its pictures: a frame of its own
      e.decodeAhead(*job.tree);  // if the screen did not
      return;
    }
    if (!e.renderPixels(*job.tree, job.rgb, job.drawn, job.drawn + kDrawRowsPerFrame)) {
      eng::log::console("prize photo: could not draw " + fileName(job.number) + "; no photo saved");
      jobs.pop_front();
      return;
    }
    job.drawn += kDrawRowsPerFrame;
    if (job.drawn >= static_cast<int>(kH)) {
      job.tree.reset();
      // With a copy a third its size, which the gallery's thumbnails read.
      job.png = std::make_unique<eng::PngStream>(static_cast<int>(kW), static_cast<int>(kH), std::move(job.rgb), 3);
    }
    return;
  }
  if (!job.png->done() && !job.png->failed()) {
    job.png->step(kRowsPerFrame);
    return;
  }
  finish(e, job);
  jobs.pop_front();
}

}  // namespace

void prepare(eng::Engine& e, const Prize& prize) { e.decodeAhead(*card(e, prize)); }

int firstFree(const eng::Files& files) {
  for (int n = 1; n <= kPlaces; ++n)
    if (!reserved(n) && !eng::pathTaken(files.documentPath(fileName(n)))) return n;
  return 0;
}

void recount(const eng::Files& files) {
  int present = 0;
  for (int n = 1; n <= kPlaces; ++n) present += eng::fileExists(files.documentPath(fileName(n)));
  const std::string path = files.documentPath(kCountFile), count = std::to_string(present);
  std::string now;
  if (!eng::readFile(path, now) || now != count) eng::atomicWrite(path, count);
}

std::vector<std::string> files() {
  std::vector<std::string> out{kCountFile};
  for (int n = 1; n <= kPlaces; ++n) out.push_back(fileName(n));
  return out;
}

int pending() { return static_cast<int>(jobs.size()); }

bool take(eng::Engine& e, const Prize& prize) {
  const int n = firstFree(e.files);
  if (n == 0) {
    eng::log::console(
        "prize photo: all 16 places of the gallery are taken; no photo saved. To make room, open the gallery, "
        "tap a photo and then its close button");
    return false;
  }
  jobs.push_back({});
  jobs.back().prize = prize;
  jobs.back().number = n;
  if (!ticking) ticking = e.scheduler.onFrame([&e, cardsGo = std::make_shared<CardsGo>()] { tick(e); });
  return true;
}

void reset() {
  jobs.clear();
  ticking = {};
}

std::unique_ptr<eng::Group> card(eng::Engine& e, const Prize& prize) {
  auto root = std::make_unique<eng::Group>();
  const float cx = kW / 2;
  auto* bg = root->add<eng::Image>(e.images, kBackground, kW, kH);
  bg->width = kW;
  bg->height = kH;
  bg->x = cx;
  bg->y = kH / 2;

  // The white card, with a soft shadow under it.
  const eng::Color ink{0x3B / 255.f, 0x2A / 255.f, 0x4A / 255.f, 1};
  for (int shadow = 1; shadow >= 0; --shadow) {
    auto* c = root->add<eng::Rect>(620, 900);
    c->cornerRadius = 56;
    c->x = cx + 10 * shadow;
    c->y = 600 + 14 * shadow;
    c->fill = shadow ? eng::Color{ink.r, ink.g, ink.b, 0.25f} : eng::Color{1, 1, 1, 1};
    c->stroke = ink;
    c->strokeWidth = shadow ? 0 : 8;
  }
  if (!prize.image.empty()) fitted(e.images, root.get(), prize.image, 470, cx, 560);

  // The name as big as it goes: on one line, or on two for a longer one.
  const std::string words = prize.name.empty() ? "Well done!" : prize.name + "!";
  constexpr float kLine = 560;
  auto* title = root->add<eng::Text>(e.fonts, words, config::displayFont, 92);
  if (title->width > kLine) {
    title->removeSelf();
    title = root->add<eng::Text>(e.fonts, words, config::displayFont, 84, kLine);
  }
  title->color = {1, 0.353f, 0.373f, 1};  // coral, the game's prize colour
  title->embossed = true;
  title->x = cx;
  title->y = title->wrapWidth > 0 ? 900 : 930;
  if (title->width > kLine) title->xScale = title->yScale = kLine / title->width;

  // Where it came from, small in the top corner, tilted like a sticker.
  if (!prize.machine.empty()) fitted(e.images, root.get(), prize.machine, 210, 120, 150)->rotation = -8;
  return root;
}

}  // namespace prizePhoto
