#include "engine/render.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/native.h"

namespace eng {
namespace {
SDL_Color toSdl(const Color& c, float alpha) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a * alpha)};
}

void roundContour(float x0, float y0, float x1, float y1, float r, std::vector<SDL_FPoint>& pts) {
  r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
  if (r < 0) r = 0;
  const int seg = 8;
  const float cx[4] = {x1 - r, x0 + r, x0 + r, x1 - r};
  const float cy[4] = {y1 - r, y1 - r, y0 + r, y0 + r};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= seg; ++i) {
      float a = (k * 90.f + 90.f * i / seg) * 3.14159265f / 180.f;
      pts.push_back({cx[k] + r * std::cos(a), cy[k] + r * std::sin(a)});
    }
}
// Cuts the span a0..a1, textured t0..t1, to the part where 0 <= t <= 1;
// false when nothing of the picture is left in it.
bool cropToTexture(float& a0, float& a1, float& t0, float& t1) {
  const float lo = std::min(t0, t1), hi = std::max(t0, t1);
  if (hi <= 0 || lo >= 1 || t1 == t0) return hi > 0 && lo < 1;
  const auto at = [&](float t) { return a0 + (a1 - a0) * (t - t0) / (t1 - t0); };
  const float c0 = std::clamp(t0, 0.f, 1.f), c1 = std::clamp(t1, 0.f, 1.f);
  const float n0 = at(c0), n1 = at(c1);
  a0 = n0;
  a1 = n1;
  t0 = c0;
  t1 = c1;
  return true;
}
}  // namespace

Fit fitContent(float windowW, float windowH) {
  const float cw = Engine::contentWidth(), ch = Engine::contentHeight();
  Fit f;
  f.scale = std::max(0.f, std::min(windowW / cw, windowH / ch));
  f.w = cw * f.scale;
  f.h = ch * f.scale;
  f.x = (windowW - f.w) / 2;
  f.y = (windowH - f.h) / 2;
  return f;
}

bool toContent(const Fit& fit, float wx, float wy, float& cx, float& cy) {
  if (fit.scale <= 0) {
    cx = cy = 0;
    return false;
  }
  const float x = (wx - fit.x) / fit.scale, y = (wy - fit.y) / fit.scale;
  cx = std::clamp(x, 0.f, Engine::contentWidth());
  cy = std::clamp(y, 0.f, Engine::contentHeight());
  const float edge = 0.01f;  // the content's own edge, give or take rounding
  return std::fabs(x - cx) <= edge && std::fabs(y - cy) <= edge;
}

Renderer::~Renderer() {
  for (auto& [k, t] : imageTex_)
    if (t.tex) SDL_DestroyTexture(t.tex);
  for (auto& [k, t] : textTex_)
    if (t.tex) SDL_DestroyTexture(t.tex);
}

// The size to make a picture's texture: the largest it has been drawn at
// here, in pixels, and never more than its own.
std::pair<int, int> Renderer::sizeToMake(const std::string& path) {
  const ImageInfo* info = images_.get(path);
  const Wanted& want = wanted_[path];
  return {std::clamp(want.w, 1, std::max(1, info->width)), std::clamp(want.h, 1, std::max(1, info->height))};
}

void Renderer::keep(const std::string& path, SDL_Texture* t, int w, int h) {
  auto& e = imageTex_[path];
  if (e.tex) {
    SDL_DestroyTexture(e.tex);
    bytes_ -= size_t(e.w) * e.h * 4;
  }
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  e = {t, t ? w : 0, t ? h : 0, images_.get(path)->version, frame_};
  bytes_ += size_t(e.w) * e.h * 4;
}

// A frame's new pictures are decoded side by side on the decode pool while
// their textures are made here, empty (the driver clears a new one, a few
// milliseconds for a big picture), and filled as each is done.
void Renderer::makeTextures(std::vector<std::string> paths) {
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  // The largest first, which the workers take, the smallest last.
  auto area = [this](const std::string& p) {
    const ImageInfo* i = images_.get(p);
    return int64_t(i->width) * i->height;
  };
  std::stable_sort(paths.begin(), paths.end(), [&](auto& a, auto& b) { return area(a) > area(b); });
  std::vector<std::pair<int, int>> sizes;
  for (const std::string& p : paths) {
    sizes.push_back(sizeToMake(p));
    images_.decode(p, sizes.back().first, sizes.back().second, DecodePool::When::now);
  }
  std::vector<SDL_Texture*> made;
  for (size_t i = 0; i < paths.size(); ++i)
    made.push_back(images_.get(paths[i])->ok ? SDL_CreateTexture(r_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                                                sizes[i].first, sizes[i].second)
                                             : nullptr);
  // The last asked for first: the workers take them from the first on, so
  // these are the ones none has started, decoded here meanwhile.
  for (size_t i = paths.size(); i-- > 0;) fill(paths[i], sizes[i], made[i]);
}

// Puts a picture's pixels at that size into its texture, made beforehand
// (or made here), and keeps it; a picture that cannot be shown keeps none.
void Renderer::fill(const std::string& path, std::pair<int, int> size, SDL_Texture* t) {
  SDL_Surface* s = images_.take(path, size.first, size.second);
  if (s && (s->w != size.first || s->h != size.second)) {  // the file is not what it was
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
  }
  if (!t && s) t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
  if (t && (!s || SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0)) {
    SDL_DestroyTexture(t);  // drawn as broken
    t = nullptr;
  }
  keep(path, t, s ? s->w : 0, s ? s->h : 0);
  if (s) SDL_FreeSurface(s);
}

SDL_Texture* Renderer::imageTexture(const std::string& path) {
  auto it = imageTex_.find(path);
  if (it == imageTex_.end() || it->second.version != images_.get(path)->version) {
    fill(path, sizeToMake(path), nullptr);  // not listed before the frame: made now
    it = imageTex_.find(path);
  }
  it->second.lastUsed = frame_;
  return it->second.tex;
}

// Pictures drawn larger than their textures, decoded again on the pool:
// taken over at a frame's start once done (the window does not wait for them).
bool Renderer::takeGrown() {
  bool any = false;
  for (auto it = growing_.begin(); it != growing_.end();) {
    const auto [w, h] = it->second;
    auto tex = imageTex_.find(it->first);
    if (tex == imageTex_.end()) {
      it = growing_.erase(it);
      continue;
    }
    if (!images_.ready(it->first, w, h)) {
      ++it;
      continue;
    }
    fill(it->first, {w, h}, nullptr);
    any = true;
    it = growing_.erase(it);
  }
  return any;
}

// Textures not drawn this frame go, those drawn longest ago first, while
// those of pictures no object shows any more (a screen has left) hold more
// than keepLeft_, or all more than their budget.
void Renderer::letGo() {
  struct Idle {
    long used;
    bool held;
    size_t bytes;
    std::string path;
  };
  std::vector<Idle> idle;
  size_t unheld = 0;
  for (auto it = imageTex_.begin(); it != imageTex_.end();) {
    const bool held = images_.held(it->first);
    if (!held && !it->second.tex) {  // a broken picture nobody shows
      growing_.erase(it->first);
      it = imageTex_.erase(it);
      continue;
    }
    const size_t bytes = size_t(it->second.w) * it->second.h * 4;
    if (it->second.lastUsed != frame_) idle.push_back({it->second.lastUsed, held, bytes, it->first});
    if (!held) unheld += bytes;
    ++it;
  }
  if (bytes_ <= kTextureBudget && unheld <= keepLeft_) return;
  std::sort(idle.begin(), idle.end(), [](const Idle& a, const Idle& b) { return a.used < b.used; });
  for (const Idle& i : idle) {
    if (bytes_ <= kTextureBudget && unheld <= keepLeft_) break;
    if (i.held && bytes_ <= kTextureBudget) continue;  // only those nobody shows need go
    auto it = imageTex_.find(i.path);
    if (it->second.tex) SDL_DestroyTexture(it->second.tex);
    bytes_ -= i.bytes;
    if (!i.held) unheld -= i.bytes;
    growing_.erase(i.path);
    imageTex_.erase(it);
  }
}

bool Renderer::textureSize(const std::string& path, int& w, int& h) const {
  auto it = imageTex_.find(path);
  if (it == imageTex_.end() || !it->second.tex) return false;
  w = it->second.w;
  h = it->second.h;
  return true;
}

bool Renderer::offScreen(const Affine& m, float x0, float y0, float x1, float y1, float margin) const {
  float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
  const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  for (int i = 0; i < 4; ++i) {
    float px, py;
    m.apply(xs[i], ys[i], px, py);
    px *= sx_;
    py *= sy_;
    lo[0] = std::min(lo[0], px), hi[0] = std::max(hi[0], px);
    lo[1] = std::min(lo[1], py), hi[1] = std::max(hi[1], py);
  }
  float left = 0, top = 0, right = viewW_, bottom = viewH_;
  if (clipping_) {
    left = std::max(left, float(clip_.x)), top = std::max(top, float(clip_.y));
    right = std::min(right, float(clip_.x + clip_.w)), bottom = std::min(bottom, float(clip_.y + clip_.h));
  }
  // A pixel of slack: what only touches the edge is still drawn.
  const float mx = 1 + margin * (right - left), my = 1 + margin * (bottom - top);
  return hi[0] < left - mx || lo[0] > right + mx || hi[1] < top - my || lo[1] > bottom + my;
}

Renderer::TextTex* Renderer::textTexture(const std::string& font, int px, const std::string& text, int wrap,
                                         bool centered) {
  std::string key = font + "\x1f" + std::to_string(px) + "\x1f" + std::to_string(wrap) + "\x1f" +
                    (centered ? "c" : "l") + "\x1f" + text;
  auto it = textTex_.find(key);
  if (it != textTex_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* f = fonts_.get(font, px);
  if (!f || text.empty()) return nullptr;
  SDL_Surface* s = nullptr;
  if (wrap > 0) {
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
    TTF_SetFontWrappedAlign(f, centered ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
#endif
    s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
  } else {
    s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  }
  if (!s) return nullptr;
  TextTex tt;
  tt.tex = SDL_CreateTextureFromSurface(r_, s);
  tt.w = s->w;
  tt.h = s->h;
  tt.lastUsed = frame_;
  SDL_FreeSurface(s);
  if (tt.tex) SDL_SetTextureBlendMode(tt.tex, SDL_BLENDMODE_BLEND);
  return &(textTex_[key] = tt);
}

void Renderer::quad(SDL_Texture* tex, const Affine& m, float x0, float y0, float x1, float y1, SDL_Color c, float u0,
                    float v0, float u1, float v1) {
  SDL_Vertex v[4];
  float px, py;
  const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    m.apply(xs[i], ys[i], px, py);
    v[i].position = {px * sx_, py * sy_};
    v[i].color = c;
    v[i].tex_coord = {us[i], vs[i]};
  }
  if (tex && cutToView(tex, v)) return;
  const int n = tex ? softPieces(tex, v) : 1;
  if (n == 1) {
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, tex, v, 4, idx, 6);
    return;
  }
  std::vector<SDL_Vertex> g;
  std::vector<int> idx;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const float s = static_cast<float>(i) / n, t = static_cast<float>(j) / n;
      m.apply(x0 + (x1 - x0) * s, y0 + (y1 - y0) * t, px, py);
      g.push_back({{px * sx_, py * sy_}, c, {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}});
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = j * (n + 1) + i, b = a + 1, d = a + n + 1, e = d + 1;
      idx.insert(idx.end(), {a, b, e, a, e, d});
    }
  SDL_RenderGeometry(r_, tex, g.data(), static_cast<int>(g.size()), idx.data(), static_cast<int>(idx.size()));
}

namespace {
// A piece of one side of an upright picture: pixels a..b show texels t0..t1.
struct Span {
  float a, b, t0, t1;
};

// One side of an upright picture, pixels x0..x1 showing texels t0..t1, cut
// to the view 0..size where it reaches past it, in pieces of whole texels
// drawn where the whole would have drawn them: the texel the edge cuts, and
// the texels from there on. A side inside the view stays as it is.
int cutSpan(float x0, float x1, float t0, float t1, float size, Span out[3]) {
  if (x0 >= 0 && x1 <= size) {
    out[0] = {x0, x1, t0, t1};
    return 1;
  }
  const float v0 = std::max(x0, 0.f), v1 = std::min(x1, size);
  if (v1 <= v0) return 0;
  const float k = (x1 - x0) / (t1 - t0);  // pixels a texel
  auto texel = [&](float x) { return t0 + (x - x0) / k; };
  auto at = [&](float t) { return std::round(x0 + (t - t0) * k); };
  float a = x0, ta = t0, b = x1, tb = t1;  // the whole texels shown
  if (x0 < 0) ta = std::ceil(texel(0) - 1e-3f), a = at(ta);
  if (x1 > size) tb = std::floor(texel(size) + 1e-3f), b = at(tb);
  if (ta >= tb) {  // the view shows less than a texel of it
    const float t = std::floor(texel(v0));
    out[0] = {v0, v1, t, t + 1};
    return 1;
  }
  int n = 0;
  if (x0 < 0 && a > 0) out[n++] = {0, a, ta - 1, ta};
  out[n++] = {a, b, ta, tb};
  if (x1 > size && b < size) out[n++] = {b, size, tb, tb + 1};
  return n;
}
}  // namespace

// SDL's software renderer scales an upright picture that reaches past the
// edge of the surface into a picture of its own whole size first (a
// background three screens wide: 14 MB, twice a shot), then copies the part
// that shows. Such a picture is drawn cut to the view instead, in pieces of
// whole texels, so that each texel lands where it did; true when it was.
bool Renderer::cutToView(SDL_Texture* tex, const SDL_Vertex* v) {
  if (!software()) return false;
  const SDL_FPoint &a = v[0].position, &c = v[2].position;
  const SDL_FPoint &ta = v[0].tex_coord, &tc = v[2].tex_coord;
  const bool upright = v[1].position.y == a.y && v[1].position.x == c.x && v[3].position.x == a.x;
  if (!upright || a.x >= c.x || a.y >= c.y || ta.x >= tc.x || ta.y >= tc.y) return false;  // turned or flipped
  if (a.x >= 0 && a.y >= 0 && c.x <= viewW_ && c.y <= viewH_) return false;  // inside: drawn as it is
  int w = 0, h = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0) return false;
  Span xs[3], ys[3];
  const int nx = cutSpan(a.x, c.x, ta.x * w, tc.x * w, viewW_, xs), ny = cutSpan(a.y, c.y, ta.y * h, tc.y * h, viewH_, ys);
  std::vector<SDL_Vertex> g;
  std::vector<int> idx;
  // A hundredth of a texel in, as SDL takes the texels of a piece by
  // truncating (and refuses a coordinate past 1).
  auto u = [](float t, int size) { return std::clamp((t + 0.01f) / size, 0.f, 1.f); };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const int at = static_cast<int>(g.size());
      const Span &x = xs[i], &y = ys[j];
      g.push_back({{x.a, y.a}, v[0].color, {u(x.t0, w), u(y.t0, h)}});
      g.push_back({{x.b, y.a}, v[0].color, {u(x.t1, w), u(y.t0, h)}});
      g.push_back({{x.b, y.b}, v[0].color, {u(x.t1, w), u(y.t1, h)}});
      g.push_back({{x.a, y.b}, v[0].color, {u(x.t0, w), u(y.t1, h)}});
      idx.insert(idx.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
    }
  if (!g.empty())
    SDL_RenderGeometry(r_, tex, g.data(), static_cast<int>(g.size()), idx.data(), static_cast<int>(idx.size()));
  return true;
}

// SDL's software renderer works out a textured triangle's texture coordinates
// in 32 bits, the largest coordinate times the triangle's size: a big turned
// picture overflows it and reads far outside the picture (wrong pixels in a
// shot, or a crash). Such a quad goes in pieces small enough; an upright one
// is copied, not drawn as triangles, and never overflows.
int Renderer::softPieces(SDL_Texture* tex, const SDL_Vertex* v) {
  if (!software()) return 1;
  const SDL_FPoint &a = v[0].position, &b = v[1].position, &d = v[3].position;
  if ((a.x == d.x && a.y == b.y) || (a.y == d.y && a.x == b.x)) return 1;
  int w = 0, h = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0) return 1;
  // Its doubled area in half pixels, as SDL counts it.
  const double area = 4 * std::fabs(double(b.x - a.x) * (d.y - a.y) - double(d.x - a.x) * (b.y - a.y));
  const double worst = area * (std::max(w, h) + 1), safe = 1 << 30;
  return worst < safe ? 1 : static_cast<int>(std::ceil(std::sqrt(worst / safe)));
}

bool Renderer::software() {
  if (software_ < 0) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(r_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) ? 1 : 0;
  }
  return software_ == 1;
}

void Renderer::roundRect(const Affine& m, float x0, float y0, float x1, float y1, float radius, SDL_Color c) {
  if (radius <= 0) {
    quad(nullptr, m, x0, y0, x1, y1, c);
    return;
  }
  std::vector<SDL_FPoint> pts;
  roundContour(x0, y0, x1, y1, radius, pts);
  std::vector<SDL_Vertex> v;
  float px, py;
  for (auto& p : pts) {
    m.apply(p.x, p.y, px, py);
    v.push_back({{px * sx_, py * sy_}, c, {0, 0}});
  }
  // Bands across, from the top down: each point of the left side with its
  // mirror on the right (the contour goes round the corners bottom right,
  // bottom left, top left, top right, 4 x `per` points). Thin bands keep
  // each triangle's box small, which the software renderer pays for.
  const int n = static_cast<int>(pts.size()), per = n / 4;
  std::vector<int> left, right, idx;
  for (int i = 3 * per - 1; i >= 2 * per; --i) left.push_back(i);  // top left, top down
  for (int i = 2 * per - 1; i >= per; --i) left.push_back(i);      // bottom left
  for (int i = 3 * per; i < n; ++i) right.push_back(i);            // top right
  for (int i = 0; i < per; ++i) right.push_back(i);                // bottom right
  for (size_t k = 0; k + 1 < left.size(); ++k)
    idx.insert(idx.end(), {left[k], right[k], right[k + 1], left[k], right[k + 1], left[k + 1]});
  SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void Renderer::ring(const Affine& m, float x0, float y0, float x1, float y1, float radius, float w, SDL_Color c) {
  std::vector<SDL_FPoint> outer, inner;
  roundContour(x0 - w / 2, y0 - w / 2, x1 + w / 2, y1 + w / 2, radius + w / 2, outer);
  roundContour(x0 + w / 2, y0 + w / 2, x1 - w / 2, y1 - w / 2, std::max(0.f, radius - w / 2), inner);
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  float px, py;
  const int n = static_cast<int>(outer.size());
  for (int i = 0; i < n; ++i) {
    m.apply(outer[i].x, outer[i].y, px, py);
    v.push_back({{px * sx_, py * sy_}, c, {0, 0}});
    m.apply(inner[i].x, inner[i].y, px, py);
    v.push_back({{px * sx_, py * sy_}, c, {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    int a = 2 * i, b = 2 * i + 1, c2 = 2 * ((i + 1) % n), d = c2 + 1;
    idx.insert(idx.end(), {a, b, c2, b, d, c2});
  }
  SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void Renderer::drawImage(const Image& img, const Affine& m, float alpha) {
  const float x0 = -img.anchorX * img.width, y0 = -img.anchorY * img.height;
  const float x1 = x0 + img.width, y1 = y0 + img.height;
  // A picture wholly off the screen draws nothing: it is not even decoded
  // until it comes into view.
  if (newPictures_) {
    if (img.missing) return;
    const bool justNear = offScreen(m, x0, y0, x1, y1);
    if (justNear && (!nearPictures_ || offScreen(m, x0, y0, x1, y1, 1))) return;
    // Its size on the output, in pixels: how much of the picture shows
    // across and down its box, drawn larger by a fill scale above 1.
    const float across = img.width * std::hypot(m.a * sx_, m.b * sy_) * std::fabs(img.fillScaleX);
    const float down = img.height * std::hypot(m.c * sx_, m.d * sy_) * std::fabs(img.fillScaleY);
    const unsigned version = images_.get(img.path)->version;
    Wanted& want = wanted_[img.path];
    if (want.version != version) want = {0, 0, version};  // a new file: its own sizes
    want.w = std::max(want.w, static_cast<int>(std::ceil(std::min(across, 1e6f) - 0.01f)));
    want.h = std::max(want.h, static_cast<int>(std::ceil(std::min(down, 1e6f) - 0.01f)));
    auto t = imageTex_.find(img.path);
    if (t == imageTex_.end() || t->second.version != version) {
      (justNear ? nearPictures_ : newPictures_)->push_back(img.path);
    } else if (t->second.tex && !justNear) {
      const auto size = sizeToMake(img.path);
      if (size.first > t->second.w || size.second > t->second.h) {  // drawn larger than before
        if (software()) newPictures_->push_back(img.path);  // a shot is drawn right
        else growing_.emplace(img.path, size);  // the window draws the smaller one meanwhile
      }
    }
    return;
  }
  if (offScreen(m, x0, y0, x1, y1)) return;
  SDL_Texture* tex = img.missing ? nullptr : imageTexture(img.path);
  if (!tex) {
    // A stand-in that nobody could take for real art: magenta with a cross.
    quad(nullptr, m, x0, y0, x1, y1, toSdl({1, 0, 1, 1}, alpha));
    const float t = std::max(2.f, std::min(img.width, img.height) * 0.04f);
    SDL_Color dark = toSdl({0.1f, 0.1f, 0.1f, 1}, alpha);
    ring(m, x0, y0, x1, y1, 0, t, dark);
    Affine d1 = m * Affine{1, 0, 0, 1, (x0 + x1) / 2, (y0 + y1) / 2};
    float len = std::hypot(img.width, img.height), ang = std::atan2(img.height, img.width);
    for (float s : {ang, -ang}) {
      Affine rot{std::cos(s), std::sin(s), -std::sin(s), std::cos(s), 0, 0};
      quad(nullptr, d1 * rot, -len / 2, -t / 2, len / 2, t / 2, dark);
    }
    return;
  }
  // Texture fill: the picture's centre moves by the offset (a fraction of the
  // box) and it is scaled about the box centre.
  const float su = 1.f / (img.fillScaleX == 0 ? 1 : img.fillScaleX);
  const float sv = 1.f / (img.fillScaleY == 0 ? 1 : img.fillScaleY);
  float u0 = 0.5f - 0.5f * su - img.fillX * su, u1 = 0.5f + 0.5f * su - img.fillX * su;
  float v0 = 0.5f - 0.5f * sv - img.fillY * sv, v1 = 0.5f + 0.5f * sv - img.fillY * sv;
  // Where the moved picture leaves part of the box, that part stays empty:
  // the box is cut to the picture (the renderer draws nothing at all for
  // texture coordinates outside 0..1).
  float bx0 = x0, bx1 = x1, by0 = y0, by1 = y1;
  if (!cropToTexture(bx0, bx1, u0, u1) || !cropToTexture(by0, by1, v0, v1)) return;
  // What hides all beneath it is copied, not blended: the same pixels, less work.
  const bool cover = leaf_ == cover_;
  if (cover) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  quad(tex, m, bx0, by0, bx1, by1, toSdl(img.tint, alpha), u0, v0, u1, v1);
  if (cover) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

void Renderer::drawRect(const Rect& rect, const Affine& m, float alpha) {
  const float x0 = -rect.anchorX * rect.width, y0 = -rect.anchorY * rect.height;
  const float x1 = x0 + rect.width, y1 = y0 + rect.height;
  roundRect(m, x0, y0, x1, y1, rect.cornerRadius, toSdl(rect.fill, alpha));
  if (rect.strokeWidth > 0) ring(m, x0, y0, x1, y1, rect.cornerRadius, rect.strokeWidth, toSdl(rect.stroke, alpha));
}

void Renderer::drawText(const Text& t, const Affine& m, float alpha) {
  // Rasterise at the size the text has on the output, so it stays sharp.
  const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c)) * std::sqrt(sx_ * sy_);
  const int px = std::max(1, static_cast<int>(std::lround(t.size * scale)));
  const float k = t.size > 0 ? px / t.size : 1.f;
  const int wrap = t.wrapWidth > 0 ? static_cast<int>(std::lround(t.wrapWidth * k)) : 0;
  TextTex* tt = textTexture(t.font, px, t.text(), wrap, t.align == Text::Align::Center);
  if (!tt || !tt->tex) return;
  const float w = tt->w / k, h = tt->h / k;
  const float bx0 = -t.anchorX * t.width, by0 = -t.anchorY * t.height;
  float x0 = bx0;
  if (t.align == Text::Align::Center) x0 = bx0 + (t.width - w) / 2;
  if (t.align == Text::Align::Right) x0 = bx0 + t.width - w;
  const float y0 = t.wrapWidth > 0 ? by0 : by0 + (t.height - h) / 2;
  if (t.embossed) {
    Affine down = m * Affine{1, 0, 0, 1, 0, 1.5f};
    Affine up = m * Affine{1, 0, 0, 1, 0, -1.5f};
    quad(tt->tex, down, x0, y0, x0 + w, y0 + h, toSdl({1, 1, 1, 0.7f}, alpha));
    quad(tt->tex, up, x0, y0, x0 + w, y0 + h, toSdl({0, 0, 0, 0.5f}, alpha));
  }
  quad(tt->tex, m, x0, y0, x0 + w, y0 + h, toSdl(t.color, alpha));
}

void Renderer::drawField(const DisplayObject& o, const Affine& m, float alpha) {
  const auto& f = static_cast<const TextField&>(o);
  const float x0 = -f.anchorX * f.width, y0 = -f.anchorY * f.height;
  const float x1 = x0 + f.width, y1 = y0 + f.height;
  const bool focused = native_ && native_->keyboardFocus() == &f;
  roundRect(m, x0, y0, x1, y1, 8, toSdl({1, 1, 1, 1}, alpha));
  ring(m, x0, y0, x1, y1, 8, focused ? 3.f : 2.f,
       toSdl(focused ? Color{0.18f, 0.5f, 0.93f, 1} : Color{0.6f, 0.6f, 0.65f, 1}, alpha));
  const bool empty = f.text.empty();
  const std::string shown = empty ? f.placeholder : f.text;
  const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c)) * std::sqrt(sx_ * sy_);
  const int px = std::max(1, static_cast<int>(std::lround(f.fontSize * scale)));
  const float k = px / std::max(1.f, f.fontSize);
  float tw = 0;
  if (TextTex* tt = textTexture(f.font, px, shown, 0, false); tt && tt->tex) {
    tw = tt->w / k;
    const float h = tt->h / k;
    const float tx = x0 + 10, ty = (y0 + y1) / 2 - h / 2;
    quad(tt->tex, m, tx, ty, tx + tw, ty + h,
         toSdl(empty ? Color{0.6f, 0.6f, 0.62f, 1} : Color{0.08f, 0.08f, 0.1f, 1}, alpha));
  }
  if (focused && (frame_ / 15) % 2 == 0) {
    const float cx = x0 + 10 + (empty ? 0 : tw) + 2;
    quad(nullptr, m, cx, y0 + 8, cx + 2, y1 - 8, toSdl({0.18f, 0.5f, 0.93f, 1}, alpha));
  }
}

// The last picture in drawing order that hides the whole view (opaque, whole,
// upright, not clipped), counted as drawObject counts what it draws: all
// before it would be painted over. A screen sliding in behind a background
// wider than itself hides the one sliding out.
void Renderer::findCover(const DisplayObject& o, const Affine& parent, float parentAlpha, bool clipped) {
  if (!o.isVisible) return;
  const float alpha = parentAlpha * o.alpha;
  if (alpha <= 0.f) return;
  const Affine m = parent * o.localTransform();
  if (o.kind() == Kind::Group) {
    const auto& g = static_cast<const Group&>(o);
    for (int i = 0; i < g.numChildren(); ++i) findCover(*g.child(i), m, alpha, clipped || g.clip);
    return;
  }
  ++leaf_;
  if (o.kind() != Kind::Image || clipped || alpha < 1 || m.b != 0 || m.c != 0) return;
  const auto& img = static_cast<const Image&>(o);
  if (img.missing || img.tint.a < 1 || img.fillScaleX != 1 || img.fillScaleY != 1 || img.fillX != 0 || img.fillY != 0)
    return;
  const ImageInfo* info = images_.get(img.path);
  if (!info->ok || !info->opaque) return;
  float ax, ay, bx, by;
  const float x0 = -img.anchorX * img.width, y0 = -img.anchorY * img.height;
  m.apply(x0, y0, ax, ay);
  m.apply(x0 + img.width, y0 + img.height, bx, by);
  if (std::min(ax, bx) * sx_ <= 0 && std::max(ax, bx) * sx_ >= viewW_ && std::min(ay, by) * sy_ <= 0 &&
      std::max(ay, by) * sy_ >= viewH_)
    cover_ = leaf_;
}

void Renderer::drawObject(const DisplayObject& o, const Affine& parent, float parentAlpha) {
  if (!o.isVisible) return;
  const float alpha = parentAlpha * o.alpha;
  if (alpha <= 0.f) return;
  const Affine m = parent * o.localTransform();
  if (o.kind() != Kind::Group && ++leaf_ < cover_) return;  // painted over
  switch (o.kind()) {
    case Kind::Image: drawImage(static_cast<const Image&>(o), m, alpha); break;
    case Kind::Rect:
      if (!newPictures_) drawRect(static_cast<const Rect&>(o), m, alpha);
      break;
    case Kind::Text:
      if (!newPictures_) drawText(static_cast<const Text&>(o), m, alpha);
      break;
    case Kind::TextField:
      if (!newPictures_) drawField(o, m, alpha);
      break;
    case Kind::Group: {
      const auto& g = static_cast<const Group&>(o);
      SDL_Rect saved = clip_;
      bool wasClipping = clipping_;
      if (g.clip) {
        Bounds b = g.contentBounds();
        // Bounds far off the screen are held to what an int holds.
        auto px = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
        SDL_Rect box{px(std::floor(b.xMin * sx_)), px(std::floor(b.yMin * sy_)), px(std::ceil(b.width() * sx_)),
                     px(std::ceil(b.height() * sy_))};
        SDL_Rect out = box;
        if (clipping_ && !SDL_IntersectRect(&box, &clip_, &out)) out = {0, 0, 0, 0};
        clip_ = out;
        clipping_ = true;
        SDL_RenderSetClipRect(r_, &clip_);
        if (out.w == 0 || out.h == 0) {
          clip_ = saved;
          clipping_ = wasClipping;
          SDL_RenderSetClipRect(r_, clipping_ ? &clip_ : nullptr);
          return;
        }
      }
      for (int i = 0; i < g.numChildren(); ++i) drawObject(*g.child(i), m, alpha);
      if (g.clip) {
        clip_ = saved;
        clipping_ = wasClipping;
        SDL_RenderSetClipRect(r_, clipping_ ? &clip_ : nullptr);
      }
      break;
    }
  }
}

namespace {
// FNV-1a over what a frame shows.
uint64_t mix(uint64_t h, const void* p, size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}
template <class T>
uint64_t mix(uint64_t h, const T& v) {
  return mix(h, &v, sizeof v);
}
uint64_t mix(uint64_t h, const std::string& s) { return mix(mix(h, s.size()), s.data(), s.size()); }
uint64_t mix(uint64_t h, const Color& c) { return mix(mix(mix(mix(h, c.r), c.g), c.b), c.a); }
}  // namespace

uint64_t Renderer::look(const DisplayObject& o, uint64_t h) const {
  h = mix(h, o.kind());
  h = mix(h, o.isVisible);
  if (!o.isVisible) return h;
  for (float v : {o.x, o.y, o.xScale, o.yScale, o.rotation, o.alpha, o.anchorX, o.anchorY, o.width, o.height})
    h = mix(h, v);
  switch (o.kind()) {
    case Kind::Image: {
      const auto& i = static_cast<const Image&>(o);
      h = mix(mix(mix(h, i.path), i.missing), i.tint);
      for (float v : {i.fillScaleX, i.fillScaleY, i.fillX, i.fillY}) h = mix(h, v);
      break;
    }
    case Kind::Rect: {
      const auto& r = static_cast<const Rect&>(o);
      h = mix(mix(mix(mix(h, r.fill), r.stroke), r.strokeWidth), r.cornerRadius);
      break;
    }
    case Kind::Text: {
      const auto& t = static_cast<const Text&>(o);
      h = mix(mix(mix(mix(h, t.text()), t.font), t.size), t.wrapWidth);
      h = mix(mix(mix(mix(h, t.boxHeight), t.color), t.align), t.embossed);
      break;
    }
    case Kind::TextField: {
      const auto& f = static_cast<const TextField&>(o);
      h = mix(mix(mix(mix(h, f.text), f.placeholder), f.font), f.fontSize);
      const bool focused = native_ && native_->keyboardFocus() == &f;
      h = mix(h, focused);
      if (focused) h = mix(h, (frame_ / 15) % 2);  // the caret blinks
      break;
    }
    case Kind::Group: {
      const auto& g = static_cast<const Group&>(o);
      h = mix(mix(h, g.clip), g.numChildren());
      for (int i = 0; i < g.numChildren(); ++i) h = look(*g.child(i), h);
      break;
    }
  }
  return h;
}

bool Renderer::drawIfChanged(const Group& stage, const Fit& fit, const Native* native, Color bars) {
  ++frame_;
  native_ = native;
  if (takeGrown()) drawn_ = false;
  uint64_t h = mix(mix(mix(mix(mix(14695981039346656037ull, fit.x), fit.y), fit.w), fit.h), bars);
  h = look(stage, mix(h, images_.generation()));
  if (drawn_ && h == lastLook_) return false;
  // A frame showing pictures not yet decoded (a screen coming in) leaves the
  // last one on the window for a few drawings while the decode pool works,
  // rather than waiting for them inside one frame; then it waits.
  if (drawnFrames_ > 0 && held_ < kMostHeld && !newPicturesReady(stage, fit)) {
    ++held_;
    return false;
  }
  held_ = 0;
  lastLook_ = h;
  drawn_ = true;
  drawFrame(stage, fit, native, bars, nullptr, true);
  if (++drawnFrames_ > 1) warmUp();  // not on the first frame, which is waited for
  return true;
}

// A renderer without a GPU (and many a GPU's driver) makes the code for each
// new kind of draw the first time it meets it, several milliseconds each: a
// solid shape, a picture whose width or height is a power of two, text. A
// screen's first frame would pay for the kinds its screen is first to use, so
// each is drawn once ahead, one a frame, a pixel with nothing of it showing.
void Renderer::warmUp() {
  struct Kind {
    Uint32 format;  // pictures are ABGR, text ARGB
    int w, h;       // 0: a solid shape
  };
  static const Kind kinds[] = {{0, 0, 0},
                               {SDL_PIXELFORMAT_ABGR8888, 1, 1}, {SDL_PIXELFORMAT_ABGR8888, 2, 3},
                               {SDL_PIXELFORMAT_ABGR8888, 3, 2}, {SDL_PIXELFORMAT_ARGB8888, 1, 1},
                               {SDL_PIXELFORMAT_ARGB8888, 2, 3}, {SDL_PIXELFORMAT_ARGB8888, 3, 2}};
  if (warmed_ >= static_cast<int>(std::size(kinds))) return;
  if (software()) {
    warmed_ = static_cast<int>(std::size(kinds));  // SDL's own drawing makes no code
    return;
  }
  const Kind& k = kinds[warmed_++];
  SDL_Texture* t = nullptr;
  if (k.w > 0) {
    t = SDL_CreateTexture(r_, k.format, SDL_TEXTUREACCESS_STATIC, k.w, k.h);
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderSetClipRect(r_, nullptr);
  quad(t, Affine{}, 0, 0, 1 / sx_, 1 / sy_, SDL_Color{255, 255, 255, 0});
  if (t) {
    SDL_RenderFlush(r_);  // drawn before it goes
    SDL_DestroyTexture(t);
  }
}

void Renderer::draw(const Group& stage, const Fit& fit, const Native* native, Color bars, const SDL_Rect* only) {
  ++frame_;
  drawFrame(stage, fit, native, bars, only);
}

SDL_Rect Renderer::place(const Fit& fit) {
  // Whole pixels for the content's box; drawing inside it is relative to it,
  // and nothing of the content spills into the bars.
  SDL_Rect box{static_cast<int>(std::lround(fit.x)), static_cast<int>(std::lround(fit.y)),
               std::max(1, static_cast<int>(std::lround(fit.w))), std::max(1, static_cast<int>(std::lround(fit.h)))};
  sx_ = box.w / Engine::contentWidth();
  sy_ = box.h / Engine::contentHeight();
  viewW_ = float(box.w);
  viewH_ = float(box.h);
  return box;
}

// A walk of the frame that draws nothing: lists the pictures it shows that
// have no texture yet (or too small a one), and those within a screen of the
// view (`near`), with the size each is drawn at.
void Renderer::list(const Group& stage, std::vector<std::string>& fresh, std::vector<std::string>* near) {
  const SDL_Rect clipAtStart = clip_;
  const bool clippingAtStart = clipping_;
  leaf_ = cover_ = 0;
  findCover(stage, Affine{}, 1.f, false);
  newPictures_ = &fresh;
  nearPictures_ = near;
  leaf_ = 0;
  drawObject(stage, Affine{}, 1.f);
  newPictures_ = nearPictures_ = nullptr;
  clip_ = clipAtStart;
  clipping_ = clippingAtStart;
  SDL_RenderSetClipRect(r_, clipping_ ? &clip_ : nullptr);
}

void Renderer::decodeAhead(const Group& root, const Fit& fit) {
  place(fit);
  clipping_ = false;
  std::vector<std::string> fresh, near;
  list(root, fresh, &near);
  fresh.insert(fresh.end(), near.begin(), near.end());
  for (const std::string& p : fresh) {
    const auto [w, h] = sizeToMake(p);
    images_.decode(p, w, h, DecodePool::When::ahead);
  }
}

bool Renderer::newPicturesReady(const Group& stage, const Fit& fit) {
  place(fit);
  clipping_ = false;
  std::vector<std::string> fresh;
  list(stage, fresh, nullptr);
  bool ready = true;
  for (const std::string& p : fresh) {
    const auto [w, h] = sizeToMake(p);
    ready = images_.ready(p, w, h) && ready;  // each asked for now, whatever the others
  }
  return ready;
}

void Renderer::drawFrame(const Group& stage, const Fit& fit, const Native* native, Color bars, const SDL_Rect* only,
                         bool ahead) {
  const SDL_Rect box = place(fit);
  native_ = native;
  clipping_ = false;
  SDL_RenderSetViewport(r_, nullptr);
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  const SDL_Color b = toSdl(bars, 1);
  SDL_SetRenderDrawColor(r_, b.r, b.g, b.b, 255);
  SDL_RenderClear(r_);
  SDL_RenderSetViewport(r_, &box);
  if (only) {
    clipping_ = true;
    clip_ = *only;
    SDL_RenderSetClipRect(r_, &clip_);
  }
  images_.sweep();
  std::vector<std::string> fresh, near;
  list(stage, fresh, ahead ? &near : nullptr);
  // A frame with new pictures to make has work enough: what is near starts
  // on the next one.
  if (fresh.empty())
    for (const std::string& p : near) {
      const auto [w, h] = sizeToMake(p);
      images_.decode(p, w, h, DecodePool::When::ahead);
    }
  for (const auto& [p, size] : growing_) images_.decode(p, size.first, size.second, DecodePool::When::now);
  if (!fresh.empty()) makeTextures(fresh);
  leaf_ = 0;
  drawObject(stage, Affine{}, 1.f);
  letGo();
  // Text not drawn for two seconds is let go.
  for (auto it = textTex_.begin(); it != textTex_.end();)
    if (frame_ - it->second.lastUsed > 60) {
      if (it->second.tex) SDL_DestroyTexture(it->second.tex);
      it = textTex_.erase(it);
    } else {
      ++it;
    }
}

}  // namespace eng
