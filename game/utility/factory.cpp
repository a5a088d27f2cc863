/*
 * Turns one JSON layout entry into a display object with its touch and tap listeners attached, and
 * draws amounts as rows of digit pictures. createObject chooses a builder by the entry's type; the
 * builder makes and places the pictures and adds the listeners, and createObject writes name, type
 * and dispatch afterwards. That late write works because listeners read the dispatch name when a
 * touch arrives, not when they are built. Press and drag state lives in the object's fields and in
 * a FingerDrag shared with the handler. Handlers hold the input or the engine by reference, so
 * those must outlive the objects. A bad value costs a console line and a default, not the build.
 */
#include "utility/factory.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <optional>

#include "config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "utility/eventBus.h"

namespace {

constexpr float kContentW = config::contentWidth, kContentH = config::contentHeight;
const char* const kNumbersFolder = "assets/images/numbers/";

// ---- reading entries --------------------------------------------------------

std::string label(const eng::Json& e) {
  // Only a text counts as a name here; an entry that is not an object at all is still labelled, so
  // complain can be called on anything.
  if (e.is_object() && e.contains("name") && e["name"].is_string()) return "\"" + e["name"].get<std::string>() + "\"";
  return "(unnamed)";
}

void complain(const eng::Json& e, const std::string& what) { eng::log::console("layout entry " + label(e) + ": " + what); }

// An explicit null counts as absent, and so does every key of an entry that is not an object. The
// readers below test this before they index.
bool has(const eng::Json& e, const char* key) { return e.is_object() && e.contains(key) && !e[key].is_null(); }

// Absent and wrongly typed both give nullopt, but only the wrong type is reported, so optional
// keys can be probed without noise in the console.
std::optional<double> number(const eng::Json& e, const char* key) {
  if (!has(e, key)) return std::nullopt;
  if (e[key].is_number()) return e[key].get<double>();
  complain(e, std::string(key) + " is not a number, ignored");
  return std::nullopt;
}

// The fallback also replaces a value of the wrong type, after the console line.
double number(const eng::Json& e, const char* key, double fallback) { return number(e, key).value_or(fallback); }

// A number passes as text, so a layout may write a caption or name without quotes. Empty means
// absent, empty or unusable alike; callers that care ask has() first.
std::string text(const eng::Json& e, const char* key) {
  if (!has(e, key)) return "";
  const eng::Json& v = e[key];
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number()) return eng::dumpJson(v);
  complain(e, std::string(key) + " is not a text, ignored");
  return "";
}

// Returns a reference either into `e` or to one shared empty object. The empty one is static so
// that the reference stays valid; a result that must outlive the entry has to be copied, as
// buildSpawner does.
const eng::Json& sub(const eng::Json& e, const char* key) {
  static const eng::Json none = eng::Json::object();
  if (!has(e, key)) return none;
  if (e[key].is_object()) return e[key];
  complain(e, std::string(key) + " is not an object, ignored");
  return none;
}

std::optional<eng::Color> color(const eng::Json& e, const char* key = "color") {
  if (!has(e, key)) return std::nullopt;
  const eng::Json& v = e[key];
  bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
  // The elements are looked at only once the value is known to be an array of 3 or 4; one element
  // that is not a number rejects the whole colour.
  if (ok)
    for (auto& c : v) ok = ok && c.is_number();
  if (!ok) {
    complain(e, std::string(key) + " is not [r, g, b] or [r, g, b, a], ignored");
    return std::nullopt;
  }
  // Several layouts write 255 for a full component: anything above 1 is full.
  auto part = [&](size_t i) { return i < v.size() ? std::clamp(v[i].get<float>(), 0.f, 1.f) : 1.f; };
  // A missing fourth part reads as 1, so [255, 0, 0] becomes 1, 0, 0, 1: opaque red. Negative
  // parts become 0.
  return eng::Color{part(0), part(1), part(2), part(3)};
}

// ---- positioning ------------------------------------------------------------

// Size, then scale, then centre (fractions of the content area), then the
// remembered start, then rotation: the order the layouts were made for.
void place(eng::DisplayObject& o, const eng::Json& e) {
  // An absent size leaves what the constructor set, so a rectangle made at 0 by 0 stays empty
  // without these keys.
  if (auto w = number(e, "width")) o.width = static_cast<float>(*w);
  if (auto h = number(e, "height")) o.height = static_cast<float>(*h);
  // yScale is read only beside xScale, and is then 1 when left out: xScale 2 alone stretches the
  // width and keeps the height.
  if (auto xs = number(e, "xScale")) {
    o.xScale = static_cast<float>(*xs);
    o.yScale = static_cast<float>(number(e, "yScale", 1));
  }
  // Without xPos or yPos the centre is 0. An xPos of 0.5 gives half of kContentW, the middle of
  // the content area.
  o.x = static_cast<float>(number(e, "xPos", 0) * kContentW);
  o.y = static_cast<float>(number(e, "yPos", 0) * kContentH);
  // buildConstrained measures its limits from these fields and returns the handle to them on
  // release, so they must hold the layout position before any drag moves the object.
  o.fields["originalX"] = double(o.x);
  o.fields["originalY"] = double(o.y);
  if (auto r = number(e, "rotation")) o.rotation = static_cast<float>(*r);
}

std::unique_ptr<eng::Rect> zone(const eng::Json& e, float alpha) {
  if (!has(e, "width") || !has(e, "height")) complain(e, "a rectangle needs width and height");
  // Starts empty because place() fills in width and height from the entry.
  auto r = std::make_unique<eng::Rect>(0.f, 0.f);
  place(*r, e);
  if (auto c = color(e)) r->fill = *c;
  r->alpha = alpha;
  // Hit zones take touches however faint they are drawn; hiding stops them.
  r->isHitTestable = true;
  return r;
}

// A sub-entry box (`hitbox`): size and centre in content units within its group.
std::unique_ptr<eng::Rect> box(const eng::Json& e, float alpha) {
  // Unlike place(), nothing is multiplied by the content size: an xPos of 20 is 20 units from the
  // group's origin. Callers may pass an empty object and get a 0 by 0 box.
  auto r = std::make_unique<eng::Rect>(static_cast<float>(number(e, "width", 0)), static_cast<float>(number(e, "height", 0)));
  r->x = static_cast<float>(number(e, "xPos", 0));
  r->y = static_cast<float>(number(e, "yPos", 0));
  r->alpha = alpha;
  if (has(e, "dispatch")) r->fields["dispatch"] = text(e, "dispatch");
  return r;
}

std::string filename(const eng::Json& e, const char* key = "filename") {
  std::string f = text(e, key);
  // An empty name is only reported; it is still passed on, so the object gets built and the
  // layout's other entries are unaffected.
  if (f.empty()) complain(e, std::string("no ") + key + ": a stand-in picture is shown");
  return f;
}

// ---- touches ----------------------------------------------------------------

int finger(const eng::Event& e) { return static_cast<int>(e.fields.number("id", 1)); }
float touchX(const eng::Event& e) { return static_cast<float>(e.fields.number("x")); }
float touchY(const eng::Event& e) { return static_cast<float>(e.fields.number("y")); }
void focus(eng::Input& input, eng::DisplayObject* o, const eng::Event& e) { input.setFocus(o, finger(e)); }

void sendDispatch(eng::DisplayObject* o, eng::Fields f) {
  // Looked up at each send, since createObject sets the field after the builder has attached the
  // listeners. An object without the field sends nothing.
  std::string name = o->fields.text("dispatch");
  if (!name.empty()) EventBus.send(name, std::move(f));
}

bool focused(eng::DisplayObject* o) { return o->fields.boolean("isFocus"); }

void sendsTaps(eng::DisplayObject* o) {
  // Not swallowed: a tap zone below a button gets the same tap.
  o->addEventListener("tap", eng::makeHandler([o](eng::Event& e) -> bool {
    // The tap itself travels along as `event`, wrapped in std::any, so a listener can read where
    // it landed.
    sendDispatch(o, fields({{"target", o}, {"event", std::any(e)}}));
    return false;
  }));
}

// Buttons and nets keep the finger from the moment it lands and let nothing below see it.
void blocksTouches(eng::Input& input, eng::DisplayObject* o) {
  o->addEventListener("touch", eng::makeHandler([&input, o](eng::Event& e) -> bool {
    std::string phase = e.fields.text("phase");
    // Sent for every phase, moves included. blocksTaps sends the same name without a phase, so a
    // listener must cope with that field being absent.
    EventBus.send("inputNetTouched", fields({{"phase", phase}}));
    if (phase == "began") focus(input, o, e);
    else if (phase == "ended" || phase == "cancelled") focus(input, nullptr, e);
    return true;
  }));
}

// Needed beside blocksTouches because tap and touch are separate events: swallowing one does not
// stop the other from reaching what lies below.
void blocksTaps(eng::DisplayObject* o) {
  o->addEventListener("tap", eng::makeHandler([](eng::Event&) -> bool {
    EventBus.send("inputNetTouched");
    return true;
  }));
}

// Drag events for a draggable group or a spawner's copy. A cancelled touch
// ends the drag as a release does, so no drag is left half-done.
// A spawner's copy comes already taken by the finger that made it.
void dragsWithFinger(eng::Input& input, eng::DisplayObject* g, bool removeOnRelease,
                     std::shared_ptr<FingerDrag> drag = nullptr) {
  // Each object gets its own state, held by the handler through the shared pointer, so two objects
  // can be dragged at once by two fingers.
  if (!drag) drag = std::make_shared<FingerDrag>();
  g->addEventListener("touch", eng::makeHandler([&input, g, removeOnRelease, drag](eng::Event& e) -> bool {
    std::string phase = e.fields.text("phase");
    if (phase == "began") {
      // A second finger landing during a drag is swallowed without a new began_drag, and the first
      // finger keeps the object.
      if (!drag->take(input, g, e)) return true;
      g->fields["isFocus"] = true;
      EventBus.send("began_drag", fields({{"target", g}}));
    } else if (phase == "moved") {
      // follow is false for a finger that does not hold the object, so only real movement asks for
      // a collision check.
      if (drag->follow(g, e)) EventBus.send("check_collision", fields({{"target", g}}));
    } else if ((phase == "ended" || phase == "cancelled") && drag->heldBy(e)) {
      // Listeners run inside this send, so they still find the object where it was dropped, with
      // isFocus set and on the screen. Releasing or removing it first would take that away.
      EventBus.send("stop_drag", fields({{"target", g}}));
      drag->release(e);
      g->fields["isFocus"] = false;
      // Comes last, because nothing after it may touch `g`.
      if (removeOnRelease) g->removeSelf();
    }
    return true;
  }));
}

// ---- builders by type -------------------------------------------------------

std::unique_ptr<eng::DisplayObject> buildText(eng::Fonts& fonts, const eng::Json& e) {
  if (!has(e, "size")) complain(e, "a text needs a size; 24 is used");
  // place() is not used for texts, so scale and rotation in the entry have no effect and no
  // originalX or originalY is recorded.
  auto t = newText(fonts, text(e, "text"), static_cast<float>(number(e, "size", 24)), text(e, "font"),
                   static_cast<float>(number(e, "width", 0)), static_cast<float>(number(e, "height", 0)));
  // Texts are placed in content units, not fractions.
  t->x = static_cast<float>(number(e, "xPos", 0));
  t->y = static_cast<float>(number(e, "yPos", 0));
  if (auto c = color(e)) t->color = *c;
  return t;
}

std::unique_ptr<eng::DisplayObject> buildOneStateButton(eng::Input& input, eng::Images& images, const eng::Json& e) {
  // The image carries both listeners: touches stop at the button, while its taps send the dispatch
  // and go on to whatever lies below.
  auto img = createNewImage(images, e, filename(e));
  sendsTaps(img.get());
  blocksTouches(input, img.get());
  return img;
}

std::unique_ptr<eng::DisplayObject> buildTwoStateButton(eng::Input& input, eng::Images& images, const eng::Json& e) {
  auto g = newGroup();
  place(*g, e);
  g->width = g->height = 0;  // a group's size is its children's
  // Only the size is handed to the two faces. The group already has the position, scale and
  // rotation; with the whole entry each face would apply them a second time, and an xPos of 0.5
  // would land half a content width right of the group.
  eng::Json face = eng::Json::object();
  for (const char* k : {"width", "height"})
    if (has(e, k)) face[k] = e[k];
  auto rest = createNewImage(images, face, filename(e, "untouchedFile"));
  auto pressed = createNewImage(images, face, filename(e, "touchedFile"));
  pressed->isVisible = false;
  eng::Image* restP = static_cast<eng::Image*>(g->insert(std::move(rest)));
  eng::Image* pressedP = static_cast<eng::Image*>(g->insert(std::move(pressed)));
  g->fields["untouched"] = static_cast<eng::DisplayObject*>(restP);
  g->fields["touched"] = static_cast<eng::DisplayObject*>(pressedP);

  eng::Group* gp = g.get();
  // Both flags are set from one value, so exactly one face shows after each call.
  auto show = [restP, pressedP](bool down) {
    restP->isVisible = !down;
    pressedP->isVisible = down;
  };
  g->addEventListener("touch", eng::makeHandler([&input, gp, restP, show](eng::Event& e) -> bool {
    std::string phase = e.fields.text("phase");
    // Tested against the resting face in both states, so the active area does not change when the
    // pressed picture has other bounds.
    bool over = restP->boxContains(touchX(e), touchY(e));
    if (phase == "began") {
      focus(input, gp, e);
      gp->fields["isFocus"] = true;
      show(true);
    } else if (!focused(gp)) {
      return true;
    } else if (phase == "moved") {
      show(over);
    } else {
      // Focus, flag and picture are put back before the dispatch, because its listeners run at
      // once and may change the screen. Only a release over the button sends; sliding off or a
      // cancelled touch just restores the resting face.
      focus(input, nullptr, e);
      gp->fields["isFocus"] = false;
      show(false);
      if (phase == "ended" && over) sendDispatch(gp, fields({{"target", static_cast<eng::DisplayObject*>(gp)}}));
    }
    return true;
  }));
  return g;
}

std::unique_ptr<eng::DisplayObject> buildToggle(eng::Images& images, const eng::Json& e) {
  auto g = newGroup();
  // Both pictures take the full entry and so carry the position themselves; the group is left
  // unplaced, or the offset would count twice.
  auto off = createNewImage(images, e, filename(e, "toggleOff"));
  auto on = createNewImage(images, e, filename(e, "toggleOn"));
  // It always starts showing "on", whatever the setting behind it.
  off->isVisible = false;
  eng::DisplayObject* offP = g->insert(std::move(off));
  eng::DisplayObject* onP = g->insert(std::move(on));
  g->fields["toggleOff"] = offP;
  g->fields["toggleOn"] = onP;
  eng::Group* gp = g.get();
  g->addEventListener("tap", eng::makeHandler([gp, offP, onP](eng::Event&) -> bool {
    // The off picture's visibility is the state. The first tap finds it hidden, shows it and sends
    // toggle "off"; the next sends "on".
    bool nowOff = !offP->isVisible;
    offP->isVisible = nowOff;
    onP->isVisible = !nowOff;
    sendDispatch(gp, fields({{"toggle", std::string(nowOff ? "off" : "on")}, {"target", static_cast<eng::DisplayObject*>(gp)}}));
    return true;
  }));
  return g;
}

std::unique_ptr<eng::DisplayObject> buildInputNet(eng::Input& input, const eng::Json& e) {
  // `alpha` is a percentage: 50 is a half-dark veil; without it the net is invisible.
  float alpha = has(e, "alpha") ? std::clamp(static_cast<float>(number(e, "alpha", 1)) / 100.f, 0.f, 1.f) : 0.01f;
  auto r = std::make_unique<eng::Rect>(0.f, 0.f);
  if (!has(e, "width") || !has(e, "height")) complain(e, "an input net needs width and height");
  place(*r, e);
  // The veil is black whatever colour the entry names.
  r->fill = eng::Color{0, 0, 0, 1};
  r->alpha = alpha;
  r->isHitTestable = true;
  blocksTouches(input, r.get());
  blocksTaps(r.get());
  return r;
}

std::unique_ptr<eng::DisplayObject> buildInputNetImage(eng::Input& input, eng::Images& images, const eng::Json& e) {
  auto img = createNewImage(images, e, filename(e));
  img->isHitTestable = true;
  blocksTouches(input, img.get());
  blocksTaps(img.get());
  return img;
}

// Puts name, type and dispatch on the picture inside a group. createObject gives the group the
// same ones, so code that holds either object can tell what it is.
void copyIdentity(eng::DisplayObject& img, const eng::Json& e) {
  img.name = text(e, "name");
  img.fields["type"] = text(e, "type");
  if (has(e, "dispatch")) img.fields["dispatch"] = text(e, "dispatch");
}

std::unique_ptr<eng::DisplayObject> buildDraggable(eng::Input& input, eng::Images& images, const eng::Json& e) {
  auto g = newGroup();
  // The picture keeps the entry's position inside the group, and a drag moves only the group's x
  // and y. The picture's own x and y therefore stay at their layout values.
  auto first = createNewImage(images, e, filename(e));
  copyIdentity(*first, e);
  std::unique_ptr<eng::Image> second;
  if (has(e, "filename2")) {
    second = createNewImage(images, e, text(e, "filename2"));
    second->isVisible = false;
  }
  if (has(e, "drag_effect")) {
    const eng::Json& fx = sub(e, "drag_effect");
    auto onImage = createNewImage(images, fx, filename(fx));
    onImage->isVisible = false;
    // Inserted before the main picture so that it lies beneath it. The field exists only when the
    // entry has a drag_effect, so readers must expect it to be missing.
    g->fields["onImage"] = g->insert(std::move(onImage));
  }
  // Without a hitbox the picture is still put in, so the object can be seen
  // and dragged rather than being an empty, untouchable group.
  eng::DisplayObject* firstP = g->insert(std::move(first));
  // firstState and secondState are set together or not at all; an object with one picture has
  // neither.
  if (second) {
    eng::DisplayObject* secondP = g->insert(std::move(second));
    g->fields["firstState"] = firstP;
    g->fields["secondState"] = secondP;
  }
  if (has(e, "hitbox")) g->fields["hitbox"] = g->insert(box(sub(e, "hitbox"), 0));
  dragsWithFinger(input, g.get(), false);
  return g;
}

std::unique_ptr<eng::DisplayObject> buildSpawner(eng::Engine& engine, const eng::Json& e) {
  auto g = newGroup();
  auto img = createNewImage(engine.images, e, filename(e));
  copyIdentity(*img, e);
  g->insert(std::move(img));
  if (!has(e, "clone")) complain(e, "a spawner needs a clone; its copies show the spawner's own picture");
  if (!has(e, "hitbox")) complain(e, "a spawner needs a hitbox; its copies get an empty one");
  // Copied, not referenced: the handler below uses both objects on touches long after the layout
  // entry may be gone.
  eng::Json clone = has(e, "clone") ? sub(e, "clone") : e;
  eng::Json hitbox = sub(e, "hitbox");
  g->fields["clone"] = std::any(clone);
  g->fields["hitbox"] = std::any(hitbox);
  g->addEventListener("touch", eng::makeHandler([&engine, clone, hitbox](eng::Event& e) -> bool {
    // Only the landing makes a copy. The later phases belong to the copy, which takes the finger's
    // focus below.
    if (e.fields.text("phase") != "began") return true;
    auto copy = newGroup();
    copy->name = text(clone, "name");
    copy->insert(createNewImage(engine.images, clone, filename(clone)));
    copy->fields["hitbox"] = copy->insert(box(hitbox, 0.6f));
    // The copy rides above everything on the screen while it is dragged.
    eng::DisplayObject* c = engine.top->insert(std::move(copy));
    // The group's origin goes to the finger, so a clone without xPos and yPos has its picture
    // centred there.
    c->x = touchX(e);
    c->y = touchY(e);
    auto drag = std::make_shared<FingerDrag>();
    // The copy never receives the "began" that created it, so the drag is taken by hand. Without
    // this its handler would treat every later move as another finger's and ignore it.
    drag->take(engine.input, c, e);
    dragsWithFinger(engine.input, c, true, drag);
    c->fields["isFocus"] = true;
    // Sent once the copy is placed, focused and listening, so a listener finds a drag already
    // under way.
    EventBus.send("began_drag", fields({{"target", c}}));
    return true;
  }));
  return g;
}

std::unique_ptr<eng::DisplayObject> buildConstrained(eng::Input& input, eng::Images& images, const eng::Json& e) {
  auto img = createNewImage(images, e, filename(e));
  // Limits are offsets from the starting centre, as fractions of the content area.
  img->fields["minX"] = number(e, "minX", 0);
  img->fields["maxX"] = number(e, "maxX", 0);
  img->fields["minY"] = number(e, "minY", 0);
  img->fields["maxY"] = number(e, "maxY", 0);
  eng::Image* o = img.get();
  auto drag = std::make_shared<FingerDrag>();
  o->addEventListener("touch", eng::makeHandler([&input, o, drag](eng::Event& e) -> bool {
    std::string phase = e.fields.text("phase");
    // Read from the fields at every event, so changing originalX or originalY moves the centre
    // that limits and return are measured from.
    const float ox = static_cast<float>(o->fields.number("originalX"));
    const float oy = static_cast<float>(o->fields.number("originalY"));
    if (phase == "began") {
      if (drag->take(input, o, e)) o->fields["isFocus"] = true;
    } else if (phase == "moved") {
      if (!drag->follow(o, e)) return true;
      auto lim = [&](const char* k, float unit) { return static_cast<float>(o->fields.number(k) * unit); };
      // min and max put swapped limits in order, since std::clamp needs low before high. With a
      // start of 500, a width of 1000 and limits of -0.1 and 0.1, x stays within 400 to 600.
      // Because follow adds steps, a finger that overshoots and turns back 10 units moves the
      // handle back 10 at once.
      o->x = std::clamp(o->x, ox + std::min(lim("minX", kContentW), lim("maxX", kContentW)),
                        ox + std::max(lim("minX", kContentW), lim("maxX", kContentW)));
      o->y = std::clamp(o->y, oy + std::min(lim("minY", kContentH), lim("maxY", kContentH)),
                        oy + std::max(lim("minY", kContentH), lim("maxY", kContentH)));
      // Sent on each move, so listeners get the same direction repeatedly. Exactly at the starting
      // x nothing is sent.
      if (o->x < ox) sendDispatch(o, fields({{"direction", std::string("left")}}));
      else if (o->x > ox) sendDispatch(o, fields({{"direction", std::string("right")}}));
    } else {
      // Another finger lifting leaves the handle with the one that holds it.
      if (drag->held() && !drag->release(e)) return true;
      focus(input, nullptr, e);
      EventBus.send("stopClawSound");
      o->fields["isFocus"] = false;
      // The handle is back at its start before "stopped" goes out, so listeners see it at rest.
      o->x = ox;
      o->y = oy;
      sendDispatch(o, fields({{"direction", std::string("stopped")}}));
    }
    return true;
  }));
  return img;
}

std::unique_ptr<eng::DisplayObject> buildHitboxObject(eng::Images& images, const eng::Json& e) {
  auto g = newGroup();
  g->fields["image"] = g->insert(createNewImage(images, e, filename(e)));
  if (has(e, "hitbox")) {
    auto r = box(sub(e, "hitbox"), 0.4f);
    // Hidden from the start; the 0.4 alpha shows only if something makes the box visible.
    r->isVisible = false;
    g->fields["hitbox"] = g->insert(std::move(r));
  } else {
    complain(e, "a hitbox_object needs a hitbox");
  }
  return g;
}

// The types for which a missing dispatch is worth a console line. A draggable or a spawner may
// carry one too, but may go without it silently.
bool sendsDispatch(const std::string& type) {
  return type == "one_state_button" || type == "rect_one_state_button" || type == "two_state_button" ||
         type == "toggle_button" || type == "draggable_constrained";
}

}  // namespace

bool FingerDrag::heldBy(const eng::Event& touch) const { return held_ && finger_ == finger(touch); }

bool FingerDrag::take(eng::Input& input, eng::DisplayObject* obj, const eng::Event& touch) {
  // The same finger may take again, which restarts the drag from its new position; only a
  // different finger is refused.
  if (held_ && finger_ != finger(touch)) return false;
  held_ = true;
  input_ = &input;
  finger_ = finger(touch);
  x_ = touchX(touch);
  y_ = touchY(touch);
  focus(input, obj, touch);
  return true;
}

bool FingerDrag::follow(eng::DisplayObject* obj, const eng::Event& touch) {
  if (!heldBy(touch)) return false;
  // Moves by the step since the last touch, so the object keeps its distance from the finger
  // instead of jumping to it. Taken at 100 with the object at 300, a move to 112 gives 312, then
  // one to 110 gives 310.
  obj->x += touchX(touch) - x_;
  obj->y += touchY(touch) - y_;
  x_ = touchX(touch);
  y_ = touchY(touch);
  return true;
}

bool FingerDrag::release(const eng::Event& touch) {
  // False leaves the hold untouched, which is how callers tell another finger's lift from the end
  // of their own drag.
  if (!heldBy(touch)) return false;
  held_ = false;
  focus(*input_, nullptr, touch);
  return true;
}

std::unique_ptr<eng::Text> newText(eng::Fonts& fonts, const std::string& text, float size, const std::string& font,
                                   float width, float height) {
  std::string face = font.empty() || font == "default" ? config::displayFont : font;
  return std::make_unique<eng::Text>(fonts, text, face, size, width, height);
}

std::unique_ptr<eng::Group> newGroup() {
  auto g = std::make_unique<eng::Group>();
  // Stays on digit rows and spawned copies; for layout entries createObject overwrites it with the
  // entry's type.
  g->fields["type"] = std::string("displayGroup");
  return g;
}

std::unique_ptr<eng::Image> createNewImage(eng::Images& images, const DisplayObjectSpec& entry,
                                           const std::string& fileName) {
  // A missing picture is drawn as the engine's marked stand-in, at the entry's size.
  auto img = std::make_unique<eng::Image>(images, fileName, static_cast<float>(number(entry, "width", 64)),
                                          static_cast<float>(number(entry, "height", 64)));
  // Applies position, scale and rotation as well as size, so a caller that has already placed the
  // surrounding group must pass a reduced entry.
  place(*img, entry);
  img->fields["filename"] = fileName;
  if (auto c = color(entry)) img->tint = *c;
  return img;
}

// Never gives null: each branch builds something, and an unknown type gets a hidden group that can
// still be found by name.
std::unique_ptr<eng::DisplayObject> createObject(eng::Engine& e, const DisplayObjectSpec& entry) {
  const std::string type = text(entry, "type");
  std::unique_ptr<eng::DisplayObject> o;
  if (type == "image") {
    o = createNewImage(e.images, entry, filename(entry));
  } else if (type == "text") {
    o = buildText(e.fonts, entry);
  } else if (type == "rect") {
    o = zone(entry, 0.01f);
  } else if (type == "rect_one_state_button") {
    o = zone(entry, 0.01f);
    sendsTaps(o.get());
  } else if (type == "one_state_button") {
    o = buildOneStateButton(e.input, e.images, entry);
  } else if (type == "two_state_button") {
    o = buildTwoStateButton(e.input, e.images, entry);
  } else if (type == "toggle_button") {
    o = buildToggle(e.images, entry);
  } else if (type == "input_net") {
    o = buildInputNet(e.input, entry);
  } else if (type == "input_net_image") {
    o = buildInputNetImage(e.input, e.images, entry);
  } else if (type == "draggable") {
    o = buildDraggable(e.input, e.images, entry);
  } else if (type == "draggable_spawner") {
    o = buildSpawner(e, entry);
  } else if (type == "draggable_constrained") {
    o = buildConstrained(e.input, e.images, entry);
  } else if (type == "hitbox_object") {
    o = buildHitboxObject(e.images, entry);
  } else {
    complain(entry, type.empty() ? "no type: an empty hidden group stands in"
                                 : "unknown type \"" + type + "\": an empty hidden group stands in");
    o = newGroup();
    o->isVisible = false;
  }
  // Written after the builder, so the outer object always ends with the entry's own type in place
  // of "displayGroup".
  if (o->name.empty()) o->name = text(entry, "name");
  o->fields["type"] = type;
  if (sendsDispatch(type) || type == "draggable" || type == "draggable_spawner") {
    if (has(entry, "dispatch")) o->fields["dispatch"] = text(entry, "dispatch");
    else if (sendsDispatch(type)) complain(entry, "no dispatch: touching it sends nothing");
  }
  return o;
}

// Lays characters out from right to left, so the last one is centred on the group's origin and
// longer amounts grow to the left.
std::unique_ptr<eng::Group> forgeDigitsFromString(eng::Images& images, const std::string& folder,
                                                  const std::string& value, float spacing, float xScale, float yScale,
                                                  bool dollarSign) {
  // Extra room between the two digits a comma stands between, so its ink
  // touches neither; the letter "m" is drawn wider than a digit, and its
  // neighbour stands further off.
  constexpr float kCommaRoom = 24, kWideM = 64, kMRoom = 16;
  auto g = newGroup();
  auto picture = [&](const std::string& path, float x, float w = 40) {
    auto img = std::make_unique<eng::Image>(images, path, w, 70.f);
    img->width = w;
    img->height = 70;
    img->x = x;
    g->insert(std::move(img));
  };
  float next = 0;  // the centre of the next character, walking from the right
  int digits = 0;  // digits so far, from the right (commas count these only)
  // Decrementing inside the test lets the unsigned index reach 0 without wrapping, and an empty
  // value skips the loop.
  for (size_t i = value.size(); i-- > 0;) {
    const char c = value[i];
    float x = next;
    float room = 0;  // more than a spacing to the next character
    // The cast matters because isdigit is undefined for negative char values.
    if (std::isdigit(static_cast<unsigned char>(c))) {
      ++digits;
      // Between this digit and the one to its right.
      if (digits == 4 || digits == 7 || digits == 10) {
        x -= kCommaRoom;
        // Halfway between the two digits. For "1234" with spacing 40, the 2 is at -80, the 1 moves
        // from -120 to -144, and the comma stands at -144 + 32 = -112.
        picture(std::string(kNumbersFolder) + "comma.png", x + (spacing + kCommaRoom) / 2);
      }
      // Digits come from the caller's folder, which must end in a slash; signs and letters come
      // from kNumbersFolder whatever the folder.
      picture(folder + c + ".png", x);
    } else if (c == '$') {
      picture(std::string(kNumbersFolder) + "$.png", x);
    } else if (c == ',') {
      picture(std::string(kNumbersFolder) + "comma.png", x);
    } else if (i + 1 == value.size() && (c == 'm' || c == 'b' || c == 't')) {
      // Shortened amounts (millions, billions, trillions), drawn as the digits are.
      room = c == 'm' ? kMRoom : 0;
      picture(std::string(kNumbersFolder) + c + ".png", x, c == 'm' ? kWideM : 40);
    } else {
      eng::log::console("number " + eng::log::quoted(value) + ": no picture for '" + std::string(1, c) + "', skipped");
      // `next` is left alone, so a skipped character leaves no gap.
      continue;
    }
    // For "2m" with spacing 40, the m is at 0 and the 2 at -56, where a digit in its place would
    // put the 2 at -40.
    next = x - spacing - room;
  }
  if (value.empty()) eng::log::console("number \"\": nothing to draw");
  // Stands one step left of the leftmost character.
  if (dollarSign) picture(std::string(kNumbersFolder) + "$.png", next);
  // Scales the finished row, so spacing is given in unscaled units: 40 at an xScale of 0.5 is 20
  // in the parent.
  g->xScale = xScale;
  g->yScale = yScale;
  return g;
}

std::unique_ptr<eng::Group> forgeDigitsFromString(eng::Images& images, const std::string& folder, long long value,
                                                  float spacing, float xScale, float yScale, bool dollarSign) {
  return forgeDigitsFromString(images, folder, std::to_string(value), spacing, xScale, yScale, dollarSign);
}
