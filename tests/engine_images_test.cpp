// A picture is checked when asked for and decoded when drawn, alone or with
// others on worker threads, into the pixels the general reader gives; a
// broken or missing one says so once; a renderer's released pixels are read
// again for the next one that asks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <webp/encode.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <zlib.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/png.h"
#include "support/headless.h"

namespace {

const char* kCoin = "assets/images/vending/coin.png";

struct EngineImages : pwtest::Headless {};

TEST_F(EngineImages, APictureIsCheckedWhenAskedForAndDecodedWhenDrawn) {
  const char* kOther = "assets/images/menu/title.png";
  eng::DecodePool pool(2);
  eng::Images images(PENNY_RESOURCES_DIR, pool);
  const eng::ImageInfo* info = images.get(kCoin);
  ASSERT_TRUE(info->ok);
  SDL_Surface* general = IMG_Load((std::string(PENNY_RESOURCES_DIR) + "/" + kCoin).c_str());
  ASSERT_NE(general, nullptr);
  SDL_Surface* b = SDL_ConvertSurfaceFormat(general, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(general);
  EXPECT_EQ(info->width, b->w);
  EXPECT_EQ(info->height, b->h);
  auto same = [&](SDL_Surface* a) {
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    for (int y = 0; y < b->h; ++y)
      ASSERT_EQ(0, std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                               static_cast<uint8_t*>(b->pixels) + y * b->pitch, size_t(b->w) * 4));
    SDL_FreeSurface(a);
  };
  same(images.take(kCoin, b->w, b->h));
  same(images.take(kCoin, b->w, b->h));  // again for another renderer
  same(images.take(kCoin, 5000, 5000));  // never larger than it is
  // Decoded side by side on the pool, as a frame's new pictures are, or
  // ahead; taken over when drawn.
  for (auto when : {eng::DecodePool::When::now, eng::DecodePool::When::ahead}) {
    images.decode(kCoin, b->w, b->h, when);
    images.decode(kOther, 10, 10, when);
    same(images.take(kCoin, b->w, b->h));
    SDL_Surface* other = images.take(kOther, 10, 10);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->w, 10);
    SDL_FreeSurface(other);
  }
  // Decoded at one size and wanted at a smaller one; forgotten on its way.
  images.decode(kCoin, b->w, b->h, eng::DecodePool::When::ahead);
  SDL_Surface* half = images.take(kCoin, b->w / 2, b->h / 2);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->w, b->w / 2);
  SDL_FreeSurface(half);
  images.decode(kOther, 10, 10, eng::DecodePool::When::ahead);
  images.forget(kOther);
  EXPECT_TRUE(images.get(kOther)->ok);
  SDL_FreeSurface(b);
}

TEST_F(EngineImages, ABrokenOrMissingPictureSaysSoOnceWhenAskedFor) {
  const std::string broken = docs() + "/broken.png";
  std::ofstream(broken) << "\x89PNG\r\n\x1a\n not really";
  const std::string missing = docs() + "/none.png";
  expectConsole("not a PNG picture: " + broken);
  expectConsole("missing image: " + missing);
  EXPECT_FALSE(e->images.get(broken)->ok);
  EXPECT_FALSE(e->images.get(missing)->ok);
  EXPECT_FALSE(e->images.get(missing)->ok);  // asked again: said once
  EXPECT_EQ(e->images.take(missing, 1, 1), nullptr);
  e->images.decode(broken, 1, 1, eng::DecodePool::When::now);  // nothing more said
  e->images.decode(missing, 1, 1, eng::DecodePool::When::now);
}

// The page packs each picture as lossless WebP under the picture's own name:
// its size and whether it hides what lies beneath come from its header, its
// pixels are the PNG's, and a cut-off one is a broken picture.
TEST_F(EngineImages, AWebPUnderAPicturesNameIsThatPicture) {
  eng::DecodePool pool(1);
  eng::Images art(PENNY_RESOURCES_DIR, pool);
  for (const char* path : {kCoin, "assets/images/background/1.png"}) {
    SDL_Surface* general = IMG_Load((std::string(PENNY_RESOURCES_DIR) + "/" + path).c_str());
    ASSERT_NE(general, nullptr) << path;
    SDL_Surface* png = SDL_ConvertSurfaceFormat(general, SDL_PIXELFORMAT_ABGR8888, 0);  // R, G, B, A bytes
    SDL_FreeSurface(general);
    uint8_t* encoded = nullptr;
    const size_t n = WebPEncodeLosslessRGBA(static_cast<uint8_t*>(png->pixels), png->w, png->h, png->pitch, &encoded);
    ASSERT_GT(n, 0u) << path;
    const std::string bytes(reinterpret_cast<char*>(encoded), n);
    WebPFree(encoded);
    const std::string file = docs() + "/" + std::filesystem::path(path).filename().string();
    pwtest::writeText(file, bytes);
    const eng::ImageInfo* info = e->images.get(file);
    ASSERT_TRUE(info->ok) << path;
    EXPECT_EQ(info->width, png->w) << path;
    EXPECT_EQ(info->height, png->h) << path;
    EXPECT_EQ(info->opaque, art.get(path)->opaque) << path;
    SDL_Surface* s = e->images.take(file, png->w, png->h);
    ASSERT_NE(s, nullptr) << path;
    for (int y = 0; y < png->h; ++y)
      ASSERT_EQ(0, std::memcmp(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                               static_cast<uint8_t*>(png->pixels) + y * png->pitch, size_t(png->w) * 4))
          << path << " row " << y;
    SDL_FreeSurface(s);
    SDL_FreeSurface(png);
    const std::string cut = docs() + "/cut.webp";
    pwtest::writeText(cut, bytes.substr(0, bytes.size() / 2));
    expectConsole("broken picture: " + cut);
    EXPECT_FALSE(e->images.get(cut)->ok) << path;
    e->images.forget(cut);
  }
  EXPECT_TRUE(art.get("assets/images/background/1.png")->opaque) << "one of each kind";
  EXPECT_FALSE(art.get(kCoin)->opaque);
}

// A PNG of one red pixel, its IDAT holding `data` under a right checksum.
std::string onePixelPng(const std::string& data) {
  auto chunk = [](const char* type, const std::string& body) {
    std::string c;
    for (int shift = 24; shift >= 0; shift -= 8) c += static_cast<char>((body.size() >> shift) & 0xff);
    const std::string typed = type + body;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    c += typed;
    for (int shift = 24; shift >= 0; shift -= 8) c += static_cast<char>((crc >> shift) & 0xff);
    return c;
  };
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", std::string("\0\0\0\1\0\0\0\1\x08\x06\0\0\0", 13)) +
         chunk("IDAT", data) + chunk("IEND", "");
}

std::string deflated(const std::string& raw) {
  uLongf n = compressBound(static_cast<uLong>(raw.size()));
  std::string out(n, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  out.resize(n);
  return out;
}

// A cut-off picture is found when it is asked for; a wrong checksum or a
// broken compressed stream when it is first drawn, said once.
TEST_F(EngineImages, ABrokenPictureSaysSoWhenAskedForOrFirstDrawn) {
  const std::string good = docs() + "/good.png", cut = docs() + "/cut.png";
  const std::string png = onePixelPng(deflated(std::string("\0\xff\0\0\xff", 5)));
  pwtest::writeText(good, png);
  pwtest::writeText(cut, png.substr(0, png.size() - 14));
  expectConsole("broken picture: " + cut);
  EXPECT_TRUE(e->images.get(good)->ok);
  SDL_Surface* px = e->images.take(good, 1, 1);
  EXPECT_NE(px, nullptr);
  SDL_FreeSurface(px);
  EXPECT_FALSE(e->images.get(cut)->ok);
  EXPECT_EQ(e->images.take(cut, 1, 1), nullptr);
  std::string empty = png;  // no pixels across, the rest whole
  empty.replace(16, 4, std::string(4, '\0'));
  const std::string none = docs() + "/none_across.png";
  pwtest::writeText(none, empty);
  expectConsole("broken picture: " + none);
  EXPECT_FALSE(e->images.get(none)->ok);
  std::string flipped = png;
  flipped[flipped.size() - 20] ^= 0x40;  // inside the IDAT: its checksum no longer holds
  for (const auto& [name, bytes] : {std::pair{"/flipped.png", flipped}, {"/garbled.png", onePixelPng("not deflated")}}) {
    const std::string file = docs() + name;
    pwtest::writeText(file, bytes);
    EXPECT_TRUE(e->images.get(file)->ok) << name;
    expectConsole("broken picture: " + file);
    EXPECT_EQ(e->images.take(file, 1, 1), nullptr) << name;
    EXPECT_FALSE(e->images.get(file)->ok) << name;
    EXPECT_EQ(e->images.take(file, 1, 1), nullptr) << name;  // said once
  }
}

// A photo carries a copy of itself a third its size, which a thumbnail reads
// (here its own pixels are spoilt, and still the thumbnail shows); the
// general reader reads the photo as any PNG.
TEST_F(EngineImages, APhotosSmallerCopyServesItsThumbnails) {
  const int w = 768, h = 1136;
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i / 3 / w * 255 / (h - 1));  // dark at the top, light below
  eng::PngStream png(w, h, rgb, 3);
  while (!png.done()) ASSERT_TRUE(png.step(100));
  std::string bytes = png.bytes();
  const std::string copy = eng::smallerCopy(bytes);
  int cw = 0, ch = 0;
  ASSERT_TRUE(eng::plainPng(copy, cw, ch));
  EXPECT_EQ(cw, 256);
  EXPECT_EQ(ch, 379);
  const std::string whole = docs() + "/photo.png";
  pwtest::writeText(whole, bytes);
  SDL_Surface* general = IMG_Load(whole.c_str());
  ASSERT_NE(general, nullptr);
  EXPECT_EQ(general->w, w);
  SDL_FreeSurface(general);
  EXPECT_TRUE(eng::smallerCopy(onePixelPng(deflated(std::string("\0\xff\0\0\xff", 5)))).empty());

  bytes[bytes.rfind("IDAT") + 100] ^= 0x40;  // the photo's own pixels broken (its copy comes first)
  const std::string spoilt = docs() + "/spoilt.png";
  pwtest::writeText(spoilt, bytes);
  SDL_Surface* thumbnail = e->images.take(spoilt, 154, 228);
  ASSERT_NE(thumbnail, nullptr);
  const auto* mid = static_cast<const uint8_t*>(thumbnail->pixels) + 114 * thumbnail->pitch + 77 * 4;
  EXPECT_NEAR(mid[0], 128, 3) << "the shade half way down";
  SDL_FreeSurface(thumbnail);
  expectConsole("broken picture: " + spoilt);
  EXPECT_EQ(e->images.take(spoilt, w, h), nullptr);
}

// The fast reader gives every shipped picture exactly as the general one does.
TEST(PlainPng, EveryShippedPictureDecodesAsTheGeneralReaderDecodesIt) {
  int pictures = 0;
  for (const auto& f : std::filesystem::recursive_directory_iterator(PENNY_RESOURCES_DIR)) {
    if (f.path().extension() != ".png") continue;
    std::ifstream in(f.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    ASSERT_TRUE(eng::plainPng(bytes, w, h)) << f.path() << ": the art build writes plain PNGs";
    std::vector<unsigned char> ours(size_t(w) * h * 4);
    ASSERT_TRUE(eng::decodePlainPng(bytes, ours.data(), size_t(w) * 4)) << f.path();
    SDL_Surface* s = IMG_Load(f.path().c_str());
    ASSERT_NE(s, nullptr) << f.path();
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    ASSERT_TRUE(c && c->w == w && c->h == h) << f.path();
    for (int y = 0; y < h; ++y)
      ASSERT_EQ(0, std::memcmp(static_cast<unsigned char*>(c->pixels) + y * c->pitch, ours.data() + size_t(y) * w * 4,
                               size_t(w) * 4))
          << f.path() << " row " << y;
    SDL_FreeSurface(c);
    ++pictures;
  }
  EXPECT_GT(pictures, 100);
}

// A broken plain PNG is refused, never half decoded.
TEST(PlainPng, ABrokenOneIsRefused) {
  const std::string good = onePixelPng(deflated(std::string("\0\xff\0\0\xff", 5)));
  std::string flipped = good;
  flipped[flipped.size() - 20] ^= 0x40;  // inside the IDAT: its checksum no longer holds
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
  } cases[] = {
      {"whole", good, true},
      {"a flipped bit", flipped, false},
      {"not deflated", onePixelPng("not deflated at all"), false},
      {"an unknown row filter", onePixelPng(deflated(std::string("\x07\xff\0\0\xff", 5))), false},
      {"a row short", onePixelPng(deflated(std::string("\0\xff\0", 3))), false},
      {"cut before IEND", good.substr(0, good.size() - 12), false},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    ASSERT_TRUE(eng::plainPng(c.bytes, w, h)) << c.what;
    unsigned char px[4] = {1, 2, 3, 4};
    EXPECT_EQ(eng::decodePlainPng(c.bytes, px, 4), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(std::string(reinterpret_cast<char*>(px), 4), std::string("\xff\0\0\xff", 4));
    }
  }
}

}  // namespace
