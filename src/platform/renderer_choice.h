// Which SDL renderer the window gets, decided once before any renderer exists. An OpenGL
// renderer that would run on a software rasteriser (no GPU: virtual machines, CI under Xvfb)
// keeps a dozen threads busy and costs tens of milliseconds and megabytes to start, for what
// SDL's own software renderer does with a fraction of one core. Making one just to ask it what
// it runs on costs the same, so the answer comes from what the system shows beforehand.
#pragma once

namespace platform {

struct GlProbe {
  const char* libgl_always_software = nullptr;   // LIBGL_ALWAYS_SOFTWARE
  const char* gallium_driver = nullptr;          // GALLIUM_DRIVER
  bool render_node = false;   // a GPU render node (/dev/dri/renderD*) can be opened
  bool x11 = false;           // the window is on an X server ...
  bool x_direct = false;      // ... that offers direct rendering (DRI3, DRI2 or NVIDIA's GLX)
};

// True when OpenGL in this session would draw on the processor.
bool GlWouldBeSoftware(const GlProbe& probe);

// Mesa's reading of a yes/no variable: 1, true, y, yes (any case) are yes; unset and the rest no.
bool MesaYes(const char* value);

// Whether some /dev/dri/renderD* node opens for this user.
bool RenderNodeOpens();

}  // namespace platform
