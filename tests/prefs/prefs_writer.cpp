// The second process of the concurrency test: waits for the go byte on its standard input, then
// writes count integer keys "<prefix>-<n>" = n, each set and synchronised on its own, and the
// shared key "last" each time. Exit 0 when every synchronise succeeded.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/prefs/preferences.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::string id = argv[1], prefix = argv[2];
  const long count = std::strtol(argv[3], nullptr, 10);
  char go = 0;
  if (read(STDIN_FILENO, &go, 1) != 1) return 3;
  qrv::prefs::Preferences store(id);
  for (long n = 0; n < count; ++n) {
    store.setInteger(prefix + "-" + std::to_string(n), n);
    store.setString("last", prefix);
    if (!store.synchronize()) return 1;
  }
  return 0;
}
