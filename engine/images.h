// Pictures loaded from the resource folder. Asking for one checks it (its
// header, every chunk whole) and gives its size; its pixels are decoded only
// for a renderer, at the size it draws them (averaged down from the file's),
// on the decode pool's workers or on the caller, and the renderer keeps them
// as a texture. A picture broken inside (a wrong checksum, bad compressed
// data) says so when first drawn.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/pool.h"

struct SDL_Surface;

namespace eng {

struct ImageInfo {
  int width = 0, height = 0;
  bool ok = false;
  bool opaque = false;  // 8-bit RGB with no transparent colour: every pixel shows whole
  unsigned version = 0;  // new each time the picture is read again (after forget)
};

// No picture needs more than this on a side; a larger one is refused from
// its header, before it is decoded.
inline constexpr int kMaxPictureSide = 4096;

class Images {
 public:
  Images(std::string resourceDir, DecodePool& pool);
  ~Images();
  // A path relative to the resource folder, or absolute (the documents folder).
  // A missing or broken file, or one that is not a PNG or is larger than
  // kMaxPictureSide, writes one console line and returns !ok. A picture from
  // outside the resource folder larger than the screen (768 x 1136) is shrunk
  // to fit it as it loads (its size is the shrunk one).
  const ImageInfo* get(const std::string& path);
  // Starts decoding a picture at w x h (at most its own size) on the decode
  // pool, unless it is on its way at that size; one asked for ahead and then
  // now goes before those still ahead.
  void decode(const std::string& path, int w, int h, DecodePool::When when);
  // The picture's pixels at w x h for the caller to keep (SDL_FreeSurface);
  // null when it cannot be shown, said once. A decoding on its way is taken
  // over: waited for if a worker runs it, else done here.
  SDL_Surface* take(const std::string& path, int w, int h);
  // Whether take() of that size would not wait (it is started if it was not).
  bool ready(const std::string& path, int w, int h);
  // Forgets a picture (after its file was deleted or replaced).
  void forget(const std::string& path);
  // The pictures some live display object shows: a renderer lets the
  // texture of one nobody shows go.
  void hold(const std::string& path) { ++holders_[path]; }
  void drop(const std::string& path);
  bool held(const std::string& path) const { return holders_.count(path) != 0; }
  // Lets go of pictures decoded ahead that nobody shows, the oldest first,
  // beyond a few screens' worth.
  void sweep();
  // Decodes side by side on one core fewer than the game may run on (the
  // window, whose frame makes the textures), not on all of them (headless).
  void leaveACoreToTheFrame();
  std::string resolve(const std::string& path) const;
  DecodePool& pool() { return pool_; }
  // Bumped when a picture is forgotten, so a frame showing it is drawn again.
  int generation() const { return generation_; }

 private:
  struct Decoded;
  struct Pending {
    DecodePool::Ticket job;
    std::shared_ptr<Decoded> out;
    int w = 0, h = 0;
    long order = 0;
  };
  void discard(Pending& p);
  void broken(const std::string& path, bool noMemory);

  std::string dir_;
  DecodePool& pool_;
  std::map<std::string, ImageInfo> cache_;
  std::map<std::string, Pending> pending_;
  std::unordered_map<std::string, int> holders_;
  long order_ = 0;
  unsigned versions_ = 0;
  int generation_ = 0;
};

}  // namespace eng
