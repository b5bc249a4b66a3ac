// A folder of the test's own for the preferences (XDG_CONFIG_HOME points at its config/) and
// for files (files/); the previous setting comes back and the folder goes at the end.
#pragma once

#include <filesystem>
#include <string>

namespace qrv::test {

class TempHome {
 public:
  explicit TempHome(const std::string& prefix = "qrv-test");
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;
  const std::filesystem::path& path() const { return dir; }

 private:
  std::filesystem::path dir;
  std::string previous;
  bool hadPrevious = false;
};

}  // namespace qrv::test
