// The current backend, the stand-in used before one is started, and the SDL factory hook.
#include "platform/backend.h"

#include <chrono>
#include <thread>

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
BackendFactory gSdlFactory = nullptr;

}  // namespace

Backend& CurrentBackend() { return gBackend != nullptr ? *gBackend : gNullBackend; }
void SetBackend(Backend* backend) { gBackend = backend; }

void RegisterSdlFactory(BackendFactory factory) { gSdlFactory = factory; }
BackendFactory SdlFactory() { return gSdlFactory; }

}  // namespace platform
