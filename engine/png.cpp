#include "engine/png.h"

#include <zlib.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#ifndef __EMSCRIPTEN__
#include <libdeflate.h>  // several times faster than zlib; the browser build has zlib only
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>


namespace eng {

namespace {

void put32(std::string& out, uint32_t v) {
  const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  out.append(b, 4);
}

void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  const size_t at = out.size();
  out.append(type, 4);
  out += data;
  const auto* p = reinterpret_cast<const Bytef*>(out.data() + at);
  put32(out, static_cast<uint32_t>(crc32(0, p, static_cast<uInt>(out.size() - at))));
}

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";

// A whole PNG file of 8-bit RGB or RGBA rows deflated into `idat`, with the
// chunk `extra` (of kind `extraType`) before its pixels when there is one.
std::string pngFile(int width, int height, bool rgba, const std::string& idat, const char* extraType = nullptr,
                    const std::string& extra = {}) {
  std::string out(kSignature, 8), ihdr;
  put32(ihdr, static_cast<uint32_t>(width));
  put32(ihdr, static_cast<uint32_t>(height));
  ihdr += std::string(rgba ? "\x08\x06\x00\x00\x00" : "\x08\x02\x00\x00\x00", 5);  // deflate, no interlace
  chunk(out, "IHDR", ihdr);
  if (extraType && !extra.empty()) chunk(out, extraType, extra);
  chunk(out, "IDAT", idat);
  chunk(out, "IEND", "");
  return out;
}

// Deflate's fixed Huffman codes (RFC 1951 3.2.6), bit-reversed as the stream
// is written: codes for the 288 literal/length symbols, and for each match
// length 3..258 its symbol's code with the extra bits appended.
struct FixedCodes {
  uint32_t lit[288];
  uint8_t litBits[288];
  uint32_t len[259];
  uint8_t lenBits[259];
  FixedCodes() {
    auto reversed = [](uint32_t code, int bits) {
      uint32_t r = 0;
      for (int i = 0; i < bits; ++i) r |= ((code >> i) & 1u) << (bits - 1 - i);
      return r;
    };
    for (int v = 0; v < 288; ++v) {
      const int bits = v < 144 ? 8 : v < 256 ? 9 : v < 280 ? 7 : 8;
      const uint32_t code = v < 144 ? 0x30 + v : v < 256 ? 0x190 + (v - 144) : v < 280 ? v - 256 : 0xC0 + (v - 280);
      lit[v] = reversed(code, bits);
      litBits[v] = static_cast<uint8_t>(bits);
    }
    static const int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    for (int sym = 0; sym < 29; ++sym)
      for (int l = base[sym]; l < (sym + 1 < 29 ? base[sym + 1] : 259); ++l) {
        len[l] = lit[257 + sym] | static_cast<uint32_t>(l - base[sym]) << litBits[257 + sym];
        lenBits[l] = static_cast<uint8_t>(litBits[257 + sym] + extra[sym]);
      }
  }
};

struct BitWriter {
  std::string& out;
  uint64_t acc = 0;
  int n = 0;
  void put(uint32_t v, int bits) {
    acc |= static_cast<uint64_t>(v) << n;
    n += bits;
    if (n >= 32) {
      const char b[4] = {char(acc), char(acc >> 8), char(acc >> 16), char(acc >> 24)};
      out.append(b, 4);
      acc >>= 32;
      n -= 32;
    }
  }
  void align() {
    while (n > 0) {
      out.push_back(static_cast<char>(acc));
      acc >>= 8;
      n -= 8;
    }
    acc = 0;
    n = 0;
  }
};

// A step's strip of rows filtered and deflated as one block of fixed codes,
// its matches only runs (the byte before, or the pixel before): after the
// Sub filter the card's flat colours and smooth shades are long runs. A
// strip ends on a byte boundary, so the steps' strips join into one stream.
struct Strip {
  std::string out;
  uLong adler = 1;
  size_t rawBytes = 0;
};

// How many bytes from `a` on, at most `most`, equal those from `b` on,
// compared eight at a time.
size_t runLength(const unsigned char* a, const unsigned char* b, size_t most) {
  size_t l = 0;
  for (; l + 8 <= most; l += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + l, 8);
    std::memcpy(&y, b + l, 8);
    if (x != y) return l + static_cast<size_t>(__builtin_ctzll(x ^ y) >> 3);  // little-endian: the first byte is lowest
  }
  while (l < most && a[l] == b[l]) ++l;
  return l;
}

// Deflates `raw` (filtered rows, `bpp` bytes a pixel) into `strip`.
void deflateRuns(const std::vector<unsigned char>& raw, size_t bpp, bool last, Strip& strip) {
  static const FixedCodes codes;
#ifndef __EMSCRIPTEN__
  strip.adler = libdeflate_adler32(1, raw.data(), raw.size());  // several times zlib's speed
#else
  strip.adler = adler32(1, raw.data(), static_cast<uInt>(raw.size()));
#endif
  strip.rawBytes = raw.size();
  strip.out.clear();
  strip.out.reserve(raw.size() / 3);
  BitWriter bits{strip.out};
  bits.put(last ? 1 : 0, 1);  // BFINAL
  bits.put(1, 2);             // fixed codes
  const unsigned char* d = raw.data();
  const size_t n = raw.size();
  // Distance codes 0 (1 back) and 2 or 3 (3 or 4 back), five bits, reversed.
  const uint32_t nearCode = 0, pixelCode = bpp == 3 ? 0x8 : 0x18;
  for (size_t i = 0; i < n;) {
    size_t best = 0;
    uint32_t dist = 0;
    const size_t most = std::min<size_t>(258, n - i);
    for (size_t back : {size_t(1), bpp}) {
      if (i < back || d[i] != d[i - back] || best == most) continue;
      const size_t l = runLength(d + i, d + i - back, most);
      if (l > best) {
        best = l;
        dist = back == 1 ? nearCode : pixelCode;
      }
    }
    if (best >= 3) {
      bits.put(codes.len[best], codes.lenBits[best]);
      bits.put(dist, 5);
      i += best;
    } else {
      bits.put(codes.lit[d[i]], codes.litBits[d[i]]);
      ++i;
    }
  }
  bits.put(codes.lit[256], codes.litBits[256]);  // end of block
  if (!last) {  // an empty stored block brings the strip to a byte boundary
    bits.put(0, 3);
    bits.align();
    strip.out.append("\x00\x00\xff\xff", 4);
  } else {
    bits.align();
  }
}

// The zlib stream of the `n` bytes at `raw`, deflated whole at the fastest
// level. Its buffers are not cleared first: only the pages written are touched.
std::string deflatedFast(const unsigned char* raw, size_t n) {
#ifndef __EMSCRIPTEN__
  libdeflate_compressor* c = libdeflate_alloc_compressor(1);
  if (!c) return {};
  const size_t most = libdeflate_zlib_compress_bound(c, n);
  std::unique_ptr<char[]> out(new char[most]);
  const size_t got = libdeflate_zlib_compress(c, raw, n, out.get(), most);
  libdeflate_free_compressor(c);
#else
  uLongf got = compressBound(static_cast<uLong>(n));
  std::unique_ptr<char[]> out(new char[got]);
  if (compress2(reinterpret_cast<Bytef*>(out.get()), &got, raw, static_cast<uLong>(n), Z_BEST_SPEED) != Z_OK) got = 0;
#endif
  return std::string(out.get(), got);
}

uint32_t be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t be32(const std::string& b, size_t at) { return be32(reinterpret_cast<const unsigned char*>(b.data() + at)); }

#if defined(__SSE2__)
// One pixel in 16-bit lanes, and back. A load reads four bytes whatever the
// pixel's size (the buffers have room past their end); a store writes only
// the pixel's own bytes, since the next pixel is still to be read.
inline __m128i loadPixel(const unsigned char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), _mm_setzero_si128());
}
template <size_t BPP>
inline void storePixel(unsigned char* p, __m128i v) {
  const uint32_t out = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
  std::memcpy(p, &out, BPP);
}
inline __m128i lowByte(__m128i v) { return _mm_and_si128(v, _mm_set1_epi16(0xff)); }
inline __m128i absolute(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }
inline __m128i pick(__m128i mask, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Sub, Average and Paeth a pixel at a time, the channels side by side: each
// pixel needs the one before it, so the bytes of a row cannot all go at once.
template <size_t BPP>
void unfilterPixels(int type, unsigned char* row, const unsigned char* up, size_t n) {
  __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
  for (size_t i = 0; i < n; i += BPP) {
    const __m128i x = loadPixel(row + i), b = loadPixel(up + i);
    __m128i v;
    if (type == 1) {
      v = _mm_add_epi16(x, a);
    } else if (type == 3) {
      v = _mm_add_epi16(x, _mm_srli_epi16(_mm_add_epi16(a, b), 1));
    } else {
      const __m128i bc = _mm_sub_epi16(b, c), ac = _mm_sub_epi16(a, c);
      const __m128i pa = absolute(bc), pb = absolute(ac), pc = absolute(_mm_add_epi16(bc, ac));
      const __m128i least = _mm_min_epi16(_mm_min_epi16(pa, pb), pc);
      const __m128i nearest = pick(_mm_cmpeq_epi16(pa, least), a, pick(_mm_cmpeq_epi16(pb, least), b, c));
      v = _mm_add_epi16(x, nearest);
    }
    a = lowByte(v);
    c = b;
    storePixel<BPP>(row + i, a);
  }
}
#endif

// Undoes one row's filter in place: `row` holds the filtered bytes, `up` the
// row above once undone (zeros above the first).
bool unfilter(int type, unsigned char* row, const unsigned char* up, size_t n, size_t bpp) {
  if (type < 0 || type > 4) return false;
  if (type == 0) return true;
  if (type == 2) {
    for (size_t i = 0; i < n; ++i) row[i] = static_cast<unsigned char>(row[i] + up[i]);
    return true;
  }
#if defined(__SSE2__)
  if (bpp == 4) {
    unfilterPixels<4>(type, row, up, n);
  } else {
    unfilterPixels<3>(type, row, up, n);
  }
#else
  for (size_t i = 0; i < n; ++i) {
    const int a = i >= bpp ? row[i - bpp] : 0, b = up[i], c = i >= bpp ? up[i - bpp] : 0;
    int p;
    if (type == 1) {
      p = a;
    } else if (type == 3) {
      p = (a + b) >> 1;
    } else {
      const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
      p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }
    row[i] = static_cast<unsigned char>(row[i] + p);
  }
#endif
  return true;
}

}  // namespace

bool readPngHeader(const void* bytes, size_t n, PngHeader& out) {
  const auto* b = static_cast<const unsigned char*>(bytes);
  if (n < kPngHeaderBytes || std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
  out = {be32(b + 16), be32(b + 20), b[24], b[25], b[26], b[27], b[28]};
  return true;
}

bool walkPngChunks(uint64_t size, const PngChunkHead& head, const PngChunkVisit& visit) {
  for (uint64_t at = 8; at + 12 <= size;) {
    unsigned char h[8];
    if (!head(at, h)) return false;
    const uint64_t length = be32(h);
    const std::string_view type(reinterpret_cast<const char*>(h + 4), 4);
    if (length > size - at - 12 || !visit(type, at, length)) return false;
    if (type == "IEND") return true;
    at += 12 + length;
  }
  return false;
}

bool walkPngChunks(const std::string& b, const PngChunkVisit& visit) {
  auto head = [&](uint64_t at, unsigned char* h) {
    std::memcpy(h, b.data() + at, 8);
    return true;
  };
  return walkPngChunks(b.size(), head, visit);
}

bool plainPng(const std::string& b, int& width, int& height) {
  PngHeader head;
  if (b.size() < 33 || !readPngHeader(b.data(), b.size(), head)) return false;
  if (head.width == 0 || head.height == 0 || head.width > 65535 || head.height > 65535 || head.depth != 8 ||
      (head.colour != 2 && head.colour != 6) || head.interlace != 0 || head.compression != 0 || head.filter != 0)
    return false;
  bool transparentColour = false;  // left to the general reader
  walkPngChunks(b, [&](std::string_view type, uint64_t, uint64_t) {
    transparentColour = type == "tRNS";
    return !transparentColour && type != "IDAT";
  });
  if (transparentColour) return false;
  width = int(head.width);
  height = int(head.height);
  return true;
}

bool decodePlainPngRows(const std::string& b, const std::function<void(const unsigned char* rgba)>& row) {
  int w = 0, h = 0;
  if (!plainPng(b, w, h)) return false;
  const size_t bpp = b[25] == 6 ? 4 : 3, stride = size_t(w) * bpp;
  // Every chunk whole with its checksum right, up to IEND; the IDATs joined.
  std::string z;
  const bool whole = walkPngChunks(b, [&](std::string_view type, uint64_t at, uint64_t n) {
    const auto* typed = reinterpret_cast<const Bytef*>(b.data() + at + 4);
    if (crc32(0, typed, static_cast<uInt>(n + 4)) != be32(b, at + 8 + n)) return false;
    if (type == "IDAT") z.append(b, at + 8, n);
    return true;
  });
  if (!whole || z.empty()) return false;
  // Every byte is written by the inflate, so the buffer is not cleared first.
  const size_t rawSize = (stride + 1) * size_t(h);
  std::unique_ptr<unsigned char[]> rawBytes(new unsigned char[rawSize + 4]);  // room for a pixel's load past the end
  std::unique_ptr<unsigned char[]> rgbaRow(bpp == 3 ? new unsigned char[size_t(w) * 4] : nullptr);
  unsigned char* const raw = rawBytes.get();
  std::memset(raw + rawSize, 0, 4);
#ifndef __EMSCRIPTEN__
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  if (!inflater) return false;
  const bool inflated =
      libdeflate_zlib_decompress(inflater, z.data(), z.size(), raw, rawSize, nullptr) == LIBDEFLATE_SUCCESS;
  libdeflate_free_decompressor(inflater);
#else
  uLongf got = static_cast<uLongf>(rawSize);
  const bool inflated = uncompress(raw, &got, reinterpret_cast<const Bytef*>(z.data()),
                                   static_cast<uLong>(z.size())) == Z_OK && got == rawSize;
#endif
  if (!inflated) return false;
  z = std::string();
  const std::vector<unsigned char> zeros(stride + 4, 0);
  for (int y = 0; y < h; ++y) {
    unsigned char* r = raw + size_t(y) * (stride + 1);
    const unsigned char* up = y ? r - stride : zeros.data();
    if (!unfilter(r[0], r + 1, up, stride, bpp)) return false;
    if (bpp == 4) {
      row(r + 1);
      continue;
    }
    unsigned char* out = rgbaRow.get();
    for (int x = 0; x < w; ++x) {
      out[4 * x] = r[1 + 3 * x];
      out[4 * x + 1] = r[2 + 3 * x];
      out[4 * x + 2] = r[3 + 3 * x];
      out[4 * x + 3] = 255;
    }
    row(out);
  }
  return true;
}

bool decodePlainPng(const std::string& b, unsigned char* rgba, size_t pitch) {
  int w = 0, h = 0, y = 0;
  if (!plainPng(b, w, h)) return false;
  return decodePlainPngRows(b, [&](const unsigned char* row) { std::memcpy(rgba + size_t(y++) * pitch, row, size_t(w) * 4); });
}

Shrinker::Shrinker(int srcW, int srcH, unsigned char* out, int outW, int outH, size_t pitch)
    : sw_(srcW), sh_(srcH), dw_(outW), dh_(outH), out_(out), pitch_(pitch), acc_(size_t(srcW)), next_(size_t(srcW)),
      across_(size_t(outW) + 1) {
  const double kx = double(outW) / srcW;
  for (int x = 0; x < srcW; ++x) {
    const int j = std::min(outW - 1, int(x * kx));
    const float here = float(std::min(kx, j + 1 - x * kx));  // of its width kx, what falls in column j
    to_.push_back(j);
    here_.push_back(here);
    rest_.push_back(std::max(0.f, float(kx) - here));  // in column j + 1 (the spare one past the last)
  }
}

Shrinker::Px Shrinker::premultiplied(const unsigned char* p) {
#if defined(__SSE2__)
  uint32_t v;
  std::memcpy(&v, p, 4);
  const __m128i zero = _mm_setzero_si128();
  const __m128 f = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), zero), zero));
  const __m128 alpha = _mm_shuffle_ps(f, f, 0xff);
  const __m128 keep = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0)), one = _mm_setr_ps(0, 0, 0, 1);
  return Px(_mm_mul_ps(f, _mm_or_ps(_mm_and_ps(alpha, keep), one)));
#else
  const float alpha = p[3];
  return Px{float(p[0]), float(p[1]), float(p[2]), 1.f} * alpha;
#endif
}

void Shrinker::add(const unsigned char* rgba) {
  const double ky = double(dh_) / sh_, top = y_ * ky, bottom = (y_ + 1) * ky;
  const float here = float(std::min(bottom, row_ + 1.0) - top), below = float(ky) - here;
  Px* a = acc_.data();
  if (below > 1e-6f && row_ + 1 < dh_) {
    Px* n = next_.data();
    for (int x = 0; x < sw_; ++x, rgba += 4) {
      const Px p = premultiplied(rgba);
      a[x] += here * p;
      n[x] += below * p;
    }
  } else {
    for (int x = 0; x < sw_; ++x, rgba += 4) a[x] += here * premultiplied(rgba);
  }
  ++y_;
  if (bottom >= row_ + 1 - 1e-9 || y_ == sh_) {  // the result's row is whole
    emit();
    acc_.swap(next_);
    std::fill(next_.begin(), next_.end(), Px{0, 0, 0, 0});
    ++row_;
  }
}

void Shrinker::emit() {
  if (row_ >= dh_) return;
  std::fill(across_.begin(), across_.end(), Px{0, 0, 0, 0});
  Px* o = across_.data();
  for (int x = 0; x < sw_; ++x) {
    o[to_[x]] += here_[x] * acc_[x];
    o[to_[x] + 1] += rest_[x] * acc_[x];
  }
  unsigned char* px = out_ + size_t(row_) * pitch_;
  for (int j = 0; j < dw_; ++j, px += 4) {
#if defined(__SSE2__)
    // A clear pixel's sums are all 0: divided by a tiny alpha they stay 0.
    const __m128 v = __m128(o[j]), alpha = _mm_shuffle_ps(v, v, 0xff);
    const __m128 keep = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    __m128 c = _mm_div_ps(v, _mm_max_ps(alpha, _mm_set1_ps(1e-20f)));
    c = _mm_or_ps(_mm_and_ps(keep, c), _mm_andnot_ps(keep, v));
    c = _mm_add_ps(_mm_min_ps(_mm_max_ps(c, _mm_setzero_ps()), _mm_set1_ps(255.f)), _mm_set1_ps(0.5f));
    __m128i b = _mm_cvttps_epi32(c);
    b = _mm_packus_epi16(_mm_packs_epi32(b, b), b);
    const uint32_t out = static_cast<uint32_t>(_mm_cvtsi128_si32(b));
    std::memcpy(px, &out, 4);
#else
    const float alpha = o[j][3];
    Px c = alpha > 0 ? o[j] / alpha : Px{0, 0, 0, 0};
    c[3] = alpha;
    for (int k = 0; k < 4; ++k) px[k] = static_cast<unsigned char>(std::clamp(c[k], 0.f, 255.f) + 0.5f);
#endif
  }
}

bool writeShotPng(const uint32_t* argb, int width, int height, int pitch, const std::string& path) {
  if (width <= 0 || height <= 0) return false;
  // Rows unfiltered: libdeflate finds the game's flat colours as repeats,
  // smaller and sooner than after any filter.
  const size_t rowBytes = static_cast<size_t>(width) * 4 + 1;
  std::unique_ptr<unsigned char[]> raw(new unsigned char[rowBytes * static_cast<size_t>(height)]);
  uint32_t all = 0xffffffffu;  // every pixel's bits together: opaque if the alpha byte stays full
  unsigned char* o = raw.get();
  for (int y = 0; y < height; ++y) {
    *o++ = 0;
    const auto* px = reinterpret_cast<const uint32_t*>(reinterpret_cast<const unsigned char*>(argb) +
                                                       static_cast<size_t>(y) * pitch);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = px[x];
      all &= p;
      *o++ = static_cast<unsigned char>(p >> 16);
      *o++ = static_cast<unsigned char>(p >> 8);
      *o++ = static_cast<unsigned char>(p);
      *o++ = static_cast<unsigned char>(p >> 24);
    }
  }
  const bool rgba = (all >> 24) != 255;
  if (!rgba) {  // every pixel opaque: RGB, the alpha bytes left out in place
    unsigned char* to = raw.get();
    for (const unsigned char* from = raw.get(); from < o;) {
      *to++ = *from++;  // the row's filter byte
      for (int x = 0; x < width; ++x, from += 4, to += 3) {
        to[0] = from[0];  // never ahead of what it reads
        to[1] = from[1];
        to[2] = from[2];
      }
    }
    o = to;
  }
  const std::string idat = deflatedFast(raw.get(), static_cast<size_t>(o - raw.get()));
  if (idat.empty()) return false;
  const std::string out = pngFile(width, height, rgba, idat);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && written;
}

PngStream::PngStream(int width, int height, std::vector<uint8_t> rgb, int smaller)
    : width_(width), height_(height), smaller_(smaller), rgb_(std::move(rgb)), idat_("\x78\x01", 2) {  // zlib header: fastest
  if (width <= 0 || height <= 0 || rgb_.size() != static_cast<size_t>(width) * height * 3) failed_ = true;
}

bool PngStream::step(int rows) {
  if (failed_ || finished_) return !failed_;
  const size_t stride = static_cast<size_t>(width_) * 3;
  const int to = std::min(height_, row_ + std::max(rows, 1));
  std::vector<unsigned char> raw((stride + 1) * static_cast<size_t>(to - row_));
  unsigned char* o = raw.data();
  for (; row_ < to; ++row_) {
    // The "sub" filter: each byte less the one a pixel to its left, which
    // flattens the card's smooth colours into long runs.
    const uint8_t* src = rgb_.data() + static_cast<size_t>(row_) * stride;
    *o++ = 1;
    for (size_t i = 0; i < stride; ++i) *o++ = static_cast<uint8_t>(src[i] - (i >= 3 ? src[i - 3] : 0));
  }
  Strip strip;
  deflateRuns(raw, 3, row_ == height_, strip);
  idat_ += strip.out;
  adler_ = adler32_combine(adler_, strip.adler, static_cast<z_off_t>(strip.rawBytes));
  if (row_ == height_) {
    put32(idat_, static_cast<uint32_t>(adler_));
    if (smaller_ > 1) makeSmallerCopy();
    finished_ = true;
    rgb_.clear();
    rgb_.shrink_to_fit();
  }
  return true;
}

std::string PngStream::bytes() const {
  if (!finished_ || failed_) return {};
  return pngFile(width_, height_, false, idat_, kSmallerCopy, copy_);
}

// The whole picture averaged down, as a PNG of its own.
void PngStream::makeSmallerCopy() {
  const int w = (width_ + smaller_ - 1) / smaller_, h = (height_ + smaller_ - 1) / smaller_;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4), row(static_cast<size_t>(width_) * 4, 255);
  Shrinker shrink(width_, height_, rgba.data(), w, h, static_cast<size_t>(w) * 4);
  for (int y = 0; y < height_; ++y) {
    const uint8_t* src = rgb_.data() + static_cast<size_t>(y) * width_ * 3;
    for (int x = 0; x < width_; ++x) std::memcpy(&row[static_cast<size_t>(x) * 4], src + x * 3, 3);
    shrink.add(row.data());
  }
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
  PngStream small(w, h, std::move(rgb));
  small.step(h);
  copy_ = small.bytes();
}

std::string smallerCopy(const std::string& b) {
  std::string copy;
  walkPngChunks(b, [&](std::string_view type, uint64_t at, uint64_t n) {
    if (type == kSmallerCopy) copy = b.substr(at + 8, n);
    return copy.empty() && type != "IDAT";  // it comes before the pixels
  });
  return copy;
}

}  // namespace eng
