// The printer device. ORVANTE_PRINTER names a device or file that a listing is appended to;
// without it a listing becomes one job of the lp spooler when lp is on PATH; with neither the
// printer is "not ready". A listing starts with its first write and ends with PrinterFinish.
// The spooler is started directly (no shell), so nothing the user wrote can become a command.
//
// Nothing here may stop the program: a device or pipe is opened without waiting (a FIFO that
// nobody reads is "not ready"), a reader that goes away gives a failed write instead of
// SIGPIPE, a device that takes nothing for a while fails the write, and the spooler's answer
// is awaited only for the time the caller gives.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/services.h"

extern char** environ;

namespace platform {
namespace {

constexpr int WriteWaitMs = 2000;          // a device that takes nothing for this long failed
constexpr std::size_t MaxErrorText = 4096;   // of the spooler's error output, the start is kept
constexpr int CancelWaitMs = 1000;           // for a cancelled spooler to go after SIGTERM

int gFd = -1;           // the open listing: the device/file, or our end of the spooler's stdin
bool gSocket = false;   // gFd is the spooler's socket (send with MSG_NOSIGNAL)
pid_t gSpooler = -1;    // the spooler of the current job, until its end is known
int gErrFd = -1;        // our end of the spooler's stderr
std::string gErrText;
SpoolerFailure gFailure;

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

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

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Reads what the spooler wrote to its stderr so far, without waiting.
void DrainErrors() {
  while (gErrFd >= 0) {
    char buf[512];
    ssize_t r = read(gErrFd, buf, sizeof buf);
    if (r > 0) {
      if (gErrText.size() < MaxErrorText) gErrText.append(buf, static_cast<std::size_t>(r));
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    CloseFd(gErrFd);   // end of its output, or an error
  }
}

// The first line of the spooler's error output with something in it, without blanks around.
std::string FirstLine(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    const std::size_t a = line.find_first_not_of(" \t\r");
    if (a != std::string::npos) return line.substr(a, line.find_last_not_of(" \t\r") + 1 - a);
    pos = end + 1;
  }
  return {};
}

// Waits at most waitMs for the spooler to end. True when it ended; its failure, if any, is in
// gFailure then.
bool AwaitSpooler(int waitMs, bool& ok) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    DrainErrors();
    int status = 0;
    const pid_t r = waitpid(gSpooler, &status, WNOHANG);
    if (r == gSpooler || (r < 0 && errno != EINTR)) {
      DrainErrors();
      CloseFd(gErrFd);
      gSpooler = -1;
      // A spooler that somebody else reaped (r < 0) left no answer; the job counts as given.
      ok = r < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
      if (!ok) {
        gFailure.words = FirstLine(gErrText);
        gFailure.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      gErrText.clear();
      return true;
    }
    if (r < 0) continue;   // EINTR
    const int left = MsLeft(deadline);
    if (left == 0) return false;
    pollfd pfd{gErrFd, POLLIN, 0};
    // Wakes for the spooler's output, otherwise looks again every 10 ms.
    poll(&pfd, gErrFd >= 0 ? 1 : 0, left < 10 ? left : 10);
  }
}

void StopSpooler() {
  if (gSpooler <= 0) return;
  kill(-gSpooler, SIGTERM);   // its own process group: whatever it started goes too
  bool ok = false;
  if (!AwaitSpooler(CancelWaitMs, ok)) {
    kill(-gSpooler, SIGKILL);
    if (!AwaitSpooler(CancelWaitMs, ok)) {
      // Beyond every signal (a process stuck in the kernel): left to end by itself.
      CloseFd(gErrFd);
      gSpooler = -1;
    }
  }
  gErrText.clear();
}

bool StartSpooler() {
  std::string lp = FindOnPath("lp");
  if (lp.empty()) return false;
  int sv[2];
  // A socket instead of a pipe, so writes after the spooler died fail with EPIPE instead of
  // raising SIGPIPE (send with MSG_NOSIGNAL).
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return false;
  int err[2];
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(sv[0]);
    close(sv[1]);
    return false;
  }
  shutdown(sv[0], SHUT_RD);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, sv[1], STDIN_FILENO);
  // lp announces the job id on stdout, which belongs to our console; its errors come to us.
  posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&fa, err[1], STDERR_FILENO);
  // The spooler gets the signals as a program expects them (this one ignores SIGPIPE) and a
  // process group of its own, so that giving up the job stops all of it.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, pipe;
  sigemptyset(&none);
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &pipe);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  char arg0[] = "lp";
  char* argv[] = {arg0, nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, lp.c_str(), &fa, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  close(sv[1]);
  close(err[1]);
  if (rc != 0) {
    close(sv[0]);
    close(err[0]);
    return false;
  }
  fcntl(sv[0], F_SETFL, fcntl(sv[0], F_GETFL) | O_NONBLOCK);
  fcntl(err[0], F_SETFL, fcntl(err[0], F_GETFL) | O_NONBLOCK);
  gFd = sv[0];
  gSocket = true;
  gErrFd = err[0];
  gErrText.clear();
  gSpooler = pid;
  return true;
}

bool OpenListing() {
  if (gFd >= 0) return true;
  // A job whose input failed and that has not been finished: its end is not waited for now.
  if (gSpooler > 0) StopSpooler();
  IgnoreBrokenPipes();
  gSocket = false;
  if (const char* dev = std::getenv("ORVANTE_PRINTER"); dev != nullptr && *dev != '\0') {
    // O_NONBLOCK: a FIFO without a reader fails at once (ENXIO) instead of waiting for one.
    gFd = open(dev, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    return gFd >= 0;
  }
  return StartSpooler();
}

bool WriteAll(const char* p, std::size_t n) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(WriteWaitMs);
  while (n > 0) {
    ssize_t w = gSocket ? send(gFd, p, n, MSG_NOSIGNAL) : write(gFd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
      const int left = MsLeft(deadline);
      if (left == 0) return false;
      pollfd pfd{gFd, POLLOUT, 0};
      poll(&pfd, 1, left);
      continue;
    }
    if (w == 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

int SpoolerWaitMs = 5000;

void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

bool PrinterWrite(std::string_view text) {
  if (!OpenListing()) return false;
  if (text.empty()) return true;
  if (WriteAll(text.data(), text.size())) return true;
  // A device that failed is opened afresh by the next readiness test; a spooler's answer is
  // still to be had from PrinterFinish.
  CloseFd(gFd);
  return false;
}

PrinterEnd PrinterFinish(int waitMs) {
  CloseFd(gFd);   // the spooler sees the end of its input
  if (gSpooler <= 0) return PrinterEnd::Printed;
  bool ok = false;
  if (!AwaitSpooler(waitMs < 0 ? 0 : waitMs, ok)) return PrinterEnd::Waiting;
  return ok ? PrinterEnd::Printed : PrinterEnd::Failed;
}

const SpoolerFailure& LastSpoolerFailure() { return gFailure; }

void PrinterCancel() {
  CloseFd(gFd);
  StopSpooler();
}

void PrinterFlush() {
  if (PrinterFinish(SpoolerWaitMs) == PrinterEnd::Waiting) PrinterCancel();
}

}  // namespace platform
