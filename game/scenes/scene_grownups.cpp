// "scene_grownups": the grown-ups' corner, reached from the menu's padlock
// through the gate's question. Sounds, music and spoken words; full screen
// and the kiosk; the play-time reminder; starting the play money or the
// gallery again, each asked once more; where the save record is kept and
// what leaves the computer. A choice is written to preferences.json at once
// and holds at the next start; only the two "start again" actions touch the
// child's record and photos. The controls' names are in the README.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config.h"
#include "engine/engine.h"
#include "main.h"
#include "scenes/scenes.h"
#include "scenes/screen.h"
#include "sound/soundManager.h"
#include "sound/voice.h"
#include "utility/eventBus.h"
#include "utility/fileParsing.h"
#include "utility/parentalGate.h"
#include "utility/playTime.h"
#include "utility/preferences.h"

namespace {

namespace palette = config::palette;

const char* kTag = "grownups";
// Wrapped text runs from 52 to 716, which leaves 24 inside the edges of the panels at 28 and 740.
constexpr float kLeft = 52, kSwitchX = 664, kRowStep = 56, kWrap = 664;
// Must stay equal to kMaxPictures in scene_gallery.cpp. A smaller number here would leave the last
// photos uncounted and undeleted.
constexpr int kPhotoPlaces = 16;  // the gallery's "1.png" to "16.png"
constexpr const char* kPhotoCount = "imagesSaved.txt";
constexpr double kNoticeMs = 2500;

// One on/off choice: how it reads now and what switching it does.
struct Choice {
  // Also the stem of the names of the two switch pictures, "_on" and "_off".
  const char* name;
  const char* label;
  // Asks for the state in force instead of keeping a copy, so the switches can be redrawn
  // correctly after one choice has changed another.
  std::function<bool(const eng::Engine&)> on;
  std::function<void(eng::Engine&, bool)> set;
};

// The sound manager keeps and writes these two, as it does for the menu's toggles.
void toggle(const char* event, bool on) { EventBus.send(event, fields({{"toggle", on ? "on" : "off"}})); }

// Built once, on first use, and shared by later visits to the screen. The functions therefore take
// the engine as an argument and hold nothing of the scene. The order here is the order of the rows
// and of switches_.
const std::vector<Choice>& choices() {
  static const std::vector<Choice> c = {
      {"grownups_sound", "Sounds", [](const eng::Engine& e) { return e.audio.volume(1) > 0; },
       [](eng::Engine&, bool on) { toggle("button_sound", on); }},
      {"grownups_music", "Music", [](const eng::Engine& e) { return e.audio.volume(soundManager::kMusicChannel) > 0; },
       [](eng::Engine&, bool on) { toggle("button_music", on); }},
      {"grownups_voice", "Spoken words", [](const eng::Engine&) { return SPOKEN_WORDS; },
       [](eng::Engine& e, bool on) {
         SPOKEN_WORDS = on;
         // Cuts off a sentence already being spoken, which the flag by itself would not do here.
         if (!on) voice::stop(e);
         preferences::write(e.files, {{"voice", on}});
       }},
      {"grownups_fullscreen", "Full screen", [](const eng::Engine& e) { return e.fullscreen(); },
       [](eng::Engine& e, bool on) {
         // A kiosk always covers the screen: leaving full screen ends it.
         if (!on && KIOSK) setKiosk(e, false);
         e.setFullscreen(on);
         // KIOSK is read after the possible setKiosk call above, so the two settings are stored as
         // they stand together once the change is made.
         preferences::write(e.files, {{"fullscreen", on}, {"kiosk", KIOSK}});
       }},
      {"grownups_kiosk", "Kiosk: only a grown-up can quit", [](const eng::Engine&) { return KIOSK; },
       [](eng::Engine& e, bool on) {
         setKiosk(e, on);
         // Full screen is asked for after setKiosk, so whatever that call did to the window is
         // what gets stored.
         preferences::write(e.files, {{"kiosk", on}, {"fullscreen", e.fullscreen()}});
       }},
  };
  return c;
}

// Whatever is not 0, 15 or 30 reads "1 hour", so a new length in playTime::kChoices needs a case
// of its own here.
const char* reminderLabel(int minutes) {
  switch (minutes) {
    case 0: return "Off";
    case 15: return "15 min";
    case 30: return "30 min";
    default: return "1 hour";
  }
}

// The networks that ask for ads: those given an id in settings.json.
std::string adNetworks() {
  std::vector<std::string> names;
  for (const AdNetworkEntry& n : WATERFALL_ORDER) {
    // One id of either kind is enough to count as asking for ads.
    if (n.INT_ID.empty() && n.BANNER_ID.empty()) continue;
    const std::string name = n.adType == "applovin" ? "AppLovin" : n.adType == "admob" ? "AdMob" : n.adType;
    // A network listed more than once in the waterfall is named once, at its first place.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  std::string out;
  // Joins the names as in a sentence. With three names, the second gets ", " (2 is not 3) and the
  // third " and " (3 is 3), giving "a, b and c". No names gives an empty string, which buildAbout
  // takes to mean that no ads are asked for.
  for (size_t i = 0; i < names.size(); ++i) out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return out;
}

// The full path, so that a grown-up can find the folder even when the option is relative. The
// error code keeps a failure from throwing, and the option is then shown as it was given.
std::string folderShown(const eng::Options& options) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::absolute(options.documents, ec);
  return ec ? options.documents : p.lexically_normal().string();
}

// Looks for the files themselves and does not read the count file. Gaps in the numbering do no
// harm, as each test adds 0 or 1.
int photosPresent(const eng::Files& files) {
  int n = 0;
  for (int i = 1; i <= kPhotoPlaces; ++i) n += eng::fileExists(files.documentPath(std::to_string(i) + ".png"));
  return n;
}

// create() builds the rows and fills switches_, chips_ and the two key pointers; enter() then
// hangs the taps on them, so it must run second. A tap changes the real setting first and then
// calls showAll(), which redraws the controls from the settings.
class SceneGrownups : public Screen {
 public:
  SceneGrownups() : Screen(kTag) {}

  void create(const eng::Params&) override {
    EventBus.send("hideAd");  // no advertisement in the grown-ups' place
    layout("menu/grownups");
    // The tops are fixed by hand to leave 10 between panels. Five choices make a panel of 5 * 56 +
    // 28 = 308, ending at 448, and the reminder starts at 458. A sixth choice would end at 504 and
    // run into it, so the tops below would have to move as well.
    buildChoices(140);
    buildReminder(458);
    buildStartAgain(592);
    buildAbout(742);
    showAll();
  }

  void enter(const eng::Params&) override {
    leadsTo("back_hit", "scene_menu", "slideRight");
    for (size_t i = 0; i < choices().size(); ++i)
      listen(switches_[i], "tap", eng::makeHandler([this, i](eng::Event&) {
               const Choice& c = choices()[i];
               EventBus.send("button_sound");
               // Flips what is in force at the moment of the tap, not what the switch happened to
               // show.
               c.set(*engine, !c.on(*engine));
               showAll();  // one may change another (sound and music, full screen and kiosk)
               return true;
             }));
    // The minutes are copied into the handler, so it does not depend on the loop's chip or on
    // where chips_ keeps its elements.
    for (const Chip& chip : chips_)
      listen(chip.box, "tap", eng::makeHandler([this, m = chip.minutes](eng::Event&) {
               EventBus.send("button_sound");
               playTime::setMinutes(m);
               preferences::write(engine->files, {{"reminder", m}});
               showAll();
               return true;
             }));
    listen(resetMoney_, "tap", eng::makeHandler([this](eng::Event&) {
             EventBus.send("button_sound");
             confirm("The bank goes back to " + std::to_string(STARTING_ATM_BALANCE) + " and the cash to " +
                         std::to_string(STARTING_CASH_BALANCE) +
                         ", as in a new game. The card's PIN and name and the prize photos stay.",
                     "Start again", [this] {
                       // The record is read when the grown-up confirms, not when the card opens.
                       // Saving the whole record with two fields changed is what keeps the PIN and
                       // the name.
                       UserShopData r = getUserData(engine->files);
                       r["user_balance"] = STARTING_ATM_BALANCE;
                       r["user_cash"] = STARTING_CASH_BALANCE;
                       notice(saveShopData(engine->files, r) ? "The play money starts again."
                                                             : "The play money could not be saved.");
                     });
             return true;
           }));
    listen(emptyGallery_, "tap", eng::makeHandler([this](eng::Event&) {
             EventBus.send("button_sound");
             // Counted for the wording alone; emptyTheGallery looks for the files again when it
             // runs.
             const int n = photosPresent(engine->files);
             const std::string what =
                 n == 0   ? "The gallery has no prize photos;"
                 : n == 1 ? "The gallery's prize photo is deleted, and"
                          : "All " + std::to_string(n) + " prize photos in the gallery are deleted, and";
             confirm(what + " its count starts again at 0. The play money stays.", "Empty it", [this] {
               notice(emptyTheGallery() ? "The gallery is empty." : "A photo could not be deleted.");
             });
             return true;
           }));
  }

 private:
  // A cream panel behind a group of rows.
  void panel(float top, float height) {
    // Rectangles are placed by their centre, hence top + height / 2: a top of 458 and a height of
    // 124 give y 520. Call this before adding the rows, or the panel would be drawn over them.
    auto* p = view->add<eng::Rect>(712, height);
    p->x = 384;
    p->y = top + height / 2;
    p->fill = palette::cream;
    p->cornerRadius = 30;
    p->strokeWidth = 5;
    p->stroke = palette::ink;
  }

  // Unlike the panels, text is placed by its top left corner, so that paragraphs of different
  // heights can be stacked.
  eng::Text* text(const std::string& s, const std::string& font, float size, float x, float top, float wrap = 0,
                  eng::Color color = palette::ink) {
    auto* t = view->add<eng::Text>(engine->fonts, s, font, size, wrap);
    t->anchorX = 0;
    t->anchorY = 0;
    t->align = eng::Text::Align::Left;
    t->x = x;
    t->y = top;
    t->color = color;
    return t;
  }

  void buildChoices(float top) {
    const float height = kRowStep * static_cast<float>(choices().size()) + 28;
    panel(top, height);
    for (size_t i = 0; i < choices().size(); ++i) {
      const Choice& c = choices()[i];
      // Centre of the row. With top 140 the first is at 182 and the fifth at 406, both 42 from the
      // panel's nearer edge.
      const float y = top + 42 + kRowStep * static_cast<float>(i);
      auto* label = text(c.label, "Arial", 28, kLeft, 0);
      // The 0 passed as the top is a placeholder: the label is centred on the row instead, level
      // with its switch.
      label->anchorY = 0.5f;
      label->y = y;
      auto* s = view->add<eng::Group>();
      s->name = c.name;
      s->x = kSwitchX;
      s->y = y;
      // The order matters: showAll() takes child 0 as the "on" picture and child 1 as the "off"
      // one. Both lie in the same place, and one is visible at a time.
      for (bool on : {true, false}) {
        auto* img = s->add<eng::Image>(
            engine->images, std::string("assets/images/grownups/switch_") + (on ? "on" : "off") + ".png", 104, 57);
        img->width = 104;
        img->height = 57;
        img->name = std::string(c.name) + (on ? "_on" : "_off");
      }
      switches_.push_back(s);
    }
  }

  void buildReminder(float top) {
    panel(top, 124);
    text("A break after this much play:", "Arial", 28, kLeft, top + 12);
    // Chip centres fall at 123, 297, 471 and 645. The fourth ring ends at 731, just inside the
    // panel's edge at 740, so a fifth chip would need a smaller step.
    float x = 123;
    for (int m : playTime::kChoices) {
      Chip chip{m};
      // The chosen one's ring, the robot's and the eye's sign of it.
      chip.ring = view->add<eng::Rect>(172, 74);
      chip.ring->name = std::string("grownups_reminder_") + (m ? std::to_string(m) : "off") + "_chosen";
      chip.ring->x = x;
      chip.ring->y = top + 86;
      chip.ring->cornerRadius = 27;
      // A clear fill leaves just the outline, which stands 8 outside the box on each side.
      chip.ring->fill = {0, 0, 0, 0};
      chip.ring->strokeWidth = 5;
      chip.ring->stroke = palette::navy;
      chip.box = view->add<eng::Rect>(156, 58);
      chip.box->name = std::string("grownups_reminder_") + (m ? std::to_string(m) : "off");
      chip.box->x = x;
      chip.box->y = top + 86;
      chip.box->cornerRadius = 20;
      chip.box->strokeWidth = 4;
      chip.box->stroke = palette::ink;
      chip.label = view->add<eng::Text>(engine->fonts, reminderLabel(m), FONT, 30);
      chip.label->x = x;
      chip.label->y = top + 86;
      chips_.push_back(chip);
      x += 174;
    }
  }

  void buildStartAgain(float top) {
    panel(top, 140);
    text("Start again (each asks once more):", "Arial", 28, kLeft, top + 12);
    resetMoney_ = parentalGate::key(engine->fonts, view, "grownups_reset_money", "The play money", 206, top + 92, 320,
                                    72, palette::coral, 32);
    emptyGallery_ = parentalGate::key(engine->fonts, view, "grownups_empty_gallery", "The gallery", 562, top + 92, 320,
                                      72, palette::coral, 32);
  }

  void buildAbout(float top) {
    // The last panel takes the space that is left, 382 from its top at 742. Its height does not
    // follow the text, so longer wording has to be checked against it.
    const float bottom = 1124;
    panel(top, bottom - top);
    float y = top + 14;
    // Moves y below the text just made. The text is built, as the argument, with the old y before
    // this runs, so each paragraph starts where the last one's measured height ended, however many
    // lines it wrapped to.
    auto next = [&y](eng::Text* t, float gap) { y = t->y + t->height + gap; };
    next(text("What Pennyworks keeps", FONT, 32, kLeft, y), 4);
    next(text("Only on this computer: the play money, the card's name and PIN, the prize photos and these choices, "
              "in this folder:",
              "Arial", 23, kLeft, y, kWrap),
         4);
    auto* folder = text(folderShown(engine->options), "Arial", 23, kLeft, y, kWrap, palette::navy);
    folder->name = "grownups_folder";
    next(folder, 12);
    next(text("What it sends", FONT, 32, kLeft, y), 4);
    const std::string networks = adNetworks();
    auto* privacy =
        text(networks.empty() ? "Nothing leaves this computer: this copy asks no ad network for ads. A store's page "
                                "opens only after the grown-up's question."
                              : "Nothing leaves this computer but requests for ads to " + networks +
                                    ", each marked as for a child (child-directed), which asks the network not to "
                                    "track the child or choose ads by what they do. A store's page opens only after "
                                    "the grown-up's question.",
             "Arial", 23, kLeft, y, kWrap);
    privacy->name = "grownups_privacy";
  }

  // Every control as things stand.
  void showAll() {
    for (size_t i = 0; i < choices().size(); ++i) {
      const bool on = choices()[i].on(*engine);
      switches_[i]->child(0)->isVisible = on;
      switches_[i]->child(1)->isVisible = !on;
    }
    for (Chip& chip : chips_) {
      // If the minutes in force match none of the chips, none is marked.
      const bool chosen = chip.minutes == playTime::minutes();
      chip.box->fill = chosen ? palette::navy : palette::white;
      chip.label->color = chosen ? palette::white : palette::ink;
      chip.ring->isVisible = chosen;
    }
  }

  // Asks once more; only "sure" runs `act`.
  void confirm(const std::string& message, const std::string& sure, std::function<void()> act) {
    eng::Group* card = parentalGate::makeCard(engine->fonts, view, "grownups_confirm", "Are you sure?", 520, 568);
    auto* say = card->add<eng::Text>(engine->fonts, message, "Arial", 30, 520);
    say->x = 384;
    say->y = 520;
    say->color = palette::ink;
    // The handlers hold a plain pointer to the card. The token tells them whether it still exists,
    // so a second tap after the card has gone does not touch it.
    std::weak_ptr<int> life = card->lifeToken();
    auto close = [card, life] {
      if (auto l = life.lock(); l && *l) card->removeSelf();
    };
    // Under the screen's tag, so a card still showing as the screen slides away does nothing.
    listen(parentalGate::key(engine->fonts, card, "grownups_cancel", "Cancel", 244, 720, 240, 100, palette::grass),
           "tap", eng::makeHandler([close](eng::Event&) {
             EventBus.send("button_sound");
             close();
             return true;
           }));
    listen(parentalGate::key(engine->fonts, card, "grownups_sure", sure, 524, 720, 240, 100, palette::coral), "tap",
           eng::makeHandler([close, act](eng::Event&) {
             EventBus.send("button_sound");
             // The card goes first, so that a notice shown by the action appears on the bare
             // screen.
             close();
             act();
             return true;
           }));
  }

  // A word that it is done, fading away by itself.
  void notice(const std::string& words) {
    // An earlier notice may still be showing or may have removed itself already, and notice_ is
    // not cleared when it does. The token tells which; before the first notice it is empty and
    // nothing is removed.
    if (auto l = noticeLife_.lock(); l && *l) notice_->removeSelf();
    notice_ = view->add<eng::Group>();
    notice_->name = "grownups_done";
    noticeLife_ = notice_->lifeToken();
    auto* box = notice_->add<eng::Rect>(600, 80);
    box->x = 384;
    box->y = 684;
    box->fill = palette::navy;
    box->cornerRadius = 24;
    box->strokeWidth = 4;
    box->stroke = palette::ink;
    auto* t = notice_->add<eng::Text>(engine->fonts, words, "Arial", 28, 560);
    t->x = 384;
    t->y = 684;
    t->color = palette::white;
    // The steps below hold this notice's own group, because notice_ will point to another once a
    // later notice replaces it.
    eng::Group* shown = notice_;
    // Stays for 2500 ms, fades for 400 ms and is then taken off the screen.
    sequence({{nullptr, {.time = kNoticeMs}}, {shown, {.time = 400, .alpha = 0}, [shown] { shown->removeSelf(); }}});
  }

  // Returns true when no photo is left and the count was written. A photo that cannot be deleted
  // does not stop the loop, so the others still go.
  bool emptyTheGallery() {
    eng::Engine& e = *engine;
    bool all = true;
    for (int i = 1; i <= kPhotoPlaces; ++i) {
      const std::string path = e.files.documentPath(std::to_string(i) + ".png");
      if (!eng::fileExists(path)) continue;
      eng::deleteFile(path);
      // Drops the loaded picture too, so that a new photo saved under the same name is not shown
      // as the old one.
      e.images.forget(path);
      // Looks again for the file, as the delete call's own result is not used.
      all = all && !eng::fileExists(path);
    }
    // The write stands before "&& all" on purpose: the other way round, one stubborn photo would
    // skip writing the count.
    return eng::atomicWrite(e.files.documentPath(kPhotoCount), "0") && all;
  }

  // One length of play and the shapes that show it. The view holds the shapes; these are plain
  // pointers to them.
  struct Chip {
    int minutes = 0;
    eng::Rect* box = nullptr;
    eng::Text* label = nullptr;
    eng::Rect* ring = nullptr;
  };
  // Same order and length as choices(), which share its index in enter() and showAll().
  std::vector<eng::Group*> switches_;
  std::vector<Chip> chips_;
  eng::Rect* resetMoney_ = nullptr;
  eng::Rect* emptyGallery_ = nullptr;
  eng::Group* notice_ = nullptr;
  std::weak_ptr<int> noticeLife_;
};

}  // namespace

std::unique_ptr<eng::Scene> newSceneGrownups() { return std::make_unique<SceneGrownups>(); }
