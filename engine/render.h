// Draws the display tree with an SDL renderer: every picture as two textured
// triangles under its full affine transform, so rotation inside scaled and
// rotated groups is exact; clipping containers clip to their on-screen box.
// The window uses the accelerated renderer; shots use the software one on a
// surface, with the same code.
#pragma once
#include <SDL.h>

#include <map>
#include <string>

#include "engine/display.h"
#include "engine/fonts.h"
#include "engine/images.h"

namespace eng {

class Native;

class Renderer {
 public:
  Renderer(SDL_Renderer* r, Images& images, Fonts& fonts) : r_(r), images_(images), fonts_(fonts) {}
  ~Renderer();
  // Content units to output pixels: x * sx, y * sy.
  void draw(const Group& stage, float sx, float sy, const Native* native);
  // The window's frame: draws only when the frame would look different from
  // the last one drawn (or after invalidate()); true when it drew.
  bool drawIfChanged(const Group& stage, float sx, float sy, const Native* native);
  void invalidate() { drawn_ = false; }

 private:
  struct TextTex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    long lastUsed = 0;
  };
  void drawFrame(const Group& stage, float sx, float sy, const Native* native);
  void drawObject(const DisplayObject& o, const Affine& parent, float parentAlpha);
  uint64_t look(const DisplayObject& o, uint64_t h) const;
  void drawImage(const Image& img, const Affine& m, float alpha);
  void drawRect(const Rect& rect, const Affine& m, float alpha);
  void drawText(const Text& t, const Affine& m, float alpha);
  void drawField(const DisplayObject& f, const Affine& m, float alpha);
  void quad(SDL_Texture* tex, const Affine& m, float x0, float y0, float x1, float y1, SDL_Color c, float u0 = 0,
            float v0 = 0, float u1 = 1, float v1 = 1);
  void roundRect(const Affine& m, float x0, float y0, float x1, float y1, float radius, SDL_Color c);
  void ring(const Affine& m, float x0, float y0, float x1, float y1, float radius, float width, SDL_Color c);
  TextTex* textTexture(const std::string& font, int px, const std::string& text, int wrap, bool centered);
  SDL_Texture* imageTexture(const std::string& path);

  SDL_Renderer* r_;
  Images& images_;
  Fonts& fonts_;
  const Native* native_ = nullptr;
  std::map<std::string, SDL_Texture*> imageTex_;
  int imagesGeneration_ = -1;
  std::map<std::string, TextTex> textTex_;
  long frame_ = 0;
  uint64_t lastLook_ = 0;
  bool drawn_ = false;
  float sx_ = 1, sy_ = 1;
  SDL_Rect clip_{};
  bool clipping_ = false;
};

}  // namespace eng
