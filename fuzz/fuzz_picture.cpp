// A picture in the documents folder as the gallery loads it: the header
// check, then the decoding and the shrinking to the screen as it is drawn,
// to the size the check gave.
#include <SDL.h>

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
  if (SDL_Surface* s = e.images.take(path, w, h)) {
    if (s->w != w || s->h != h) std::abort();
    SDL_FreeSurface(s);
  }
  e.images.forget(path);
  return 0;
}
