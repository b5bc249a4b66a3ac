// One entry of an option menu: a title and flags.
#pragma once

#include <string>

#include "platform/gui/baseobject.h"

// Holds its own copy of the title and keeps its state as bits in one flags value. Checked and
// enabled can change later; separator and title are fixed by the constructor's flags.
class CMenuItem : public CBaseObject {
 public:
  enum Flags {
    kNoFlags = 0,
    kDisabled = 1 << 0,
    kTitle = 1 << 1,
    kChecked = 1 << 2,
    kSeparator = 1 << 3
  };

  explicit CMenuItem(const char* title, long flags = kNoFlags)
      : title(title ? title : ""), flags(flags) {}

  void setTitle(const char* newTitle) { title = newTitle ? newTitle : ""; }
  // The pointer refers to the stored string, so it is no longer valid after setTitle or once the
  // item is gone.
  const char* getTitle() const { return title.c_str(); }
  void setChecked(bool state) { flags = state ? flags | kChecked : flags & ~kChecked; }
  bool isChecked() const { return flags & kChecked; }
  // The stored bit means disabled, so enabling clears it.
  void setEnabled(bool state) { flags = state ? flags & ~kDisabled : flags | kDisabled; }
  bool isEnabled() const { return !(flags & kDisabled); }
  bool isSeparator() const { return flags & kSeparator; }
  bool isTitle() const { return flags & kTitle; }
  long getFlags() const { return flags; }

  bool isTypeOf(const char* s) const override {
    return std::strcmp(s, "CMenuItem") == 0 || CBaseObject::isTypeOf(s);
  }
  const char* getClassName() const override { return "CMenuItem"; }

 private:
  std::string title;
  long flags;
};
