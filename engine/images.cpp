#include "engine/images.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log.h"

namespace eng {

Images::~Images() {
  for (auto& [k, v] : cache_)
    if (v.surface) SDL_FreeSurface(v.surface);
}

std::string Images::resolve(const std::string& path) const {
  if (!path.empty() && path[0] == '/') return path;
  return dir_ + "/" + path;
}

const ImageInfo* Images::get(const std::string& path) {
  auto it = cache_.find(path);
  if (it != cache_.end()) return &it->second;
  ImageInfo info;
  SDL_Surface* s = IMG_Load(resolve(path).c_str());
  if (s) {
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    s = conv;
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
  auto it = cache_.find(path);
  if (it == cache_.end()) return;
  if (it->second.surface) SDL_FreeSurface(it->second.surface);
  cache_.erase(it);
  ++generation_;
}

}  // namespace eng
