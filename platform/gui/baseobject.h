// Reference counting of toolkit objects: an object starts with one reference, remember adds
// one, forget drops one and deletes the object when none is left.
#pragma once

#include <atomic>
#include <cstring>

enum CMessageResult { kMessageUnknown = 0, kMessageNotified = 1 };

// The type query and class name of a toolkit class `name` deriving from `parent`.
#define QRV_TYPE_METHODS(name, parent)                        \
  bool isTypeOf(const char* s) const override {               \
    return std::strcmp(s, #name) == 0 || parent::isTypeOf(s); \
  }                                                           \
  const char* getClassName() const override { return #name; }

class CBaseObject {
 public:
  CBaseObject() = default;
  // A copy is a new object: it starts with its own single reference.
  CBaseObject(const CBaseObject& /*other*/) {}
  CBaseObject& operator=(const CBaseObject& /*other*/) { return *this; }
  virtual ~CBaseObject() = default;

  virtual void remember() { nbReference.fetch_add(1, std::memory_order_relaxed); }
  virtual void forget() {
    if (nbReference.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  long getNbReference() const { return nbReference.load(std::memory_order_relaxed); }

  virtual CMessageResult notify(CBaseObject* /*sender*/, const char* /*message*/) {
    return kMessageUnknown;
  }
  virtual bool isTypeOf(const char* name) const { return std::strcmp(name, "CBaseObject") == 0; }
  virtual const char* getClassName() const { return "CBaseObject"; }

 private:
  std::atomic<long> nbReference{1};
};

// Holds a reference for a scope, so that an object a call may release outlives the call.
class CBaseObjectGuard {
 public:
  explicit CBaseObjectGuard(CBaseObject* object) : object(object) {
    if (object) object->remember();
  }
  ~CBaseObjectGuard() {
    if (object) object->forget();
  }
  CBaseObjectGuard(const CBaseObjectGuard&) = delete;
  CBaseObjectGuard& operator=(const CBaseObjectGuard&) = delete;

 private:
  CBaseObject* object;
};
