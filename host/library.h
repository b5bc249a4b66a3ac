// A shared object opened with dlopen, closed with the object.
#pragma once

#include <memory>
#include <string>

namespace qrv::host {

class SharedLibrary {
 public:
  // nullptr and a reason in *error when the file cannot be loaded.
  static std::unique_ptr<SharedLibrary> open(const std::string& path, std::string* error);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // A symbol of this object or one it depends on; nullptr when absent.
  void* symbol(const char* name) const;
  // Keeps the code mapped for good: for instances that could not be closed.
  void leak() { handle = nullptr; }

 private:
  explicit SharedLibrary(void* handle) : handle(handle) {}
  void* handle;
};

}  // namespace qrv::host
