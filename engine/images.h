// Pictures loaded from the resource folder, each read once. Asking for one
// checks it (its header, every chunk whole) and gives its size; its pixels
// are decoded when it is first drawn, the pictures a frame newly shows side
// by side on worker threads. A renderer releases the pixels once it has them
// as a texture (read again if another renderer asks). A picture broken inside
// (a wrong checksum, bad compressed data) says so when first drawn.
#pragma once
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace eng {

struct ImageInfo {
  SDL_Surface* surface = nullptr;
  int width = 0, height = 0;
  bool ok = false;
  bool opaque = false;  // 8-bit RGB with no transparent colour: every pixel shows whole
};

// No picture needs more than this on a side; a larger one is refused from
// its header, before it is decoded.
inline constexpr int kMaxPictureSide = 4096;

class Images {
 public:
  explicit Images(std::string resourceDir);
  ~Images();
  // A path relative to the resource folder, or absolute (the documents folder).
  // A missing or broken file, or one that is not a PNG or is larger than
  // kMaxPictureSide, writes one console line and returns !ok. A picture from
  // outside the resource folder larger than the screen (768 x 1136) is shrunk
  // to fit it as it loads.
  const ImageInfo* get(const std::string& path);
  // Decodes those of these pictures whose pixels are not there, side by side
  // on worker threads, and waits for them (the first draw of a screen).
  void decodeTogether(const std::vector<std::string>& paths);
  // Starts them so and returns at once: pixels() waits for each.
  void decodeNow(const std::vector<std::string>& paths);
  // Decodes side by side on one core fewer than the game may run on (the
  // window), not on all of them (headless, where the frame only waits).
  void leaveACoreToTheFrame();
  // Starts decoding these on worker threads and returns at once; a picture
  // drawn before it is done waits for it (the window: what is about to come
  // into view).
  void decodeAhead(const std::vector<std::string>& paths);
  // The pixels of a picture that get() found, read again if they were released.
  SDL_Surface* pixels(const std::string& path);
  // Frees the pixels, keeping the size (the texture has them).
  void release(const std::string& path);
  // Forgets a picture (after its file was deleted or replaced).
  void forget(const std::string& path);
  std::string resolve(const std::string& path) const;
  // Bumped when a picture is forgotten, so renderers drop their textures.
  int generation() const { return generation_; }

 private:
  std::string dir_;
  std::map<std::string, ImageInfo> cache_;
  struct Pending {
    std::future<SDL_Surface*> pixels;
    std::shared_ptr<bool> needed;  // an ahead one wanted now goes before its turn (under Turns::m)
  };
  std::map<std::string, Pending> pending_;
  struct Turns;
  std::shared_ptr<Turns> turns_;
  // Starts decoding a picture on a worker thread, unless its pixels are there
  // or on their way. Those `ahead` of need take turns, one at a time at a
  // lower priority, so they never crowd the frame being drawn; one wanted
  // before its turn (asked for again not ahead, or collected) goes at once.
  void start(const std::string& path, bool ahead);
  void hurry(Pending& p);
  // Takes over a picture decoded on a worker, if it was; false when it was not.
  bool collect(const std::string& path);
  int generation_ = 0;
};

}  // namespace eng
