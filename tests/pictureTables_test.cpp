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

// Flattens both tables into one list: the toys first, then for each machine its own picture
// followed by its products. The labels count from 1, so index 0 reads "toy 1".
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
  // 20 toys, 4 machine pictures and the products of the four machines, 145 in all. Without this
  // count, an emptied table would pass the loop below unnoticed.
  EXPECT_EQ(listed.size(), 20u + 4 + 35 + 26 + 25 + 35);
  for (const Listed& l : listed) {
    SCOPED_TRACE(l.where);
    const std::string image = l.entry["image"].get<std::string>();
    const auto size = pngSize(std::string(PENNY_RESOURCES_DIR) + "/" + image);
    // Stops the test at the first unreadable picture, since size is dereferenced just below; a
    // wrong size only records a failure and the loop goes on.
    ASSERT_TRUE(size) << image << " was not made by the art build";
    EXPECT_EQ(l.entry["width"].get<int>(), size->first) << image;
    EXPECT_EQ(l.entry["height"].get<int>(), size->second) << image;
  }
}

}  // namespace
