/*
 * Starts Xvfb as a child process and learns its display number through a pipe. The constructor
 * waits for that number, so display() is settled when it returns. The destructor stops and reaps
 * the child.
 */
#include "host/xserver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qrv::host {

namespace {
constexpr int kStartTimeoutMs = 20000;
}

PrivateXServer::PrivateXServer(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) return;
  const std::string fd = std::to_string(fds[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                        screen.c_str(), "-nolisten",  "tcp",      "-noreset", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int spawned =
      posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Only the child may hold the write end now; otherwise read would not report end of file if Xvfb
  // exits early.
  close(fds[1]);
  if (spawned != 0) {
    // After a failed spawn pid is unspecified, and the destructor signals any positive one.
    pid = 0;
    close(fds[0]);
    return;
  }
  // Xvfb writes the display number once it accepts connections.
  std::string number;
  // Turns "7" and a newline into ":7"; the timeout applies to each byte.
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, kStartTimeoutMs) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) name = ":" + number;
}

PrivateXServer::~PrivateXServer() {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

}  // namespace qrv::host
