#include "utility/money.h"

#include "engine/log.h"
#include "engine/native.h"
#include "utility/fileParsing.h"

namespace money {
namespace {

constexpr const char* kBank = "user_balance";
constexpr const char* kCash = "user_cash";

// One way money moves: taken from one field (or from nowhere) and put in another.
struct Way {
  const char* from;  // nullptr: new money (a prize, a piggy bank)
  const char* to;
};

constexpr Way kWithdraw{kBank, kCash};
constexpr Way kDeposit{kCash, kBank};
constexpr Way kEarn{nullptr, kCash};

// getUserData hands back a repaired record, so both fields are whole numbers.
long long field(const UserShopData& r, const char* key) { return r.at(key).get<long long>(); }

Booking check(const UserShopData& r, const Way& way, long long amount) {
  if (amount < 0) return Booking::refused;
  if (way.from && field(r, way.from) < amount) return Booking::refused;
  // Never past what a record may hold: read again, it would be clamped.
  long long sum = 0;
  if (__builtin_add_overflow(field(r, way.to), amount, &sum) || sum > kMaxMoney) return Booking::full;
  return Booking::booked;
}

Booking move(const eng::Files& files, const Way& way, long long amount) {
  UserShopData r = getUserData(files);
  if (const Booking b = check(r, way, amount); b != Booking::booked) return b;
  if (way.from) r[way.from] = field(r, way.from) - amount;
  r[way.to] = field(r, way.to) + amount;
  if (saveShopData(files, r)) return Booking::booked;
  eng::log::console("money: " + std::to_string(amount) +
                    " could not be saved; the balances stay as they were. To keep play money the game must be "
                    "able to write " + std::string(kUserDataFile) + " in " + files.documents() +
                    ": make room on the disk, make the folder writable, or start the game with --documents DIR");
  return Booking::notSaved;
}

}  // namespace

long long bank(const eng::Files& files) { return field(getUserData(files), kBank); }
long long cash(const eng::Files& files) { return field(getUserData(files), kCash); }

Booking withdraw(const eng::Files& files, long long amount) { return move(files, kWithdraw, amount); }
Booking deposit(const eng::Files& files, long long amount) { return move(files, kDeposit, amount); }
Booking addCash(const eng::Files& files, long long amount) { return move(files, kEarn, amount); }

void tellNotKept(eng::Native& native, Booking booking, std::function<void()> then) {
  auto answered = [then = std::move(then)](int, const std::string&) {
    if (then) then();
  };
  if (booking == Booking::full)
    native.showAlert("So Much Money!", "There is no room for any more money!", {"Okay"}, answered);
  else
    native.showAlert("Oops!", "The bank could not keep this money. Ask a grown-up for help!", {"Okay"}, answered);
}

}  // namespace money
