/*
 * Picks the server once per process; each successful call then opens a new connection to it.
 */
#include "tests/common/testdisplay.h"

#include <cstdlib>

#include "host/xserver.h"

namespace qrv::test {

Display* openTestDisplay() {
  static const bool started = [] {
    const char* given = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset.
    if (given && *given) return true;
    static const host::PrivateXServer server;
    return !server.display().empty() && setenv("DISPLAY", server.display().c_str(), 1) == 0;
  }();
  return started ? XOpenDisplay(nullptr) : nullptr;
}

}  // namespace qrv::test
