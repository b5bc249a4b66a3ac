#include "host/library.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace qrv::host {

std::unique_ptr<SharedLibrary> SharedLibrary::open(const std::string& path, std::string* error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    if (error) *error = "no such file";
    return nullptr;
  }
  // A bare name would be searched on the library path; the caller means this file.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  void* handle = ::dlopen(file.c_str(), RTLD_LOCAL | RTLD_NOW);
  if (!handle) {
    const char* text = ::dlerror();
    std::string reason = text ? text : "cannot be loaded";
    // The loader's text starts with the file name, which the caller already reports.
    if (reason.rfind(file + ": ", 0) == 0) reason.erase(0, file.size() + 2);
    if (error) *error = reason;
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary() {
  if (handle) ::dlclose(handle);
}

void* SharedLibrary::symbol(const char* name) const {
  return handle ? ::dlsym(handle, name) : nullptr;
}

}  // namespace qrv::host
