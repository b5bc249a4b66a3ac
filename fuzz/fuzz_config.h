// A configuration folder of the fuzzer's own, so that the preferences it feeds never touch the
// user's: made once, XDG_CONFIG_HOME pointed at it.
#pragma once

#include <cstdlib>
#include <string>

namespace qrv::fuzz {

inline std::string privateConfigFolder(const char* name) {
  std::string pattern = std::string("/tmp/qrv-fuzz-") + name + "-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
  return pattern;
}

}  // namespace qrv::fuzz
