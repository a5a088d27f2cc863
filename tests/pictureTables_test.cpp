// The tables of toy and product pictures give each picture's size in pixels;
// the art build draws the pictures. Both must say the same, picture by picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config.h"
#include "engine/png.h"

namespace {

// Width and height from a PNG's header, or nothing for a missing or broken file.
std::optional<std::pair<int, int>> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<char, eng::kPngHeaderBytes> bytes{};
  eng::PngHeader h;
  if (!in.read(bytes.data(), bytes.size()) || !eng::readPngHeader(bytes.data(), bytes.size(), h)) return std::nullopt;
  return std::make_pair(int(h.width), int(h.height));
}

struct Listed {
  std::string where;
  eng::Json entry;  // {"image", "width", "height"}
};

std::vector<Listed> everyListedPicture() {
  std::vector<Listed> out;
  const eng::Json toys = makeToysData();
  for (size_t i = 0; i < toys.size(); ++i) out.push_back({"toy " + std::to_string(i + 1), toys[i]});
  const eng::Json machines = makeMachinesData()[0];
  for (size_t m = 0; m < machines.size(); ++m) {
    const std::string machine = "machine " + std::to_string(m + 1);
    out.push_back({machine, machines[m]["machine"]});
    const eng::Json& items = machines[m]["items"];
    for (size_t i = 0; i < items.size(); ++i)
      out.push_back({machine + " product " + std::to_string(i + 1), items[i]});
  }
  return out;
}

TEST(PictureTables, EverySizeListedIsThePicturesOwn) {
  const std::vector<Listed> listed = everyListedPicture();
  EXPECT_EQ(listed.size(), 20u + 4 + 35 + 26 + 25 + 35);
  for (const Listed& l : listed) {
    SCOPED_TRACE(l.where);
    const std::string image = l.entry["image"].get<std::string>();
    const auto size = pngSize(std::string(PENNY_RESOURCES_DIR) + "/" + image);
    ASSERT_TRUE(size) << image << " was not made by the art build";
    EXPECT_EQ(l.entry["width"].get<int>(), size->first) << image;
    EXPECT_EQ(l.entry["height"].get<int>(), size->second) << image;
  }
}

// The drinks machine comes with its geometry and every drink's size fixed.
TEST(PictureTables, TheDrinksMachineIsAsGiven) {
  const eng::Json first = makeMachinesData()[0][0];
  const eng::Json& m = first["machine"];
  EXPECT_EQ(m["image"], "assets/images/vending/vending1.png");
  EXPECT_EQ(m["width"], 1536);
  EXPECT_EQ(m["height"], 2731);
  EXPECT_EQ(m["keypadX"], 185);
  EXPECT_EQ(m["keypadY"], -13);
  EXPECT_EQ(m["coinText"], eng::Json({185, -160, -63, 130}));
  EXPECT_EQ(m["container"], eng::Json({180, 120, -2, 196})) << "no drop distance: 80 is used";
  const std::vector<std::pair<int, int>> drinks = {
      {297, 255}, {366, 260}, {317, 302}, {317, 274}, {314, 233}, {324, 306}, {316, 240},
      {336, 238}, {257, 292}, {280, 264}, {270, 232}, {305, 268}, {290, 251}, {298, 214},
      {286, 294}, {295, 323}, {251, 289}, {277, 238}, {303, 279}};
  const eng::Json& items = first["items"];
  ASSERT_EQ(items.size(), 35u);
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(items[i]["image"], "assets/images/vending/vending1/drink" + std::to_string(i + 1) + ".png");
    const auto want = i < drinks.size() ? drinks[i] : std::make_pair(317, 264);
    EXPECT_EQ(items[i]["width"], want.first);
    EXPECT_EQ(items[i]["height"], want.second);
  }
}

}  // namespace
