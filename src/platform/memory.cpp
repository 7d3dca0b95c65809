// The largest free heap block the popups compare with before saving the screen. A modern heap
// has no such limit, so the value is a setting: ORVANTE_FREE_MEMORY (bytes), default 600000.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/services.h"
#include "platform/services_internal.h"

namespace platform {
namespace {
constexpr std::uint32_t DefaultFreeBlock = 600000;
std::uint32_t gFreeBlock = DefaultFreeBlock;
}  // namespace

std::uint32_t LargestFreeBlock() { return gFreeBlock; }
void SetLargestFreeBlock(std::uint32_t bytes) { gFreeBlock = bytes; }

void LoadMemorySettings() {
  gFreeBlock = DefaultFreeBlock;
  if (const char* v = std::getenv("ORVANTE_FREE_MEMORY"); v != nullptr && *v != '\0') {
    char* end = nullptr;
    unsigned long long n = std::strtoull(v, &end, 10);
    if (end != v && *end == '\0' && v[0] != '-') {
      gFreeBlock = n > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(n);
    }
  }
}

}  // namespace platform
