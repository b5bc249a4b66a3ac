/*
 * Keeps one process-wide list of tables behind a mutex and searches it in order of registration,
 * so the earliest entry wins when names repeat.
 */
#include "platform/gui/resource.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace qrv::gui {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<std::span<const Resource>> tables;
};

Registry& registry() {
  // Built at first use, so registration also works during static initialisation.
  static Registry r;
  return r;
}

}  // namespace

void registerResources(std::span<const Resource> table) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // Tables are compared by address and length, not by content.
  const bool known = std::any_of(r.tables.begin(), r.tables.end(), [&](const auto& t) {
    return t.data() == table.data() && t.size() == table.size();
  });
  if (!known) r.tables.push_back(table);
}

const Resource* findResource(std::string_view name) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  for (const auto& table : r.tables) {
    for (const Resource& res : table) {
      // Entries without a name are skipped; the result points into the registered table, so it
      // stays valid when the list grows.
      if (res.name && name == res.name) return &res;
    }
  }
  return nullptr;
}

}  // namespace qrv::gui
