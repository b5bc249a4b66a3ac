// The preferences reader on any file, and the merge of a change into it: the merged file must
// read back as what was there plus the change.
#include <cstdint>
#include <cstdlib>

#include "platform/prefs/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const unsigned char> bytes(data, size);
  qrv::prefs::Values before = qrv::prefs::readPreferenceValues(bytes);
  const qrv::prefs::Changes changes = {{"fuzz", qrv::prefs::Value(std::int64_t{-7})},
                                       {"CurrDir", std::nullopt}};
  const std::vector<unsigned char> merged = qrv::prefs::mergePreferences(bytes, changes);
  if (merged.empty()) return 0;  // a file at the reader's limits takes no more
  const qrv::prefs::Values after = qrv::prefs::readPreferenceValues(merged);
  before.erase("CurrDir");
  before.insert_or_assign("fuzz", qrv::prefs::Value(std::int64_t{-7}));
  if (after != before) std::abort();
  return 0;
}
