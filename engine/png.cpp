#include "engine/png.h"

#include <zlib.h>

#include <cstring>

namespace eng {

struct PngStream::Z {
  z_stream s{};
  bool open = false;
  ~Z() {
    if (open) deflateEnd(&s);
  }
};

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

}  // namespace

PngStream::PngStream(int width, int height, std::vector<uint8_t> rgb)
    : width_(width), height_(height), rgb_(std::move(rgb)), z_(std::make_unique<Z>()) {
  const size_t need = static_cast<size_t>(width) * height * 3;
  if (width <= 0 || height <= 0 || rgb_.size() != need ||
      deflateInit2(&z_->s, 6, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    failed_ = true;
    return;
  }
  z_->open = true;
  line_.resize(1 + static_cast<size_t>(width) * 3);
}

PngStream::~PngStream() = default;

bool PngStream::deflateMore(const uint8_t* in, size_t n, bool last) {
  z_stream& s = z_->s;
  s.next_in = const_cast<Bytef*>(in);
  s.avail_in = static_cast<uInt>(n);
  unsigned char buf[16384];
  int r;
  do {
    s.next_out = buf;
    s.avail_out = sizeof buf;
    r = deflate(&s, last ? Z_FINISH : Z_NO_FLUSH);
    if (r == Z_STREAM_ERROR) return false;
    idat_.append(reinterpret_cast<char*>(buf), sizeof buf - s.avail_out);
  } while (s.avail_out == 0 || (last && r != Z_STREAM_END));
  return true;
}

bool PngStream::step(int rows) {
  if (failed_ || finished_) return !failed_;
  const size_t stride = static_cast<size_t>(width_) * 3;
  for (int k = 0; k < rows && row_ < height_; ++k, ++row_) {
    // The "sub" filter: each byte less the one a pixel to its left, which
    // flattens the card's smooth colours into long runs.
    const uint8_t* src = rgb_.data() + static_cast<size_t>(row_) * stride;
    line_[0] = 1;
    for (size_t i = 0; i < stride; ++i) line_[1 + i] = static_cast<uint8_t>(src[i] - (i >= 3 ? src[i - 3] : 0));
    if (!deflateMore(line_.data(), line_.size(), false)) {
      failed_ = true;
      return false;
    }
  }
  if (row_ == height_) {
    if (!deflateMore(nullptr, 0, true)) {
      failed_ = true;
      return false;
    }
    finished_ = true;
    rgb_.clear();
    rgb_.shrink_to_fit();
  }
  return true;
}

std::string PngStream::bytes() const {
  if (!finished_ || failed_) return {};
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  put32(ihdr, static_cast<uint32_t>(width_));
  put32(ihdr, static_cast<uint32_t>(height_));
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no interlace
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", idat_);
  chunk(out, "IEND", "");
  return out;
}

}  // namespace eng
