// The display list. Units are content units (768 x 1136); angles in degrees,
// clockwise. A group owns its children; removing an object takes it out of
// the tree at once and hands it to the tree's topmost group, which frees it
// when swept (the stage at the end of each frame; a tree of its own when it
// goes), so a handler may remove the object it is running for.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/value.h"

namespace eng {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
};

struct Bounds {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
  float centerX() const { return (xMin + xMax) / 2; }
  float centerY() const { return (yMin + yMax) / 2; }
};

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Affine operator*(const Affine& o) const;  // this after o
  void apply(float x, float y, float& ox, float& oy) const;
  Affine inverse() const;
};

enum class Kind { Group, Image, Rect, Text, TextField };

class Group;
class Images;
class Fonts;

class DisplayObject {
 public:
  explicit DisplayObject(Kind k);
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  Kind kind() const { return kind_; }
  const char* typeName() const;  // "group", "image", "rect", "text", "textfield"

  std::string name;
  float x = 0, y = 0;
  float xScale = 1, yScale = 1;
  float rotation = 0;
  float alpha = 1;
  bool isVisible = true;
  // Takes touches even while invisible by alpha 0 (never while hidden).
  bool isHitTestable = false;
  // A leaving scene's view: nothing in it takes touches, and tweens of what
  // is in it end without acting (the slide that takes the view away goes on).
  bool inert = false;
  // Where the object's position sits inside its box, 0..1 (0.5: centre).
  float anchorX = 0.5f, anchorY = 0.5f;
  // Drawn size of the object's own box (images, rects, texts, fields).
  float width = 0, height = 0;

  // Free named fields the game sets on the object.
  Fields fields;

  Group* parent() const { return parent_; }
  // Visible here and in every parent, up to the stage.
  bool visibleOnScreen() const;
  bool inTree() const;  // still attached to a stage
  // Inert itself or inside an inert group.
  bool withinInert() const;

  Affine localTransform() const;
  Affine worldTransform() const;
  // On-screen (content) bounds; a group's are its children's union.
  virtual Bounds contentBounds() const;
  // Whether a content point lies in this object's own box.
  bool boxContains(float cx, float cy) const;

  // Removes the object from its parent (tweens on it and its children stop).
  void removeSelf();
  void toFront();
  void toBack();

  // Listeners of the object's own events ("touch", "tap", "userInput", or any name).
  void addEventListener(const std::string& name, Handler h) { listeners_.add(name, std::move(h)); }
  void removeEventListener(const std::string& name, const Handler& h) { listeners_.remove(name, h); }
  bool hasListener(const std::string& name) const { return listeners_.has(name); }
  bool dispatchEvent(Event& e) { return listeners_.dispatch(e); }

  // A token that dies with the object or when it leaves the tree; tweens and
  // focus hold a weak reference to it so they never touch a dead object.
  std::weak_ptr<int> lifeToken() const { return life_; }
  bool alive() const { return *life_ != 0; }

 protected:
  friend class Group;
  void markDead();
  Group* parent_ = nullptr;

 private:
  Kind kind_;
  Dispatcher listeners_;
  std::shared_ptr<int> life_;
};

class Group : public DisplayObject {
 public:
  Group();
  ~Group() override;

  // Clipping container: children are drawn only inside the box of
  // `width` x `height` centred on the group's origin.
  bool clip = false;

  template <class T, class... A>
  T* add(A&&... args) {
    return static_cast<T*>(insert(std::make_unique<T>(std::forward<A>(args)...)));
  }
  // Appends (on top), or at `index` (0 = bottom). Takes the object out of any
  // previous parent first. Returns the object.
  DisplayObject* insert(std::unique_ptr<DisplayObject> obj, int index = -1);
  // Moves an object already in some group into this one (on top).
  DisplayObject* adopt(DisplayObject* obj, int index = -1);
  std::unique_ptr<DisplayObject> detach(DisplayObject* child);

  int numChildren() const { return static_cast<int>(children_.size()); }
  DisplayObject* child(int i) const { return children_[i].get(); }
  int indexOf(const DisplayObject* child) const;
  // Depth-first search by name (the topmost match).
  DisplayObject* find(const std::string& name) const;

  Bounds contentBounds() const override;
  void setRoot() { root_ = true; }
  bool isRoot() const { return root_; }
  // Frees the objects removed from this tree since the last call.
  void sweepRemoved();

 private:
  friend class DisplayObject;
  // Before the children, so it outlives them: a child's destructor may remove more.
  std::vector<std::unique_ptr<DisplayObject>> removed_;
  std::vector<std::unique_ptr<DisplayObject>> children_;
  bool root_ = false;
};

class Image : public DisplayObject {
 public:
  // `path` is relative to the resource folder, or absolute. The natural size is
  // read from the file through `images`; a missing file writes a console line
  // and draws a marked stand-in of `fallbackW` x `fallbackH`. The image holds
  // its picture in `images` while it lives, so `images` must outlive it.
  Image(Images& images, const std::string& path, float fallbackW = 64, float fallbackH = 64);
  ~Image() override;
  std::string path;
  int naturalWidth = 0, naturalHeight = 0;
  bool missing = false;
  Color tint;
  // Texture fill: how the picture sits inside its box (scale 1, offset 0: fills it).
  float fillScaleX = 1, fillScaleY = 1, fillX = 0, fillY = 0;

 private:
  Images* images_;
  std::string held_;  // the picture it shows, while it lives (a renderer keeps its texture)
};

class Rect : public DisplayObject {
 public:
  Rect(float w, float h);
  Color fill{1, 1, 1, 1};
  Color stroke{0, 0, 0, 1};
  float strokeWidth = 0;
  float cornerRadius = 0;
};

class Text : public DisplayObject {
 public:
  // `font` is a logical font name ("GrilledCheese BTN Toasted", "Arial", "system").
  // wrapWidth > 0 wraps inside a box that wide (boxHeight > 0 fixes its height).
  // It is measured with `fonts` (at each setText too), which must outlive it.
  Text(Fonts& fonts, const std::string& text, const std::string& font, float size, float wrapWidth = 0,
       float boxHeight = 0);
  const std::string& text() const { return text_; }
  void setText(const std::string& t);
  std::string font;
  float size;
  float wrapWidth, boxHeight;
  Color color{1, 1, 1, 1};
  enum class Align { Left, Center, Right } align = Align::Center;
  // Embossed: drawn with a light edge below and a dark one above.
  bool embossed = false;

 private:
  void measure();
  Fonts* fonts_;
  std::string text_;
};

}  // namespace eng
