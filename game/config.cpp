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
eng::Json toysData, machinesData;

void setScreenEdges(float contentW, float contentH, float originX, float originY) {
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

bool allOf(const std::string& s, size_t from, size_t count, int (*pred)(int)) {
  if (s.size() < from + count) return false;
  for (size_t i = from; i < from + count; ++i)
    if (!pred(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

int isKeyChar(int c) { return std::isalnum(c) || c == '-' || c == '_'; }

// An AppLovin SDK key: 86 letters, digits, "-" and "_".
bool looksLikeAppLovinKey(const std::string& s) { return s.size() == 86 && allOf(s, 0, 86, isKeyChar); }

// An AdMob unit: "ca-app-pub-", 16 digits of the publisher, "/", 10 digits of the unit.
bool looksLikeAdMobUnit(const std::string& s) {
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

std::string optionalId(const eng::Json& obj, const std::string& key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return "";
  if (!it->is_string()) {
    say(where + key + " must be a text; left empty");
    return "";
  }
  return it->get<std::string>();
}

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
    if (type == e.end() || !type->is_string() || type->get<std::string>().empty()) {
      say(where + " names no network in adType; skipped");
      continue;
    }
    entry.adType = type->get<std::string>();
    entry.INT_ID = optionalId(e, "INT_ID", where + " (" + entry.adType + "): ");
    entry.BANNER_ID = optionalId(e, "BANNER_ID", where + " (" + entry.adType + "): ");
    const std::string who = where + " (" + entry.adType + ")";
    if (entry.adType == "applovin") {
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
      say(who + ": no adapter of that name");
    }
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace

DeploymentSettings readDeploymentSettings(const std::string& path) {
  DeploymentSettings s;
  s.WATERFALL_ORDER = defaultWaterfallOrder();
  if (!eng::fileExists(path)) {
    say("missing; the links and the ad ids are left empty");
    return s;
  }
  std::string error;
  std::optional<eng::Json> j = eng::loadJsonFile(path, &error);
  if (!j || !j->is_object()) {
    // The parser's own message may quote the file, ids included: not printed.
    say(std::string(j ? "not a JSON object" : error) + "; the links and the ad ids are left empty");
    return s;
  }
  s.DEMO_GAME_URL = textSetting(*j, "DEMO_GAME_URL", "");
  s.MORE_GAMES_LINK = textSetting(*j, "MORE_GAMES_LINK", "");
  auto gate = j->find("PARENTAL_GATE");
  if (gate == j->end()) {
    say("PARENTAL_GATE is not set; the gate stays on");
  } else if (!gate->is_boolean()) {
    say("PARENTAL_GATE must be true or false; the gate stays on");
  } else {
    s.PARENTAL_GATE = gate->get<bool>();
  }
  auto order = j->find("WATERFALL_ORDER");
  if (order == j->end() || !order->is_array()) {
    say(std::string("WATERFALL_ORDER ") + (order == j->end() ? "is not set" : "must be a list") +
        "; the networks are tried in the shipped order with no ids");
  } else {
    s.WATERFALL_ORDER = readWaterfall(*order);
  }
  if (auto standIn = j->find("AD_STANDIN"); standIn != j->end()) s.AD_STANDIN = *standIn;
  return s;
}

void loadDeploymentSettings(const std::string& path) {
  DeploymentSettings s = readDeploymentSettings(path);
  DEMO_GAME_URL = s.DEMO_GAME_URL;
  MORE_GAMES_LINK = s.MORE_GAMES_LINK;
  PARENTAL_GATE = s.PARENTAL_GATE;
  WATERFALL_ORDER = s.WATERFALL_ORDER;
}

// ---------------------------------------------------------------------------
// Data tables

namespace {

struct Picture {
  const char* image;
  int width, height;
};

eng::Json pictures(std::initializer_list<Picture> list) {
  eng::Json out = eng::Json::array();
  for (const Picture& p : list) out.push_back({{"image", p.image}, {"width", p.width}, {"height", p.height}});
  return out;
}

// Every machine picture is drawn on one 1536 x 2731 template, so the keypad,
// the coin slot and the delivery window sit at the same place on all four.
eng::Json machinePicture(const char* image) {
  return {{"image", image},
          {"width", 1536},
          {"height", 2731},
          {"keypadX", 185},
          {"keypadY", -13},
          {"coinText", {185, -160, -63, 130}},
          {"container", {180, 120, -2, 196}}};
}

}  // namespace

eng::Json makeToysData() {
  return pictures({
      {"assets/images/toys/toy1.png", 742, 631},    {"assets/images/toys/toy2.png", 992, 770},
      {"assets/images/toys/toy3.png", 760, 1093},   {"assets/images/toys/toy4.png", 767, 839},
      {"assets/images/toys/toy5.png", 896, 910},    {"assets/images/toys/toy6.png", 885, 897},
      {"assets/images/toys/toy7.png", 969, 760},    {"assets/images/toys/toy8.png", 951, 1275},
      {"assets/images/toys/toy9.png", 880, 1301},   {"assets/images/toys/toy10.png", 1222, 1112},
      {"assets/images/toys/toy11.png", 960, 1040},  {"assets/images/toys/toy12.png", 1053, 1141},
      {"assets/images/toys/toy13.png", 976, 864},   {"assets/images/toys/toy14.png", 864, 951},
      {"assets/images/toys/toy15.png", 889, 903},   {"assets/images/toys/toy16.png", 643, 993},
      {"assets/images/toys/toy17.png", 1110, 903},  {"assets/images/toys/toy18.png", 976, 1187},
      {"assets/images/toys/toy19.png", 1134, 1050}, {"assets/images/toys/toy20.png", 1004, 1089},
  });
}

eng::Json makeMachinesData() {
  // Drinks: the keypad reaches all 35 (rows 1-5, columns 1-7).
  eng::Json drinks = pictures({
      {"assets/images/vending/vending1/drink1.png", 297, 255},  {"assets/images/vending/vending1/drink2.png", 366, 260},
      {"assets/images/vending/vending1/drink3.png", 317, 302},  {"assets/images/vending/vending1/drink4.png", 317, 274},
      {"assets/images/vending/vending1/drink5.png", 314, 233},  {"assets/images/vending/vending1/drink6.png", 324, 306},
      {"assets/images/vending/vending1/drink7.png", 316, 240},  {"assets/images/vending/vending1/drink8.png", 336, 238},
      {"assets/images/vending/vending1/drink9.png", 257, 292},  {"assets/images/vending/vending1/drink10.png", 280, 264},
      {"assets/images/vending/vending1/drink11.png", 270, 232}, {"assets/images/vending/vending1/drink12.png", 305, 268},
      {"assets/images/vending/vending1/drink13.png", 290, 251}, {"assets/images/vending/vending1/drink14.png", 298, 214},
      {"assets/images/vending/vending1/drink15.png", 286, 294}, {"assets/images/vending/vending1/drink16.png", 295, 323},
      {"assets/images/vending/vending1/drink17.png", 251, 289}, {"assets/images/vending/vending1/drink18.png", 277, 238},
      {"assets/images/vending/vending1/drink19.png", 303, 279}, {"assets/images/vending/vending1/drink20.png", 317, 264},
      {"assets/images/vending/vending1/drink21.png", 317, 264}, {"assets/images/vending/vending1/drink22.png", 317, 264},
      {"assets/images/vending/vending1/drink23.png", 317, 264}, {"assets/images/vending/vending1/drink24.png", 317, 264},
      {"assets/images/vending/vending1/drink25.png", 317, 264}, {"assets/images/vending/vending1/drink26.png", 317, 264},
      {"assets/images/vending/vending1/drink27.png", 317, 264}, {"assets/images/vending/vending1/drink28.png", 317, 264},
      {"assets/images/vending/vending1/drink29.png", 317, 264}, {"assets/images/vending/vending1/drink30.png", 317, 264},
      {"assets/images/vending/vending1/drink31.png", 317, 264}, {"assets/images/vending/vending1/drink32.png", 317, 264},
      {"assets/images/vending/vending1/drink33.png", 317, 264}, {"assets/images/vending/vending1/drink34.png", 317, 264},
      {"assets/images/vending/vending1/drink35.png", 317, 264},
  });
  // Snacks: codes reach products 1 to 26.
  eng::Json snacks = pictures({
      {"assets/images/vending/vending2/snack1.png", 300, 260},  {"assets/images/vending/vending2/snack2.png", 300, 260},
      {"assets/images/vending/vending2/snack3.png", 300, 260},  {"assets/images/vending/vending2/snack4.png", 300, 260},
      {"assets/images/vending/vending2/snack5.png", 300, 260},  {"assets/images/vending/vending2/snack6.png", 300, 260},
      {"assets/images/vending/vending2/snack7.png", 300, 260},  {"assets/images/vending/vending2/snack8.png", 300, 260},
      {"assets/images/vending/vending2/snack9.png", 300, 260},  {"assets/images/vending/vending2/snack10.png", 300, 260},
      {"assets/images/vending/vending2/snack11.png", 300, 260}, {"assets/images/vending/vending2/snack12.png", 300, 260},
      {"assets/images/vending/vending2/snack13.png", 300, 260}, {"assets/images/vending/vending2/snack14.png", 300, 260},
      {"assets/images/vending/vending2/snack15.png", 300, 260}, {"assets/images/vending/vending2/snack16.png", 300, 260},
      {"assets/images/vending/vending2/snack17.png", 300, 260}, {"assets/images/vending/vending2/snack18.png", 300, 260},
      {"assets/images/vending/vending2/snack19.png", 300, 260}, {"assets/images/vending/vending2/snack20.png", 300, 260},
      {"assets/images/vending/vending2/snack21.png", 300, 260}, {"assets/images/vending/vending2/snack22.png", 300, 260},
      {"assets/images/vending/vending2/snack23.png", 300, 260}, {"assets/images/vending/vending2/snack24.png", 300, 260},
      {"assets/images/vending/vending2/snack25.png", 300, 260}, {"assets/images/vending/vending2/snack26.png", 300, 260},
  });
  // Sweets: codes reach products 1 to 16 and 20 to 25; 17 to 19 sit on the
  // shelf but no code selects them.
  eng::Json sweets = pictures({
      {"assets/images/vending/vending3/sweet1.png", 300, 260},  {"assets/images/vending/vending3/sweet2.png", 300, 260},
      {"assets/images/vending/vending3/sweet3.png", 300, 260},  {"assets/images/vending/vending3/sweet4.png", 300, 260},
      {"assets/images/vending/vending3/sweet5.png", 300, 260},  {"assets/images/vending/vending3/sweet6.png", 300, 260},
      {"assets/images/vending/vending3/sweet7.png", 300, 260},  {"assets/images/vending/vending3/sweet8.png", 300, 260},
      {"assets/images/vending/vending3/sweet9.png", 300, 260},  {"assets/images/vending/vending3/sweet10.png", 300, 260},
      {"assets/images/vending/vending3/sweet11.png", 300, 260}, {"assets/images/vending/vending3/sweet12.png", 300, 260},
      {"assets/images/vending/vending3/sweet13.png", 300, 260}, {"assets/images/vending/vending3/sweet14.png", 300, 260},
      {"assets/images/vending/vending3/sweet15.png", 300, 260}, {"assets/images/vending/vending3/sweet16.png", 300, 260},
      {"assets/images/vending/vending3/sweet17.png", 300, 260}, {"assets/images/vending/vending3/sweet18.png", 300, 260},
      {"assets/images/vending/vending3/sweet19.png", 300, 260}, {"assets/images/vending/vending3/sweet20.png", 300, 260},
      {"assets/images/vending/vending3/sweet21.png", 300, 260}, {"assets/images/vending/vending3/sweet22.png", 300, 260},
      {"assets/images/vending/vending3/sweet23.png", 300, 260}, {"assets/images/vending/vending3/sweet24.png", 300, 260},
      {"assets/images/vending/vending3/sweet25.png", 300, 260},
  });
  // Fruit and sandwiches: all 35 codes, like the drinks machine.
  eng::Json food = pictures({
      {"assets/images/vending/vending4/food1.png", 300, 260},  {"assets/images/vending/vending4/food2.png", 300, 260},
      {"assets/images/vending/vending4/food3.png", 300, 260},  {"assets/images/vending/vending4/food4.png", 300, 260},
      {"assets/images/vending/vending4/food5.png", 300, 260},  {"assets/images/vending/vending4/food6.png", 300, 260},
      {"assets/images/vending/vending4/food7.png", 300, 260},  {"assets/images/vending/vending4/food8.png", 300, 260},
      {"assets/images/vending/vending4/food9.png", 300, 260},  {"assets/images/vending/vending4/food10.png", 300, 260},
      {"assets/images/vending/vending4/food11.png", 300, 260}, {"assets/images/vending/vending4/food12.png", 300, 260},
      {"assets/images/vending/vending4/food13.png", 300, 260}, {"assets/images/vending/vending4/food14.png", 300, 260},
      {"assets/images/vending/vending4/food15.png", 300, 260}, {"assets/images/vending/vending4/food16.png", 300, 260},
      {"assets/images/vending/vending4/food17.png", 300, 260}, {"assets/images/vending/vending4/food18.png", 300, 260},
      {"assets/images/vending/vending4/food19.png", 300, 260}, {"assets/images/vending/vending4/food20.png", 300, 260},
      {"assets/images/vending/vending4/food21.png", 300, 260}, {"assets/images/vending/vending4/food22.png", 300, 260},
      {"assets/images/vending/vending4/food23.png", 300, 260}, {"assets/images/vending/vending4/food24.png", 300, 260},
      {"assets/images/vending/vending4/food25.png", 300, 260}, {"assets/images/vending/vending4/food26.png", 300, 260},
      {"assets/images/vending/vending4/food27.png", 300, 260}, {"assets/images/vending/vending4/food28.png", 300, 260},
      {"assets/images/vending/vending4/food29.png", 300, 260}, {"assets/images/vending/vending4/food30.png", 300, 260},
      {"assets/images/vending/vending4/food31.png", 300, 260}, {"assets/images/vending/vending4/food32.png", 300, 260},
      {"assets/images/vending/vending4/food33.png", 300, 260}, {"assets/images/vending/vending4/food34.png", 300, 260},
      {"assets/images/vending/vending4/food35.png", 300, 260},
  });
  eng::Json set = eng::Json::array();
  set.push_back({{"items", drinks}, {"machine", machinePicture("assets/images/vending/vending1.png")}});
  set.push_back({{"items", snacks}, {"machine", machinePicture("assets/images/vending/vending2.png")}});
  set.push_back({{"items", sweets}, {"machine", machinePicture("assets/images/vending/vending3.png")}});
  set.push_back({{"items", food}, {"machine", machinePicture("assets/images/vending/vending4.png")}});
  return eng::Json::array({set});
}
