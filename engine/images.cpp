#include "engine/images.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <future>
#include <mutex>

#ifndef __EMSCRIPTEN__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/files.h"
#include "engine/log.h"
#include "engine/png.h"

namespace eng {

// The workers' turns. Pictures wanted now are decoded side by side, as many
// at a time as there are cores (or one fewer, left to the window's frame);
// one ahead of need goes alone, when none wanted now is being decoded.
struct Images::Turns {
  std::mutex m;
  std::condition_variable cv;
  int running = 0, slots = 1;
  bool ahead = false, closing = false;
};

Images::Images(std::string resourceDir) : dir_(std::move(resourceDir)), turns_(std::make_shared<Turns>()) {
  turns_->slots = usableCores();
}

void Images::leaveACoreToTheFrame() {
  std::lock_guard<std::mutex> l(turns_->m);
  turns_->slots = std::max(1, usableCores() - 1);
}

Images::~Images() {
  {
    std::lock_guard<std::mutex> l(turns_->m);
    turns_->closing = true;  // those still waiting for their turn give up
  }
  turns_->cv.notify_all();
  for (auto& [k, p] : pending_)
    if (SDL_Surface* s = p.pixels.get()) SDL_FreeSurface(s);
  for (auto& [k, v] : cache_)
    if (v.surface) SDL_FreeSurface(v.surface);
}

void Images::release(const std::string& path) {
  auto it = cache_.find(path);
  if (it == cache_.end() || !it->second.surface) return;
  SDL_FreeSurface(it->second.surface);
  it->second.surface = nullptr;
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
  unsigned char head[26];
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  auto be32 = [&](int at) {
    return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) | head[at + 3];
  };
  const uint32_t uw = be32(16), uh = be32(20);
  w = uw > 0x7fffffff ? 0x7fffffff : int(uw);
  h = uh > 0x7fffffff ? 0x7fffffff : int(uh);
  if (rgb) *rgb = head[24] == 8 && head[25] == 2;  // 8 bits a channel, no alpha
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

// A copy no larger than the screen, the picture's proportions kept.
SDL_Surface* shrunkToScreen(SDL_Surface* s) {
  int w = s->w, h = s->h;
  fitScreen(w, h);
  if (w == s->w && h == s->h) return s;
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!small) return s;
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  SDL_Rect to{0, 0, w, h};
  if (SDL_BlitScaled(s, nullptr, small, &to) != 0) {
    SDL_FreeSurface(small);
    return s;
  }
  SDL_FreeSurface(s);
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
  for (std::streamoff at = 8; at + 12 <= size;) {
    unsigned char head[8];
    if (!in.seekg(at) || !in.read(reinterpret_cast<char*>(head), 8)) return false;
    const std::streamoff length =
        (std::streamoff(head[0]) << 24) | (std::streamoff(head[1]) << 16) | (std::streamoff(head[2]) << 8) | head[3];
    if (length > size - at - 12) return false;
    if (std::memcmp(head + 4, "IEND", 4) == 0) return true;
    transparentColour |= std::memcmp(head + 4, "tRNS", 4) == 0;
    at += 12 + length;
  }
  return false;
}

// Every chunk lies whole inside the file, up to IEND. A chunk claiming more
// than is there would have the reader go on reading past the end.
bool chunksWhole(const std::string& b) {
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint8_t(b[at + 3]);
  };
  for (size_t at = 8; at + 12 <= b.size();) {
    const uint64_t length = be32(at);
    if (length > b.size() - at - 12) return false;
    if (b.compare(at + 4, 4, "IEND") == 0) return true;
    at += 12 + length;
  }
  return false;
}

SDL_Surface* decodePicture(std::string bytes) {
  int w = 0, h = 0;
  if (plainPng(bytes, w, h)) {  // the art's own pictures: decoded here, straight into the format wanted
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (s && decodePlainPng(bytes, static_cast<unsigned char*>(s->pixels), static_cast<size_t>(s->pitch))) return s;
    SDL_FreeSurface(s);
    return nullptr;
  }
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
  return IMG_LoadTyped_RW(rw, 1, webp ? "WEBP" : "PNG");
}

// The whole reading of a picture, safe on any thread (libpng and SDL's surface
// conversion share nothing); null when it cannot be shown.
SDL_Surface* decode(const std::string& file, bool shrink) {
  int w = 0, h = 0;
  bool opaque = false, whole = false;
  if ((!pngSize(file, w, h) && !webpSize(file, w, h, opaque, whole)) || w > kMaxPictureSide || h > kMaxPictureSide)
    return nullptr;
  std::string bytes;
  SDL_Surface* s = readFile(file, bytes) ? decodePicture(std::move(bytes)) : nullptr;
  if (!s) return nullptr;
  SDL_Surface* conv = s;  // an RGBA PNG decodes straight into the format wanted
  if (s->format->format != SDL_PIXELFORMAT_ABGR8888) {
    conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
  }
  return conv && shrink ? shrunkToScreen(conv) : conv;
}

}  // namespace

void Images::start(const std::string& path, bool ahead) {
#ifndef __EMSCRIPTEN__  // no threads in the browser: each is read when drawn
  const ImageInfo* info = get(path);
  if (!info->ok || info->surface) return;
  if (auto p = pending_.find(path); p != pending_.end()) {
    if (!ahead) hurry(p->second);
    return;
  }
  auto needed = std::make_shared<bool>(!ahead);
  auto job = [file = resolve(path), shrink = path[0] == '/', needed, turns = turns_] {
    std::unique_lock<std::mutex> l(turns->m);
    turns->cv.wait(l, [&] {
      return *needed ? turns->running < turns->slots : turns->closing || (!turns->ahead && turns->running == 0);
    });
    if (!*needed && turns->closing) return static_cast<SDL_Surface*>(nullptr);
    const bool ahead = !*needed;
    if (ahead) turns->ahead = true;
    else ++turns->running;
    l.unlock();
    // Only on a core nothing else wants: the renderer's own threads come and
    // go within a frame, and a lower priority alone still took a core from them.
    if (ahead) {
      sched_param none{};
      none.sched_priority = 0;
      const auto self = static_cast<pid_t>(syscall(SYS_gettid));
      if (sched_setscheduler(self, SCHED_IDLE, &none) != 0) setpriority(PRIO_PROCESS, static_cast<id_t>(self), 19);
    }
    SDL_Surface* s = decode(file, shrink);
    l.lock();
    if (ahead) turns->ahead = false;
    else --turns->running;
    l.unlock();
    turns->cv.notify_all();
    return s;
  };
  pending_.emplace(path, Pending{std::async(std::launch::async, std::move(job)), needed});
#else
  (void)path;
  (void)ahead;
#endif
}

void Images::hurry(Pending& p) {
  {
    std::lock_guard<std::mutex> l(turns_->m);  // so that a job about to wait sees it
    if (*p.needed) return;
    *p.needed = true;
  }
  turns_->cv.notify_all();
}

void Images::decodeAhead(const std::vector<std::string>& paths) {
  for (const std::string& p : paths) start(p, true);
}

bool Images::collect(const std::string& path) {
  auto p = pending_.find(path);
  if (p == pending_.end()) return false;
  ImageInfo& i = cache_[path];
  hurry(p->second);
  SDL_Surface* s = p->second.pixels.get();
  pending_.erase(p);
  if (i.surface) SDL_FreeSurface(i.surface);
  i.surface = s;
  if (!s) {
    log::console("broken picture: " + path);
    i.ok = false;
  }
  return true;
}

void Images::decodeNow(const std::vector<std::string>& paths) {
  for (const std::string& p : paths) start(p, false);
}

void Images::decodeTogether(const std::vector<std::string>& paths) {
  decodeNow(paths);
  for (const std::string& p : paths) collect(p);
}

SDL_Surface* Images::pixels(const std::string& path) {
  const ImageInfo* info = get(path);
  if (!info->ok) return nullptr;
  if (collect(path)) return cache_[path].surface;
  ImageInfo& i = cache_[path];
  if (!i.surface) i.surface = decode(resolve(path), path[0] == '/');
  if (!i.surface) {  // only checked so far: broken inside
    log::console("broken picture: " + path);
    i.ok = false;
  }
  return i.surface;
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
  } else {
    log::console("broken picture: " + path);
  }
  return &cache_.emplace(path, info).first->second;
}

void Images::forget(const std::string& path) {
  if (auto p = pending_.find(path); p != pending_.end()) {  // the file may have changed since
    hurry(p->second);
    if (SDL_Surface* s = p->second.pixels.get()) SDL_FreeSurface(s);
    pending_.erase(p);
  }
  auto it = cache_.find(path);
  if (it == cache_.end()) return;
  if (it->second.surface) SDL_FreeSurface(it->second.surface);
  cache_.erase(it);
  ++generation_;
}

}  // namespace eng
