// The software-or-GPU decision for the window's renderer.
#include "platform/renderer_choice.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "platform/text.h"

namespace platform {

bool MesaYes(const char* value) {
  if (value == nullptr) return false;
  for (std::string_view yes : {"1", "true", "y", "yes"}) {
    if (SameIgnoringCase(value, yes)) return true;
  }
  return false;
}

bool GlWouldBeSoftware(const GlProbe& probe) {
  if (MesaYes(probe.libgl_always_software)) return true;
  if (probe.gallium_driver != nullptr) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "swr"}) {
      if (SameIgnoringCase(probe.gallium_driver, soft)) return true;
    }
  }
  if (!probe.render_node) return true;           // no GPU this user may draw with
  return probe.x11 && !probe.x_direct;           // Xvfb, Xvnc: indirect, so software
}

bool RenderNodeOpens() {
  // Render nodes are numbered from 128, one per GPU.
  for (int n = 128; n < 136; ++n) {
    std::string path = "/dev/dri/renderD" + std::to_string(n);
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      close(fd);
      return true;
    }
  }
  return false;
}

}  // namespace platform
