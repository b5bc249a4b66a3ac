// Resources embedded in a plug-in: named byte blobs (panel bitmaps as PNG), found by name.
// The panel-art library supplies a table; the editor registers it before loading bitmaps.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace qrv::gui {

struct Resource {
  const char* name;  // for example "bmp00128.png"
  const unsigned char* data;
  std::size_t size;
};

// Adds a table to the process-wide set (idempotent per table). A table and the bytes it points
// at must outlive every lookup and never change: decoded images are shared by data address.
void registerResources(std::span<const Resource> table);
// The resource of that exact name, or nullptr.
const Resource* findResource(std::string_view name);

}  // namespace qrv::gui
