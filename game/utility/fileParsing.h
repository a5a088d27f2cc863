// The game's only writer of files: the player record "userShopData.json" in
// the documents folder, and JSON reading for the layouts. Nothing is kept in
// memory: every read reads the file again, every change writes the whole
// record at once (atomically: a crash leaves the old or the new record).
// Each call is given the engine's folders (eng::Engine::files).
#pragma once
#include <optional>
#include <string>

#include "engine/files.h"

enum class Folder { documents, resources };

// The decoded file; nothing when it does not exist, cannot be opened or is empty.
std::optional<eng::Json> loadData(const eng::Files& files, const std::string& fileName,
                                  Folder folder = Folder::documents);
// Always writes to the documents folder. False when the write failed.
bool saveData(const eng::Files& files, const eng::Json& data, const std::string& fileName,
              Folder folder = Folder::documents);
bool getIfFileExists(const eng::Files& files, const std::string& fileName, Folder folder = Folder::documents);

// The player record's file in the documents folder.
inline constexpr const char* kUserDataFile = "userShopData.json";

// The player record: user_balance, user_cash (whole numbers), user_pin (a
// number in a new record, the typed text after a change), user_name.
using UserShopData = eng::Json;

// The most either balance may hold: a record read with more (or less than 0)
// is clamped, its original kept aside. Far beyond play, and small enough that
// both balances stay exact as doubles and their sum never overflows.
inline constexpr long long kMaxMoney = 1'000'000'000'000'000;

// How a record's text read: whole and right, mended field by field (the
// original must be kept aside before it is written over), or not at all.
enum class RecordState { good, mended, unreadable };
// The record in `text`, mended where it can be; a new record when unreadable.
UserShopData readRecordText(const std::string& text, RecordState& state);

bool getIfStoreDataExists(const eng::Files& files);
void cacheInitialStoreData(const eng::Files& files);
UserShopData getStoreData(const eng::Files& files);
UserShopData getUserData(const eng::Files& files);
bool saveShopData(const eng::Files& files, const UserShopData& record);
void deleteUserData(const eng::Files& files);
void cachePin(const eng::Files& files, const std::string& pin);
