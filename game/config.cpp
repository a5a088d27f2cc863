#include "config.h"

#include <cctype>

#include "engine/log.h"

// Start-up sets every one of these again; the values they start with are the
// same, so a module tested on its own sees what the running game sees.
float totalWidth = config::contentWidth, totalHeight = config::contentHeight, leftSide = 0,
      rightSide = config::contentWidth, topSide = 0, bottomSide = config::contentHeight;
std::string FONT = config::displayFont, font1 = config::displayFont;
long long STARTING_ATM_BALANCE = 2000, STARTING_CASH_BALANCE = 0;
bool ENABLE_DEMO_GAME_BUTTON = true;
std::string DEMO_GAME_URL, MORE_GAMES_LINK;
std::vector<AdNetworkEntry> WATERFALL_ORDER;
bool PARENTAL_GATE = true;
bool SPOKEN_WORDS = true;
bool KIOSK = false;
eng::Json toysData, machinesData;

void setScreenEdges(float contentW, float contentH, float originX, float originY) {
  // The origin is the visible corner in content coordinates and is negative when the screen shows
  // more than the content area. With a content width of 768 and an origin of -40, the total width
  // is 848, the left side -40 and the right side 808.
  totalWidth = contentW - 2 * originX;
  totalHeight = contentH - 2 * originY;
  leftSide = originX;
  rightSide = contentW - originX;
  topSide = originY;
  bottomSide = contentH - originY;
}

// ---------------------------------------------------------------------------
// Deployment settings

std::vector<AdNetworkEntry> defaultWaterfallOrder() { return {{"applovin", "", ""}, {"admob", "", ""}}; }

namespace {

void say(const std::string& line) { eng::log::console("settings.json: " + line); }

// Tells whether `count` characters starting at `from` all pass the test; a text too short for that
// range fails. The characters are passed as unsigned char because the ctype functions are
// undefined for other negative values.
bool allOf(const std::string& s, size_t from, size_t count, int (*pred)(int)) {
  if (s.size() < from + count) return false;
  for (size_t i = from; i < from + count; ++i)
    if (!pred(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// Takes and returns int so that it can be handed to allOf() just like isdigit.
int isKeyChar(int c) { return std::isalnum(c) || c == '-' || c == '_'; }

// An AppLovin SDK key: 86 letters, digits, "-" and "_".
bool looksLikeAppLovinKey(const std::string& s) { return s.size() == 86 && allOf(s, 0, 86, isKeyChar); }

// An AdMob unit: "ca-app-pub-", 16 digits of the publisher, "/", 10 digits of the unit.
bool looksLikeAdMobUnit(const std::string& s) {
  // The parts add up to 11 + 16 + 1 + 10 = 38 characters: publisher digits at 11 to 26, the slash
  // at 27, unit digits at 28 to 37. The length is tested first, so s[27] exists when it is read.
  return s.size() == 38 && s.compare(0, 11, "ca-app-pub-") == 0 && allOf(s, 11, 16, ::isdigit) && s[27] == '/' &&
         allOf(s, 28, 10, ::isdigit);
}

// Reads one text setting; a wrong type leaves it empty. Never prints the value.
std::string textSetting(const eng::Json& obj, const std::string& key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    say(where + key + " is not set");
    return "";
  }
  if (!it->is_string()) {
    say(where + key + " must be a text; left empty");
    return "";
  }
  return it->get<std::string>();
}

// Like textSetting(), but an id that is absent or null is normal and gives an empty text without a
// console line. Only a value of another type is reported.
std::string optionalId(const eng::Json& obj, const std::string& key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return "";
  if (!it->is_string()) {
    say(where + key + " must be a text; left empty");
    return "";
  }
  return it->get<std::string>();
}

// Keeps the order of the file, since that is the order in which the networks are tried. An entry
// is dropped only if it is not an object or names no network; an id of unexpected form is reported
// but kept.
std::vector<AdNetworkEntry> readWaterfall(const eng::Json& list) {
  std::vector<AdNetworkEntry> out;
  for (size_t i = 0; i < list.size(); ++i) {
    const eng::Json& e = list[i];
    const std::string where = "WATERFALL_ORDER entry " + std::to_string(i + 1);
    if (!e.is_object()) {
      say(where + " is not an object; skipped");
      continue;
    }
    AdNetworkEntry entry;
    auto type = e.find("adType");
    // The order of the tests matters: the text may be fetched only once the value is known to
    // exist and to be a string.
    if (type == e.end() || !type->is_string() || type->get<std::string>().empty()) {
      say(where + " names no network in adType; skipped");
      continue;
    }
    entry.adType = type->get<std::string>();
    const std::string who = where + " (" + eng::excerpt(entry.adType) + ")";
    entry.INT_ID = optionalId(e, "INT_ID", who + ": ");
    entry.BANNER_ID = optionalId(e, "BANNER_ID", who + ": ");
    if (entry.adType == "applovin") {
      // An empty id is not checked for its form: the adapter gets it as it is and does not start
      // the network.
      if (!entry.INT_ID.empty() && !looksLikeAppLovinKey(entry.INT_ID))
        say(who + ": INT_ID does not look like an SDK key (86 letters, digits, - and _)");
      if (!entry.BANNER_ID.empty()) {
        // The AppLovin adapter shows no banners; keeping the id would send
        // every banner request to a network that cannot show one.
        say(who + ": this network shows no banners; BANNER_ID is not used");
        entry.BANNER_ID.clear();
      }
    } else if (entry.adType == "admob") {
      const char* form = " does not look like an ad unit (ca-app-pub-<16 digits>/<10 digits>)";
      if (!entry.INT_ID.empty() && !looksLikeAdMobUnit(entry.INT_ID)) say(who + ": INT_ID" + form);
      if (!entry.BANNER_ID.empty() && !looksLikeAdMobUnit(entry.BANNER_ID)) say(who + ": BANNER_ID" + form);
    } else {
      // The entry still goes into the list; waterfall::initialize() reports it again and skips it.
      say(who + ": no adapter of that name");
    }
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace

// Always returns usable settings: whatever is missing or of the wrong type keeps its default or is
// left empty, with a console line for most such cases.
DeploymentSettings readDeploymentSettings(const std::string& path) {
  DeploymentSettings s;
  // Stands unless the file holds a list. An empty list, or one whose entries are all skipped, does
  // replace it and leaves no network to try.
  s.WATERFALL_ORDER = defaultWaterfallOrder();
  if (!eng::fileExists(path)) {
    say("missing; the links and the ad ids are left empty");
    return s;
  }
  std::string error;
  std::optional<eng::Json> j = eng::loadJsonFile(path, &error);
  // j is empty when the file could not be read or parsed, and then `error` says why; a file that
  // parses to a list or a number leaves `error` out of it.
  if (!j || !j->is_object()) {
    // The parser's own message may quote the file, ids included: not printed.
    say(std::string(j ? "not a JSON object" : error) + "; the links and the ad ids are left empty");
    return s;
  }
  s.DEMO_GAME_URL = textSetting(*j, "DEMO_GAME_URL", "");
  s.MORE_GAMES_LINK = textSetting(*j, "MORE_GAMES_LINK", "");
  // Only a real true or false changes the gate. The text "false" in quotes is reported and does
  // not switch it off.
  auto gate = j->find("PARENTAL_GATE");
  if (gate == j->end()) {
    say("PARENTAL_GATE is not set; the gate stays on");
  } else if (!gate->is_boolean()) {
    say("PARENTAL_GATE must be true or false; the gate stays on");
  } else {
    s.PARENTAL_GATE = gate->get<bool>();
  }
  // Optional: spoken words stay on unless the file turns them off.
  if (auto words = j->find("SPOKEN_WORDS"); words != j->end()) {
    if (words->is_boolean()) {
      s.SPOKEN_WORDS = words->get<bool>();
    } else {
      say("SPOKEN_WORDS must be true or false; spoken words stay on");
    }
  }
  // Off unless asked for; older files do not name it.
  if (auto kiosk = j->find("KIOSK"); kiosk != j->end()) {
    if (kiosk->is_boolean()) {
      s.KIOSK = kiosk->get<bool>();
    } else {
      say("KIOSK must be true or false; it stays off");
    }
  }
  auto order = j->find("WATERFALL_ORDER");
  if (order == j->end() || !order->is_array()) {
    say(std::string("WATERFALL_ORDER ") + (order == j->end() ? "is not set" : "must be a list") +
        "; the networks are tried in the shipped order with no ids");
  } else {
    s.WATERFALL_ORDER = readWaterfall(*order);
  }
  // Copied as it is, whatever its type; configureStandIns() does the checking.
  if (auto standIn = j->find("AD_STANDIN"); standIn != j->end()) s.AD_STANDIN = *standIn;
  return s;
}

// Overwrites all six globals, also when the file is missing, so nothing of an earlier load
// remains. AD_STANDIN has no global: whoever needs it takes it from readDeploymentSettings().
void loadDeploymentSettings(const std::string& path) {
  DeploymentSettings s = readDeploymentSettings(path);
  DEMO_GAME_URL = s.DEMO_GAME_URL;
  MORE_GAMES_LINK = s.MORE_GAMES_LINK;
  PARENTAL_GATE = s.PARENTAL_GATE;
  SPOKEN_WORDS = s.SPOKEN_WORDS;
  KIOSK = s.KIOSK;
  WATERFALL_ORDER = s.WATERFALL_ORDER;
}

// ---------------------------------------------------------------------------
// Data tables

namespace {

struct Size {
  int width, height;
};

// Pictures `prefix`1.png to `prefix`N.png, one name each (what the prize
// photo calls it): the first ones with their own sizes, the rest all of `rest`.
eng::Json numbered(const std::string& prefix, std::initializer_list<const char*> names, std::initializer_list<Size> own,
                   Size rest = {300, 260}) {
  // Made an array explicitly, so that an empty list of names would give [] and not null.
  eng::Json out = eng::Json::array();
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    // Names and sizes are matched by position, so a name put in the middle also shifts the sizes
    // and the picture numbers after it. The drinks have 35 names and 19 sizes: drink19.png is 303
    // x 279, and drink20.png to drink35.png are all 317 x 264.
    const Size s = i < static_cast<int>(own.size()) ? own.begin()[i] : rest;
    out.push_back({{"image", prefix + std::to_string(i + 1) + ".png"},
                   {"width", s.width},
                   {"height", s.height},
                   {"name", names.begin()[i]}});
  }
  return out;
}

// Every machine picture is drawn on one 1536 x 2731 template, so the keypad,
// the coin counter and the delivery window sit at the same place on all four;
// the coin slot sits lower on the two machines with the shorter keypad.
// `coinColumn` (x, y, width, height) covers the big coin, the counter and the
// slot, which a child taps to put a coin in.
eng::Json machinePicture(const char* image, float slotBottom) {
  constexpr float coinTop = -260;
  return {{"image", image},
          {"width", 1536},
          {"height", 2731},
          {"keypadX", 185},
          {"keypadY", -13},
          {"coinColumn", {185, (coinTop + slotBottom) / 2, 88, slotBottom - coinTop}},
          {"coinText", {185, -160, -63, 130}},
          {"container", {180, 120, -2, 196}}};
}

}  // namespace

eng::Json makeToysData() {
  // Twenty names and twenty sizes, so the fallback size is not used here. A toy added without a
  // size of its own would be entered as 300 x 260.
  return numbered("assets/images/toys/toy",
                  {"Turtle", "Crocodile", "Penguin", "Baby Chick", "Panda", "Lion", "Caterpillar", "Owl", "Bunny",
                   "Octopus", "Puppy", "Monkey", "Dinosaur", "Kitty", "Piggy", "Giraffe", "Whale", "Teddy Bear",
                   "Frog", "Unicorn"},
                  {{742, 631}, {992, 770}, {760, 1093}, {767, 839}, {896, 910}, {885, 897}, {969, 760},
                   {951, 1275}, {880, 1301}, {1222, 1112}, {960, 1040}, {1053, 1141}, {976, 864}, {864, 951},
                   {889, 903}, {643, 993}, {1110, 903}, {976, 1187}, {1134, 1050}, {1004, 1089}});
}

eng::Json makeMachinesData() {
  // Drinks: the keypad reaches all 35 (rows 1-5, columns 1-7).
  eng::Json drinks = numbered("assets/images/vending/vending1/drink",
                              {"Cherry Fizz", "Blueberry Fizz", "Orange Juice", "Milk", "Water Bottles", "Lemonade",
                               "Lime Fizz", "Apple Drink", "Chocolate Milk", "Grape Juice", "Orange Drink",
                               "Orange Fizz", "Strawberry Shake", "Strawberry Fizz", "Pineapple Juice",
                               "Sports Drink", "Strawberry Milk", "Apple Juice", "Pink Lemonade", "Grape Fizz",
                               "Pear Juice", "Lemon Drink", "Two Milks", "Banana Fizz", "Peach Shake", "Water",
                               "Melon Juice", "Lemon Zing", "Grape Drink", "Cherry Juice", "Melon Fizz",
                               "Milk and Cookie", "Blueberry Shake", "Banana Juice", "Coconut Drink"},
                              {{297, 255}, {366, 260}, {317, 302}, {317, 274}, {314, 233}, {324, 306}, {316, 240},
                               {336, 238}, {257, 292}, {280, 264}, {270, 232}, {305, 268}, {290, 251}, {298, 214},
                               {286, 294}, {295, 323}, {251, 289}, {277, 238}, {303, 279}},
                              {317, 264});
  // Snacks: codes reach products 1 to 26.
  eng::Json snacks = numbered("assets/images/vending/vending2/snack",
                              {"Chips", "Popcorn", "Pretzels", "Cookies", "Cheese Chips", "Chip Stack", "Cereal Bar",
                               "Crackers", "Peanuts", "Cookie Stack", "Cheese Puffs", "Teddy Crackers",
                               "Fish Crackers", "Nachos", "Pretzel Sticks", "Potato Chips", "Cheese Crackers",
                               "Chip Tube", "Big Cookie", "Popcorn Tub", "Trail Mix", "Wafers", "Breadsticks",
                               "Crisps", "Round Crackers", "Granola Bar"},
                              {});
  // Sweets: codes reach products 1 to 16 and 20 to 25; 17 to 19 sit on the
  // shelf but no code selects them.
  eng::Json sweets = numbered("assets/images/vending/vending3/sweet",
                              {"Lollipop", "Candy", "Chocolate Bar", "Gummy Bears", "Pink Donut", "Cupcake",
                               "Candy Canes", "Jelly Beans", "Lollipops", "Candies", "Marshmallows", "Chocolate",
                               "Chocolate Donut", "Cotton Candy", "Gumballs", "Chocolate Heart", "Rainbow Lollipop",
                               "Chocolate Cupcake", "Candy Hearts", "Macarons", "Gummy Worms", "Truffles",
                               "Ice Pops", "Candy Apple", "Star Pops"},
                              {});
  // Fruit and sandwiches: all 35 codes, like the drinks machine.
  eng::Json food = numbered("assets/images/vending/vending4/food",
                            {"Apples", "Bananas", "Sandwich", "Grapes", "Carrots", "Strawberry Yogurt", "Orange",
                             "Strawberries", "Salad", "Pears", "Burger", "Watermelon", "Broccoli", "Cherries",
                             "Cheese", "Green Apple", "Pizza", "Kiwi", "Blueberry Yogurt", "Pineapple", "Sweet Corn",
                             "Peaches", "Hot Dog", "Tomatoes", "Green Grapes", "Eggs", "Fruit Cup", "Bagel",
                             "Blueberries", "Egg Sandwich", "Lemon and Lime", "Croissant", "Veggie Sticks",
                             "Oranges", "Peas"},
                            {});
  eng::Json set = eng::Json::array();
  set.push_back({{"items", drinks}, {"machine", machinePicture("assets/images/vending/vending1.png", -99)}});
  set.push_back({{"items", snacks}, {"machine", machinePicture("assets/images/vending/vending2.png", -99)}});
  set.push_back({{"items", sweets}, {"machine", machinePicture("assets/images/vending/vending3.png", -70)}});
  set.push_back({{"items", food}, {"machine", machinePicture("assets/images/vending/vending4.png", -70)}});
  return eng::Json::array({set});
}
