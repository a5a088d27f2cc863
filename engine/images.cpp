#include "engine/images.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <new>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/png.h"

namespace eng {

struct Images::Decoded {
  SDL_Surface* surface = nullptr;  // written by the job, read once it has run
  bool noMemory = false;
};

namespace {
constexpr int kMostWorkers = 3;  // more would only hold more pictures' pixels at once
// Pictures decoded ahead that nobody shows are kept up to this many bytes.
constexpr size_t kUnheldBytes = size_t(16) << 20;
}  // namespace

Images::Images(std::string resourceDir, DecodePool& pool) : dir_(std::move(resourceDir)), pool_(pool) {
  pool_.setThreads(std::min(usableCores(), kMostWorkers));
}

void Images::leaveACoreToTheFrame() { pool_.setThreads(std::clamp(usableCores() - 1, 1, kMostWorkers)); }

Images::~Images() {
  for (auto& [k, p] : pending_) discard(p);
}

// Drops a decoding, waiting for it if a worker already runs it.
void Images::discard(Pending& p) {
  if (!pool_.drop(p.job)) pool_.wait(p.job);
  if (p.out->surface) SDL_FreeSurface(p.out->surface);
  p.out->surface = nullptr;
}

void Images::drop(const std::string& path) {
  auto it = holders_.find(path);
  if (it != holders_.end() && --it->second <= 0) holders_.erase(it);
}

std::string Images::resolve(const std::string& path) const {
  if (!path.empty() && path[0] == '/') return path;
  return dir_ + "/" + path;
}

namespace {

constexpr int kScreenW = 768, kScreenH = 1136;

// The size a PNG's header gives, read before anything is decoded; false when
// the file is missing or not a PNG.
bool pngSize(const std::string& file, int& w, int& h, bool* rgb = nullptr) {
  unsigned char bytes[kPngHeaderBytes];
  std::ifstream in(file, std::ios::binary);
  PngHeader head;
  if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes) || !readPngHeader(bytes, sizeof bytes, head)) return false;
  w = head.width > 0x7fffffff ? 0x7fffffff : int(head.width);
  h = head.height > 0x7fffffff ? 0x7fffffff : int(head.height);
  if (rgb) *rgb = head.depth == 8 && head.colour == 2;  // 8 bits a channel, no alpha
  return true;
}

// The size a WebP's header gives, whether it may let what lies beneath show,
// and whether the file holds all the bytes the header says (the browser's
// pack keeps the pictures as lossless WebP, under their own names); false
// when the file is not a WebP.
bool webpSize(const std::string& file, int& w, int& h, bool& opaque, bool& whole) {
  unsigned char head[30];
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? std::streamoff(in.tellg()) : 0;
  if (!in.seekg(0) || !in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WEBP", 4) != 0) return false;
  auto le = [&](int at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | head[at + i];
    return v;
  };
  whole = std::streamoff(le(4, 4)) + 8 <= size;
  if (std::memcmp(head + 12, "VP8L", 4) == 0 && head[20] == 0x2f) {  // lossless
    const uint32_t bits = le(21, 4);
    w = int(bits & 0x3fff) + 1;
    h = int(bits >> 14 & 0x3fff) + 1;
    opaque = !(bits >> 28 & 1);  // the encoder's word that no pixel is see-through
  } else if (std::memcmp(head + 12, "VP8X", 4) == 0) {  // extended: alpha, animation...
    w = int(le(24, 3)) + 1;
    h = int(le(27, 3)) + 1;
    opaque = !(head[20] & 0x10);
  } else if (std::memcmp(head + 12, "VP8 ", 4) == 0 && head[23] == 0x9d && head[24] == 0x01 && head[25] == 0x2a) {
    w = int(le(26, 2) & 0x3fff);
    h = int(le(28, 2) & 0x3fff);
    opaque = true;
  } else {
    return false;
  }
  return true;
}

// The size of a picture no larger than the screen, its proportions kept.
void fitScreen(int& w, int& h) {
  const double k = std::min(double(kScreenW) / w, double(kScreenH) / h);
  if (k >= 1) return;
  w = std::max(1, int(w * k));
  h = std::max(1, int(h * k));
}

// A copy of an ABGR8888 surface averaged down to w x h (the same one when
// that is its size); std::bad_alloc when there is no memory for it.
SDL_Surface* shrunk(SDL_Surface* s, int w, int h) {
  if (w >= s->w && h >= s->h) return s;
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, std::min(w, s->w), std::min(h, s->h), 32, SDL_PIXELFORMAT_ABGR8888);
  if (!small) throw std::bad_alloc();
  try {
    Shrinker shrink(s->w, s->h, static_cast<unsigned char*>(small->pixels), small->w, small->h, size_t(small->pitch));
    for (int y = 0; y < s->h; ++y) shrink.add(static_cast<const unsigned char*>(s->pixels) + size_t(y) * s->pitch);
  } catch (...) {
    SDL_FreeSurface(small);
    throw;
  }
  return small;
}

// The PNG reader of SDL_image does not look at how much a read returned: at
// the end of a cut-off file it reads the last bytes again and again, for
// ever. So a file is decoded only when its chunks are whole, and from memory
// with zeros past the end (a chunk of type 0 is an error) all the same.
struct Memory {
  std::string bytes;
  size_t at = 0;
};

size_t readPadded(SDL_RWops* rw, void* to, size_t size, size_t count) {
  auto* m = static_cast<Memory*>(rw->hidden.unknown.data1);
  const size_t want = size * count, have = std::min(want, m->bytes.size() - m->at);
  std::memcpy(to, m->bytes.data() + m->at, have);
  std::memset(static_cast<char*>(to) + have, 0, want - have);
  m->at += have;
  return size ? have / size : 0;
}

Sint64 seekMemory(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* m = static_cast<Memory*>(rw->hidden.unknown.data1);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(m->at) : Sint64(m->bytes.size());
  const Sint64 to = base + offset;
  if (to < 0) return -1;
  m->at = std::min(size_t(to), m->bytes.size());
  return Sint64(m->at);
}

// The file's chunks lie whole inside it, up to IEND, read from their
// headers alone (a seek from one to the next): a cut-off or misshapen file is
// found without reading the picture itself.
bool chunksWholeIn(const std::string& file, bool& transparentColour) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  auto head = [&](uint64_t at, unsigned char* h) {
    return bool(in.seekg(std::streamoff(at)) && in.read(reinterpret_cast<char*>(h), 8));
  };
  return walkPngChunks(uint64_t(size), head, [&](std::string_view type, uint64_t, uint64_t) {
    transparentColour |= type == "tRNS";
    return true;
  });
}

// Every chunk lies whole inside the file, up to IEND. A chunk claiming more
// than is there would have the reader go on reading past the end.
bool chunksWhole(const std::string& b) {
  return walkPngChunks(b, [](std::string_view, uint64_t, uint64_t) { return true; });
}

// A picture that is not one of the art's own PNGs (a WebP from the browser's
// pack, any other PNG), read by SDL_image.
SDL_Surface* decodeOther(std::string bytes) {
  const bool webp = bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WEBP") == 0;
  if (!webp && !chunksWhole(bytes)) return nullptr;
  Memory m{std::move(bytes)};
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &m;
  rw->size = [](SDL_RWops* r) { return Sint64(static_cast<Memory*>(r->hidden.unknown.data1)->bytes.size()); };
  rw->seek = seekMemory;
  rw->read = readPadded;
  rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
  rw->close = [](SDL_RWops* r) {
    SDL_FreeRW(r);
    return 0;
  };
  SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, webp ? "WEBP" : "PNG");
  if (s && s->format->format != SDL_PIXELFORMAT_ABGR8888) {
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    s = conv;
  }
  return s;
}

// The whole reading of a picture at w x h (no larger than its own size),
// safe on any thread (libpng and SDL's surfaces share nothing); null when it
// cannot be shown. The art's own pictures are shrunk as their rows come, so
// a big one never needs room for all its pixels.
SDL_Surface* decodeFile(const std::string& file, int w, int h) {
  int fw = 0, fh = 0;
  bool opaque = false, whole = false;
  if ((!pngSize(file, fw, fh) && !webpSize(file, fw, fh, opaque, whole)) || fw > kMaxPictureSide ||
      fh > kMaxPictureSide)
    return nullptr;
  std::string bytes;
  if (!readFile(file, bytes)) return nullptr;
  int pw = 0, ph = 0;
  if (!plainPng(bytes, pw, ph)) {
    SDL_Surface* s = decodeOther(std::move(bytes));
    if (!s) return nullptr;
    SDL_Surface* small = nullptr;
    try {
      small = shrunk(s, w, h);
    } catch (...) {
      SDL_FreeSurface(s);
      throw;
    }
    if (small != s) SDL_FreeSurface(s);
    return small;
  }
  std::string copy = smallerCopy(bytes);  // enough for a thumbnail, and far quicker
  if (int cw = 0, ch = 0; !copy.empty() && plainPng(copy, cw, ch) && w <= cw && h <= ch && cw <= pw && ch <= ph) {
    bytes = std::move(copy);
    pw = cw;
    ph = ch;
  }
  w = std::clamp(w, 1, pw);
  h = std::clamp(h, 1, ph);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!s) throw std::bad_alloc();
  bool ok = false;
  try {
    if (w == pw && h == ph) {
      int y = 0;
      ok = decodePlainPngRows(bytes, [&](const unsigned char* row) {
        std::memcpy(static_cast<unsigned char*>(s->pixels) + size_t(y++) * s->pitch, row, size_t(w) * 4);
      });
    } else {
      Shrinker shrink(pw, ph, static_cast<unsigned char*>(s->pixels), w, h, size_t(s->pitch));
      ok = decodePlainPngRows(bytes, [&](const unsigned char* row) { shrink.add(row); });
    }
  } catch (...) {
    SDL_FreeSurface(s);
    throw;
  }
  if (ok) return s;
  SDL_FreeSurface(s);
  return nullptr;
}

// The same, where running out of memory is told apart from a broken file.
SDL_Surface* decodeFile(const std::string& file, int w, int h, bool& noMemory) {
  try {
    return decodeFile(file, w, h);
  } catch (const std::bad_alloc&) {
    noMemory = true;
    return nullptr;
  }
}

}  // namespace

void Images::decode(const std::string& path, int w, int h, DecodePool::When when) {
  const ImageInfo* info = get(path);
  if (!info->ok) return;
  w = std::clamp(w, 1, info->width);
  h = std::clamp(h, 1, info->height);
  if (auto p = pending_.find(path); p != pending_.end()) {
    if (p->second.w == w && p->second.h == h) {
      if (when == DecodePool::When::now) pool_.hurry(p->second.job);
      return;
    }
    // Another size: one no worker has started, or done, makes way; one a
    // worker is at is left to finish (take() makes do with it).
    if (!pool_.drop(p->second.job) && !pool_.finished(p->second.job)) return;
    discard(p->second);
    pending_.erase(p);
  }
  Pending p;
  p.out = std::make_shared<Decoded>();
  p.w = w;
  p.h = h;
  p.order = ++order_;
  p.job = pool_.run([file = resolve(path), w, h, out = p.out] { out->surface = decodeFile(file, w, h, out->noMemory); },
                    when);
  pending_.emplace(path, std::move(p));
}

void Images::broken(const std::string& path, bool noMemory) {
  auto it = cache_.find(path);
  if (it == cache_.end() || !it->second.ok) return;
  log::console(noMemory ? "no memory left to show the picture " + path : "broken picture: " + path);
  it->second.ok = false;
}

SDL_Surface* Images::take(const std::string& path, int w, int h) {
  const ImageInfo* info = get(path);
  if (!info->ok) return nullptr;
  w = std::clamp(w, 1, info->width);
  h = std::clamp(h, 1, info->height);
  SDL_Surface* s = nullptr;
  bool decoded = false, noMemory = false;
  if (auto p = pending_.find(path); p != pending_.end()) {
    Pending was = std::move(p->second);
    pending_.erase(p);
    if (was.w == w && was.h == h) {
      pool_.wait(was.job);  // here, if no worker had started it
      s = was.out->surface;
      noMemory = was.out->noMemory;
      decoded = true;
    } else if (!pool_.drop(was.job)) {
      pool_.wait(was.job);  // a worker was at it: as good as another decoding, when larger
      if (was.out->surface && was.w >= w && was.h >= h) {
        try {
          s = shrunk(was.out->surface, w, h);
        } catch (const std::bad_alloc&) {
          s = nullptr;
        }
        decoded = s != nullptr;
      }
      if (was.out->surface && was.out->surface != s) SDL_FreeSurface(was.out->surface);
    }
  }
  if (!decoded) s = decodeFile(resolve(path), w, h, noMemory);
  if (!s) broken(path, noMemory);
  return s;
}

bool Images::ready(const std::string& path, int w, int h) {
  const ImageInfo* info = get(path);
  if (!info->ok) return true;  // take() says so at once
  w = std::clamp(w, 1, info->width);
  h = std::clamp(h, 1, info->height);
  decode(path, w, h, DecodePool::When::now);  // unless on its way
  auto p = pending_.find(path);
  return p != pending_.end() && p->second.w == w && p->second.h == h && pool_.finished(p->second.job);
}

void Images::sweep() {
  std::vector<std::pair<long, std::string>> unheld;
  for (auto& [path, p] : pending_)
    if (!held(path)) unheld.emplace_back(p.order, path);
  std::sort(unheld.rbegin(), unheld.rend());  // the newest first
  size_t bytes = 0;
  for (const auto& [order, path] : unheld) {
    Pending& p = pending_[path];
    bytes += size_t(p.w) * p.h * 4;
    if (bytes <= kUnheldBytes) continue;
    if (!pool_.drop(p.job) && !pool_.finished(p.job)) continue;  // a worker is at it: next time
    if (p.out->surface) SDL_FreeSurface(p.out->surface);
    pending_.erase(path);
  }
}

const ImageInfo* Images::get(const std::string& path) {
  auto it = cache_.find(path);
  if (it != cache_.end()) return &it->second;
  ImageInfo info;
  const std::string file = resolve(path);
  int w = 0, h = 0;
  bool rgb = false, webp = false, webpOpaque = false, webpWhole = false;
  if (!pngSize(file, w, h, &rgb) && !(webp = webpSize(file, w, h, webpOpaque, webpWhole))) {
    log::console((std::ifstream(file) ? "not a PNG picture: " : "missing image: ") + path);
    return &cache_.emplace(path, info).first->second;
  }
  if (w > kMaxPictureSide || h > kMaxPictureSide) {
    log::console("picture too large: " + path + " (" + std::to_string(w) + " x " + std::to_string(h) +
                 "; at most " + std::to_string(kMaxPictureSide) + " on a side): not shown");
    return &cache_.emplace(path, info).first->second;
  }
  bool transparentColour = false;
  if (w > 0 && h > 0 && (webp ? webpWhole : chunksWholeIn(file, transparentColour))) {  // a picture of no pixels is no picture
    if (path[0] == '/') fitScreen(w, h);
    info.width = w;
    info.height = h;
    info.ok = true;
    info.opaque = webp ? webpOpaque : rgb && !transparentColour;  // no pixel lets what lies beneath show
    info.version = ++versions_;
  } else {
    log::console("broken picture: " + path);
  }
  return &cache_.emplace(path, info).first->second;
}

void Images::forget(const std::string& path) {
  if (auto p = pending_.find(path); p != pending_.end()) {  // the file may have changed since
    discard(p->second);
    pending_.erase(p);
  }
  auto it = cache_.find(path);
  if (it == cache_.end()) return;
  cache_.erase(it);
  ++generation_;
}

}  // namespace eng
