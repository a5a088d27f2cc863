// The save record's reader and repair: whatever the file holds, the record
// read is an object with the four fields of the right kinds and the money
// in range, and it writes out and reads back as a good record.
#include <cstdlib>

#include "common.h"
#include "utility/fileParsing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::log::setConsoleEcho(false);
  eng::log::keepNone();
  RecordState state;
  const UserShopData r = readRecordText(fuzz::text(data, size), state);
  if (!r.is_object()) std::abort();
  for (const char* money : {"user_balance", "user_cash"}) {
    if (!r[money].is_number_integer()) std::abort();
    const long long n = r[money].get<long long>();
    if (n < 0 || n > kMaxMoney) std::abort();
  }
  if (!r["user_name"].is_string() || !(r["user_pin"].is_string() || r["user_pin"].is_number_integer())) std::abort();
  RecordState again;
  if (readRecordText(eng::dumpJson(r), again) != r || again != RecordState::good) std::abort();
  return 0;
}
