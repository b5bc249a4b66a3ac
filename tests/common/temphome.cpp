/*
 * Creates a uniquely named tree and redirects a process-wide variable to it until destruction, so
 * overlapping instances must end in reverse order.
 */
#include "tests/common/temphome.h"

#include <cstdlib>
#include <stdexcept>

namespace qrv::test {

TempHome::TempHome(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp fills in the X's in place, so pattern then holds the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  dir = pattern;
  std::filesystem::create_directories(dir / "config");
  std::filesystem::create_directories(dir / "files");
  // A variable set to empty still counts as set and comes back empty.
  if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
    previous = old;
    hadPrevious = true;
  }
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
}

TempHome::~TempHome() {
  if (hadPrevious) {
    setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  // With an error_code, a filesystem failure cannot throw out of the destructor.
  std::error_code ignored;
  // Tests make files/ read-only to see saves refused.
  std::filesystem::permissions(dir / "files", std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace qrv::test
