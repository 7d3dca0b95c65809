// The current backend, the stand-in used before one is started, and the table of backends.
#include "platform/backend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/text.h"

namespace platform {
namespace {

// Keeps time and sleeps like a backend, shows nothing and receives no input. Used before
// StartPlatform and by unit tests that install no backend.
class NullBackend final : public Backend {
 public:
  bool Start() override { return true; }
  void Poll() override {}
  void Delay(int ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  void EndOfPicture() override {}
  void PresentIfDue() override {}
  std::uint64_t NowMs() override {
    auto d = std::chrono::steady_clock::now() - start_;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
  }
  void Tone(int) override {}
  void WarpPointer(int, int) override {}
  void Close() override {}

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

NullBackend gNullBackend;
Backend* gBackend = nullptr;

struct BackendRow {
  const char* name;
  BackendFactory factory;   // nullptr: not linked into this program
};

// A new backend is one file with its factory and one row here.
constinit BackendRow gBackends[] = {
    {"sdl", nullptr},   // the window (or the page); registered by the program that links it
    {"headless", &MakeHeadlessBackend},
};

BackendRow* FindRow(std::string_view name) {
  for (BackendRow& row : gBackends) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

// The started backend. Never destroyed at exit: the window's audio thread may still call into
// it while the process ends.
std::unique_ptr<Backend>& Started() {
  static auto* started = new std::unique_ptr<Backend>();
  return *started;
}

}  // namespace

Backend& CurrentBackend() { return gBackend != nullptr ? *gBackend : gNullBackend; }
void SetBackend(Backend* backend) { gBackend = backend; }

bool RegisterBackend(std::string_view name, BackendFactory factory) {
  BackendRow* row = FindRow(name);
  if (row == nullptr) return false;
  row->factory = factory;
  return true;
}

bool StartBackend(std::string_view name) {
  // In the message language: German, English, French.
  struct Texts { const char* Unknown; const char* Or; const char* NotBuilt; const char* NotAvailable; };
  static constexpr Texts Said[3] = {
      {"orvante: ORVANTE_BACKEND '%s' gibt es nicht (%s)\n", " oder ",
       "orvante: diese Fassung hat kein %s-Backend; ORVANTE_BACKEND=headless geht\n",
       "orvante: das %s-Backend ist nicht verfügbar\n"},
      {"orvante: unknown ORVANTE_BACKEND '%s' (%s)\n", " or ",
       "orvante: this build has no %s backend; use ORVANTE_BACKEND=headless\n",
       "orvante: the %s backend is not available\n"},
      {"orvante : ORVANTE_BACKEND '%s' inconnu (%s)\n", " ou ",
       "orvante : cette version n'a pas de backend %s ; ORVANTE_BACKEND=headless fonctionne\n",
       "orvante : le backend %s n'est pas disponible\n"},
  };
  const Texts& t = Said[MessageLanguage(std::getenv("ORVANTE_LANGUAGE"))];
  std::string which(name);
  BackendRow* row = FindRow(name);
  if (row == nullptr) {
    std::string names;
    for (const BackendRow& r : gBackends) names += (names.empty() ? "" : t.Or) + std::string(r.name);
    std::fprintf(stderr, t.Unknown, which.c_str(), names.c_str());
    return false;
  }
  if (row->factory == nullptr) {
    std::fprintf(stderr, t.NotBuilt, which.c_str());
    return false;
  }
  std::unique_ptr<Backend> backend = row->factory();
  if (backend == nullptr) {
    std::fprintf(stderr, t.NotAvailable, which.c_str());
    return false;
  }
  // Current while it starts: a start may already draw or read the clock through the services.
  SetBackend(backend.get());
  if (!backend->Start()) {   // it has said why on stderr
    SetBackend(nullptr);
    return false;            // and is destroyed here, having closed what it opened
  }
  Started() = std::move(backend);
  return true;
}

}  // namespace platform
