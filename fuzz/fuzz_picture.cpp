// A picture in the documents folder as the gallery loads it: the header
// check, then the decoding at the size the check gave and at a thumbnail's.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "common.h"
#include "engine/images.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Engine& e = fuzz::headless();
  static const std::string path = fuzz::workDir() + "/documents/1.png";
  fuzz::put(path, data, size);
  e.images.forget(path);
  const eng::ImageInfo* info = e.images.get(path);
  if (info->ok && (info->width > 768 || info->height > 1136 || info->width < 1 || info->height < 1)) std::abort();
  const int w = info->width, h = info->height;
  // At its own size, and shrunk as a thumbnail (from a smaller copy, if it carries one).
  for (int k : {1, 5}) {
    const int tw = std::max(1, w / k), th = std::max(1, h / k);
    if (SDL_Surface* s = e.images.take(path, tw, th)) {
      if (s->w != tw || s->h != th) std::abort();
      SDL_FreeSurface(s);
    }
  }
  e.images.forget(path);
  return 0;
}
