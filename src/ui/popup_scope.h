// A popup's hold on the screen from the moment it opens until it closes: the area it covers,
// saved and put back pixel for pixel; the lesson tools' overlays, held back meanwhile (the popup
// owns the screen); and the graphics settings, put back as a whole. Every box, pull-down,
// caption strip, help box and dialog opens one.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics.h"

namespace ui {

class PopupScope {
 public:
  PopupScope() = default;
  PopupScope(PopupScope&& other) noexcept;
  PopupScope& operator=(PopupScope&& other) noexcept;
  // A scope left open (the program ends inside a popup) releases its hold and frees its block;
  // it draws nothing.
  ~PopupScope() { Drop(); }

  // Opens the scope: keeps the graphics settings and holds the overlays. An open scope is
  // dropped first.
  void Open();
  // Saves the area (x1, y1)-(x2, y2) of the screen (absolute pixels, whatever the viewport)
  // into the open scope. Without a block for it Saved() stays false.
  void Cover(int x1, int y1, int x2, int y2);
  // Both at once.
  void Open(int x1, int y1, int x2, int y2);
  // The same for the area (0, 0)-(x2, y2) of the current viewport (a box's own rectangle).
  void OpenInViewport(int x2, int y2);
  // Puts the area back, releases the overlays and puts the settings back as they were when the
  // scope opened. The caller hides the pointer meanwhile if it must. Nothing when not open.
  void Close();
  // Puts the settings back as they were when the scope opened, the scope staying open (a popup
  // that draws itself once and lets its caller go on drawing).
  void PutSettingsBack() const;
  // Forgets the area and releases the overlays without drawing (a record made anew).
  void Drop();

  bool IsOpen() const { return open_; }
  bool Saved() const { return image_ != nullptr; }
  const std::uint8_t* SavedImage() const { return image_.get(); }

 private:
  bool open_ = false;
  platform::GraphicsSettings settings_{};
  std::unique_ptr<std::uint8_t[]> image_;
  int x_ = 0, y_ = 0;   // the area's corner on the screen
};

}  // namespace ui
