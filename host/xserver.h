// An X server of the process's own: Xvfb on a display it picks itself, stopped with the object.
// For drawing editors where no display is wanted or none exists (tests, screenshots).
#pragma once

#include <sys/types.h>

#include <string>

namespace qrv::host {

class PrivateXServer {
 public:
  // display() is empty when Xvfb could not be started (not installed, or it failed).
  explicit PrivateXServer(int width = 1280, int height = 1024);
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  // ":N", for XOpenDisplay and DISPLAY.
  const std::string& display() const { return name; }

 private:
  pid_t pid = 0;
  std::string name;
};

}  // namespace qrv::host
