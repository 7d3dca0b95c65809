// The printer device. ORVANTE_PRINTER names a device or file that a listing is appended to;
// without it a listing becomes one job of the lp spooler when lp is on PATH; with neither the
// printer is "not ready". A listing starts with its first write and ends with PrinterFlush.
// The spooler is started directly (no shell), so nothing the user wrote can become a command.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/services.h"

extern char** environ;

namespace platform {
namespace {

int gFd = -1;        // the open listing: the device/file, or our end of the spooler's stdin
pid_t gSpooler = -1;

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string p = path;
  std::size_t start = 0;
  while (start <= p.size()) {
    std::size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    std::string dir = p.substr(start, end - start);
    // An empty PATH entry traditionally means the current folder; a printer command is never
    // taken from there.
    if (!dir.empty()) {
      std::string candidate = dir + "/" + program;
      struct stat st;
      if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0) {
        return candidate;
      }
    }
    start = end + 1;
  }
  return {};
}

bool StartSpooler() {
  std::string lp = FindOnPath("lp");
  if (lp.empty()) return false;
  int sv[2];
  // A socket instead of a pipe, so writes after the spooler died fail with EPIPE instead of
  // raising SIGPIPE (send with MSG_NOSIGNAL).
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return false;
  shutdown(sv[0], SHUT_RD);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, sv[1], STDIN_FILENO);
  // lp announces the job id on stdout, which belongs to our console.
  posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char arg0[] = "lp";
  char* argv[] = {arg0, nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, lp.c_str(), &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  close(sv[1]);
  if (rc != 0) {
    close(sv[0]);
    return false;
  }
  gFd = sv[0];
  gSpooler = pid;
  return true;
}

bool OpenListing() {
  if (gFd >= 0) return true;
  if (const char* dev = std::getenv("ORVANTE_PRINTER"); dev != nullptr && *dev != '\0') {
    gFd = open(dev, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    return gFd >= 0;
  }
  return StartSpooler();
}

bool WriteAll(const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = gSpooler > 0 ? send(gFd, p, n, MSG_NOSIGNAL) : write(gFd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

bool PrinterWrite(std::string_view text) {
  if (!OpenListing()) return false;
  if (text.empty()) return true;
  if (WriteAll(text.data(), text.size())) return true;
  // A device that failed is tried afresh by the next readiness test.
  PrinterFlush();
  return false;
}

void PrinterFlush() {
  if (gFd >= 0) {
    close(gFd);
    gFd = -1;
  }
  if (gSpooler > 0) {
    int status = 0;
    while (waitpid(gSpooler, &status, 0) < 0 && errno == EINTR) {
    }
    gSpooler = -1;
  }
}

}  // namespace platform
