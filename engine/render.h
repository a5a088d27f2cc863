// Draws the display tree with an SDL renderer: every picture as two textured
// triangles under its full affine transform, so rotation inside scaled and
// rotated groups is exact; clipping containers clip to their on-screen box.
// The window uses the accelerated renderer; shots use the software one on a
// surface, with the same code.
#pragma once
#include <SDL.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/images.h"

namespace eng {

class Native;

// Where the content sits in a window: scaled uniformly to fit, centred, with
// bars in the spare space. `x`, `y`, `w`, `h` in the window's own units
// (points for the mouse and fingers, pixels for drawing).
struct Fit {
  float scale = 1, x = 0, y = 0, w = 0, h = 0;
};
Fit fitContent(float windowW, float windowH);
// A window point in content units; false when it lies in the bars (the point
// is then clamped to the content's nearest edge).
bool toContent(const Fit& fit, float wx, float wy, float& cx, float& cy);

class Renderer {
 public:
  // `keepLeft`: how many bytes of textures of pictures no object shows any
  // more (a screen that has left) are kept should they come back, those
  // drawn longest ago going first.
  Renderer(SDL_Renderer* r, Images& images, Fonts& fonts, size_t keepLeft = kKeepLeft)
      : r_(r), images_(images), fonts_(fonts), keepLeft_(keepLeft) {}
  ~Renderer();
  // Draws the content where `fit` puts it; the bars get `bars`. With `only`,
  // draws just inside that box of the content's pixels (a band of a picture
  // made in steps).
  void draw(const Group& stage, const Fit& fit, const Native* native, Color bars = {0, 0, 0, 1},
            const SDL_Rect* only = nullptr);
  // The window's frame: drawn only when it would look different from the
  // last one drawn (or after invalidate()); true when it drew.
  bool drawIfChanged(const Group& stage, const Fit& fit, const Native* native, Color bars = {0, 0, 0, 1});
  void invalidate() { drawn_ = false; }
  // Starts decoding ahead, at the sizes they will be drawn, the pictures
  // that drawing `root` where `fit` puts it would show.
  void decodeAhead(const Group& root, const Fit& fit);
  // A picture's texture size in pixels; false when it has none.
  bool textureSize(const std::string& path, int& w, int& h) const;
  // What the pictures' textures hold.
  size_t textureBytes() const { return bytes_; }
  // Textures are made no larger than their pictures are drawn here; those
  // beyond this many bytes in all, drawn longest ago, are let go. The
  // window keeps a screen or two that have left (the main menu while a play
  // mode is open).
  static constexpr size_t kTextureBudget = size_t(64) << 20, kKeepLeft = size_t(12) << 20;

 private:
  struct ImageTex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    unsigned version = 0;  // of the picture it was made from
    long lastUsed = 0;
  };
  struct TextTex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    long lastUsed = 0;
  };
  void drawFrame(const Group& stage, const Fit& fit, const Native* native, Color bars, const SDL_Rect* only = nullptr,
                 bool ahead = false);
  void drawObject(const DisplayObject& o, const Affine& parent, float parentAlpha);
  void findCover(const DisplayObject& o, const Affine& parent, float parentAlpha, bool clipped);
  uint64_t look(const DisplayObject& o, uint64_t h) const;
  void drawImage(const Image& img, const Affine& m, float alpha);
  void drawRect(const Rect& rect, const Affine& m, float alpha);
  void drawText(const Text& t, const Affine& m, float alpha);
  void drawField(const DisplayObject& f, const Affine& m, float alpha);
  void quad(SDL_Texture* tex, const Affine& m, float x0, float y0, float x1, float y1, SDL_Color c, float u0 = 0,
            float v0 = 0, float u1 = 1, float v1 = 1);
  int softPieces(SDL_Texture* tex, const SDL_Vertex* corners);
  bool cutToView(SDL_Texture* tex, const SDL_Vertex* corners);
  bool software();
  void roundRect(const Affine& m, float x0, float y0, float x1, float y1, float radius, SDL_Color c);
  void ring(const Affine& m, float x0, float y0, float x1, float y1, float radius, float width, SDL_Color c);
  TextTex* textTexture(const std::string& font, int px, const std::string& text, int wrap, bool centered);
  SDL_Rect place(const Fit& fit);
  void list(const Group& stage, std::vector<std::string>& fresh, std::vector<std::string>* near);
  std::pair<int, int> sizeToMake(const std::string& path);
  SDL_Texture* imageTexture(const std::string& path);
  void makeTextures(std::vector<std::string> paths);
  void fill(const std::string& path, std::pair<int, int> size, SDL_Texture* t);
  void keep(const std::string& path, SDL_Texture* t, int w, int h);
  bool takeGrown();
  void letGo();
  void warmUp();
  // True when the box, turned by m, falls wholly outside what is drawn to,
  // grown by `margin` times its size on every side.
  bool offScreen(const Affine& m, float x0, float y0, float x1, float y1, float margin = 0) const;

  SDL_Renderer* r_;
  Images& images_;
  Fonts& fonts_;
  const Native* native_ = nullptr;
  std::map<std::string, ImageTex> imageTex_;
  size_t bytes_ = 0, keepLeft_;
  // The largest size each picture has been drawn at here, in pixels.
  struct Wanted {
    int w = 0, h = 0;
    unsigned version = 0;  // of the picture then
  };
  std::map<std::string, Wanted> wanted_;
  // Pictures drawn larger than their textures, being decoded again.
  std::map<std::string, std::pair<int, int>> growing_;
  // While set, a walk of the frame only lists the pictures it would show
  // that have no texture yet (to decode them together), drawing nothing.
  std::vector<std::string>* newPictures_ = nullptr;
  // The window's frames also list the pictures within a screen of the view,
  // to be decoded ahead on worker threads before they come into it.
  std::vector<std::string>* nearPictures_ = nullptr;
  float viewW_ = 0, viewH_ = 0;
  std::map<std::string, TextTex> textTex_;
  long frame_ = 0;
  uint64_t lastLook_ = 0;
  bool drawn_ = false;
  int drawnFrames_ = 0, warmed_ = 0;
  // Drawings held back while a frame's new pictures decode (see drawIfChanged).
  int held_ = 0;
  static constexpr int kMostHeld = 3;
  bool newPicturesReady(const Group& stage, const Fit& fit);
  int software_ = -1;  // not yet asked
  int leaf_ = 0, cover_ = 0;  // what a pass has come to, and what hides all before it
  float sx_ = 1, sy_ = 1;
  SDL_Rect clip_{};
  bool clipping_ = false;
};

}  // namespace eng
