// The payphone every era shares: the ringer, the handset, the coin feeder,
// the close-up of the dial or keypad, the rotary dial turn, the keypad press,
// the deposit prompts, the lever and coin return. An era (phone1 .. phone5)
// is only a table of values, `Era`; the phone host starts one with
// initialize() and stops it with destroy().
//
// Units: content units (768 x 1136, x right, y down), degrees clockwise,
// milliseconds. Waits run under these tags, so one cancel stops a group:
//   the host's tag ("phonplay")   every animation and every other short wait
//   <tag>/ringer                  the wait before the ring
//   <tag>/hello                   the wait before a hello after dialling
//   <tag>/<era.promptGroup>       the wait before the three-minute prompt
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config.h"
#include "engine/display.h"
#include "engine/tween.h"
#include "utility/assetManager.h"
#include "utility/hitArea.h"

namespace payphone {

// The content area: eras give many of their points as fractions of it.
constexpr float W = config::contentWidth, H = config::contentHeight;

struct Point {
  float x = 0, y = 0;
};

// A finger hole: where it is from the close-up's origin, and where it turns the wheel to.
struct Hole {
  Point at;
  float angle = 0;
};

// A key: its name ("1" .. "9", "0", "star", "pound") and where it is from the origin.
struct Key {
  const char* name;
  Point at;
};

// What pays for a call.
enum class Payment {
  none,           // 1920: the crank rings through whatever is put in
  flagAtTap,      // a coin counts the moment it is tapped
  countAtSlot,    // each coin that reaches the slot adds one; the lever takes them back
  flagWhenCardIn  // the card counts once it has been drawn in
};

// How the coin disappears once it is at the slot.
enum class Vanish {
  drop,     // down to `dropY` while shrinking to `dropScale`
  fade,     // fades where it is
  squeeze,  // squeezed thin and faded: edge-on into the slot
  card      // drawn into the reader, picture by picture; it does not come back
};

// An era's values, in the order the phone is built from them.
struct Era {
  const char* name{};  // the unit's name, as the chooser and the host's layout know it
  const char* ring{};  // the ring event

  // 1920: the earpiece's cord `wire`, shown and hidden with `speaker`.
  bool wire = false;

  // 1980, 2000: the lever `handle` and the `coin_return` flap.
  bool lever = false;
  bool moveLeverPivot = false;  // 1980 puts the pivot at leverX; 2000 turns it as the layout has it
  Point leverAnchor{0.5f, 0.5f};
  float leverX = 0;

  // The pick-up zone over the handset; whether a tap on it goes on to what lies beneath.
  Point zoneAt{}, zoneSize{};
  bool zoneConsumesTaps = false;

  // The coin feeder.
  const char* coinFile{};
  Point coinSize{168, 169};
  Point coinStart{};
  float coinRestX{};
  Point slot{};
  float slotScale = 1;
  const char* insertSound{};
  Payment payment = Payment::none;
  Vanish vanish = Vanish::fade;
  float dropY = 0, dropScale = 1;
  // Vanish::card: where each picture of the card going in stands, 100 ms each.
  std::vector<Point> cardSteps{};

  // 1920: the crank `handle`, flipped about a pivot near its top.
  bool crank = false;
  Point crankAnchor{}, crankPivot{};

  // The dial zone and the close-up (1940 on): rotary eras give a plate,
  // a wheel, a finger stop and holes; keypad eras give keys.
  bool dial = false;
  Point dialAt{};
  bool dialOnlyOffHook = false;
  const char* backdrop = nullptr;
  const char* plate = nullptr;
  const char* wheel = nullptr;
  const char* stop = nullptr;
  Point stopAt{};
  std::vector<Hole> holes{};
  std::vector<Key> keys{};

  // The deposit prompts after a lift (1960 on).
  const char* promptGroup = nullptr;
  double promptDelay = 0;
  bool hangUpCancelsHello = false;
  bool promptsStopBeforePickupSound = false;  // 2000 silences them before the handset sound
};

// One phone on the screen. Made fresh for every visit of the host.
class Phone {
 public:
  explicit Phone(const Era& era) : era_(era) {}
  ~Phone();
  Phone(const Phone&) = delete;
  Phone& operator=(const Phone&) = delete;

  // Builds into `host` above the layout's pictures (from `images`), starts
  // the ringer on `scheduler` (both the engine's) and registers the era's
  // handlers on the bus under `tag`.
  void initialize(eng::Scheduler& scheduler, eng::Images& images, eng::Group* host, const AssetTable& objects,
                  const std::string& tag);
  // Stops the ringer and the hello and prompt waits. The host drops the
  // handlers and the tag's animations itself.
  void destroy();

  const Era& era() const { return era_; }
  // The era's payment state, for tests.
  bool paid() const { return paid_; }
  int deposited() const { return deposited_; }
  int returned() const { return returned_; }

 private:
  enum class Handset { onHook, lifting, offHook, replacing };

  eng::Rect* zone(eng::Group* into, Point at, Point size, float alpha = 0.01f);
  void wait(double ms, std::function<void()> fn, const std::string& tag = "");
  // A group of waits of this phone, under its own tag.
  std::string group(const char* name) const { return tag_ + "/" + name; }
  void tween(eng::DisplayObject* o, eng::TweenDef def);
  void sequence(std::vector<eng::Step> steps);
  void listen(const std::string& event, std::function<void(eng::Event&)> fn);

  void startRinger();
  void stopRinger();
  void lift();
  void hangUp();
  void depositPrompts();
  void stopPrompts();
  bool paidNow() const;
  void helloLater();

  void makeCoin();
  void slideIn();
  void tapCoin();
  void coinAtSlot();
  void insertCard(int picture);

  void makeCloseUp();
  void openCloseUp();
  void closeCloseUp();
  void turnWheel(float angle, int pulses);
  void pressKey(const std::string& name);

  void makeLeverZone();
  void turnCrank(eng::DisplayObject* crank);
  void pullLever(eng::DisplayObject* lever);
  void openFlap();
  void dropQuarter();

  const Era& era_;
  eng::Scheduler* scheduler_ = nullptr;
  eng::Images* images_ = nullptr;
  std::string tag_;
  AssetTable objects_;
  eng::Group* group_ = nullptr;
  eng::Rect* pickUp_ = nullptr;
  eng::Image* coin_ = nullptr;
  bool coinTakesTaps_ = false;
  eng::Rect* dialZone_ = nullptr;
  eng::Group* closeUp_ = nullptr;
  hitArea::Cells buttons_;  // the close-up's holes or keys
  eng::Image* wheel_ = nullptr;
  Handset handset_ = Handset::onHook;
  bool paid_ = false;
  int deposited_ = 0, returned_ = 0;
  bool wheelBusy_ = false;
  bool gone_ = false;  // left: late touches and events change nothing
  std::vector<eng::Handler> handlers_;
};

extern const Era phone1, phone2, phone3, phone4, phone5;

// The era of a phone unit by its name ("phone1" .. "phone5"); null for another name.
const Era* eraNamed(const std::string& name);

}  // namespace payphone

// The phone the chooser picked; the host builds it. Kept between visits.
extern std::string currentPhone;
