#include "engine/images.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log.h"

namespace eng {
namespace {
// Safe on any thread: libpng and SDL's surface conversion share nothing.
SDL_Surface* decode(const std::string& file) {
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) return nullptr;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  return conv;
}
}  // namespace

Images::~Images() {
  for (auto& [k, f] : pending_)
    if (SDL_Surface* s = f.get()) SDL_FreeSurface(s);
  for (auto& [k, v] : cache_)
    if (v.surface) SDL_FreeSurface(v.surface);
}

void Images::prefetch(const std::vector<std::string>& paths) {
  for (const std::string& p : paths)
    if (!p.empty() && !cache_.count(p) && !pending_.count(p))
      pending_.emplace(p, std::async(std::launch::async, decode, resolve(p)));
}

SDL_Surface* Images::pixels(const std::string& path) {
  const ImageInfo* info = get(path);
  if (!info->ok) return nullptr;
  ImageInfo& i = cache_[path];
  if (!i.surface) i.surface = decode(resolve(path));
  return i.surface;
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

const ImageInfo* Images::get(const std::string& path) {
  auto it = cache_.find(path);
  if (it != cache_.end()) return &it->second;
  ImageInfo info;
  SDL_Surface* s = nullptr;
  if (auto p = pending_.find(path); p != pending_.end()) {
    s = p->second.get();
    pending_.erase(p);
  } else {
    s = decode(resolve(path));
  }
  if (s) {
    info.surface = s;
    info.width = s->w;
    info.height = s->h;
    info.ok = true;
  } else {
    log::console("missing image: " + path);
  }
  return &cache_.emplace(path, info).first->second;
}

void Images::forget(const std::string& path) {
  if (auto p = pending_.find(path); p != pending_.end()) {  // the file may have changed since
    if (SDL_Surface* s = p->second.get()) SDL_FreeSurface(s);
    pending_.erase(p);
  }
  auto it = cache_.find(path);
  if (it == cache_.end()) return;
  if (it->second.surface) SDL_FreeSurface(it->second.surface);
  cache_.erase(it);
  ++generation_;
}

}  // namespace eng
