// PNG files: their headers and chunks read, the art's own pictures decoded
// fast, shots written whole, and a photo written a few rows at a time.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// What a PNG's header (its first chunk, IHDR) says.
struct PngHeader {
  uint32_t width = 0, height = 0;
  uint8_t depth = 0, colour = 0, compression = 0, filter = 0, interlace = 0;
};
// The signature and the header's length, type and fields: the bytes a
// PNG's size can be read from.
inline constexpr size_t kPngHeaderBytes = 29;
// False when the `n` bytes at `bytes` are not the start of a PNG.
bool readPngHeader(const void* bytes, size_t n, PngHeader& out);

// Walks a PNG's chunks in order, from the first after the signature, in a
// file of `size` bytes: `head(at, h)` reads the 8 bytes (length and type)
// of the chunk at `at`, and `visit(type, at, length)` is told of each chunk
// that lies whole inside the file, answering whether to go on. True when
// the walk came to IEND (and went on there): every chunk before it whole.
using PngChunkHead = std::function<bool(uint64_t at, unsigned char* head)>;
using PngChunkVisit = std::function<bool(std::string_view type, uint64_t at, uint64_t length)>;
bool walkPngChunks(uint64_t size, const PngChunkHead& head, const PngChunkVisit& visit);
// The same over a whole file's bytes.
bool walkPngChunks(const std::string& png, const PngChunkVisit& visit);

// A plain PNG is 8 bits a channel, RGB or RGBA, not interlaced, with no
// transparent colour: what the art build and the game itself write. Those
// are decoded here in one go (much faster than a general reader); true and
// the size when `bytes` is one.
bool plainPng(const std::string& bytes, int& width, int& height);
// Decodes a plain PNG into RGBA bytes, `pitch` a row; false when any chunk's
// checksum, the compressed data or a row's filter is wrong (std::bad_alloc
// when there is no memory for it).
bool decodePlainPng(const std::string& bytes, unsigned char* rgba, size_t pitch);
// The same a row at a time, top down, each row's RGBA bytes given to `row`:
// a picture shrunk as it is read never needs room for all its pixels.
bool decodePlainPngRows(const std::string& bytes, const std::function<void(const unsigned char* rgba)>& row);

// Averages a picture down to a smaller size as its rows come, top down:
// each pixel of the result the mean of the part of the picture it covers,
// the colours weighted by their alpha, so that the colour of a clear pixel
// does not darken an edge. Each row is added to the one or two rows of the
// result it falls in; a finished row is then averaged across into `out`
// (RGBA, `pitch` bytes a row).
class Shrinker {
 public:
  Shrinker(int srcW, int srcH, unsigned char* out, int outW, int outH, size_t pitch);
  void add(const unsigned char* rgba);  // the next row, srcW pixels

 private:
  typedef float Px __attribute__((vector_size(16)));  // a pixel's four channels at once
  static Px premultiplied(const unsigned char* rgba);
  void emit();
  int sw_, sh_, dw_, dh_;
  unsigned char* out_;
  size_t pitch_;
  int y_ = 0, row_ = 0;
  std::vector<Px> acc_, next_, across_;
  std::vector<int> to_;
  std::vector<float> here_, rest_;
};

// A shot of the screen as a PNG file: RGB when every pixel is opaque (RGBA
// otherwise), deflated whole at libdeflate's fastest level. `argb`:
// ARGB8888 pixels, `pitch` bytes a row.
bool writeShotPng(const uint32_t* argb, int width, int height, int pitch, const std::string& path);

// A PNG of ours may carry a smaller copy of its picture, itself a whole
// PNG, in a chunk of this (private) kind before its pixels: a reader that
// wants no more than its size reads it instead, several times faster.
inline constexpr const char* kSmallerCopy = "smAL";
// The smaller copy `png` carries; empty when it carries none.
std::string smallerCopy(const std::string& png);

// A PNG made a few rows at a time from a finished RGB picture, so that saving
// a full-screen picture never holds up a frame: step() deflates the next
// rows, and the file's bytes are whole only once done().
class PngStream {
 public:
  // `rgb`: width x height pixels, 3 bytes each, rows top down. With
  // `smaller` above 1 the file also carries a copy of the picture that many
  // times smaller each way (made with the last rows).
  PngStream(int width, int height, std::vector<uint8_t> rgb, int smaller = 1);
  PngStream(const PngStream&) = delete;
  PngStream& operator=(const PngStream&) = delete;

  // Deflates up to `rows` more rows; false once it failed (no more steps).
  bool step(int rows);
  bool done() const { return finished_; }
  bool failed() const { return failed_; }
  int rowsLeft() const { return height_ - row_; }
  // The whole file, once done (empty before, or after a failure).
  std::string bytes() const;

 private:
  void makeSmallerCopy();
  int width_, height_, smaller_, row_ = 0;
  std::vector<uint8_t> rgb_;
  std::string idat_, copy_;
  unsigned long adler_ = 1;
  bool finished_ = false, failed_ = false;
};

}  // namespace eng
