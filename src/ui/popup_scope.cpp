// The popup scope: the covered area, the overlays' hold and the graphics settings of one popup.
#include "ui/popup_scope.h"

#include <new>
#include <utility>

#include "platform/overlay.h"

namespace ui {

// Keeps what a popup must give back: the pixels under it, the hold on the overlays and the
// graphics settings. Open takes settings and hold, Cover adds the pixels, and Close returns all
// three, while Drop only releases. The open_ flag pairs each hold with one release, so a move
// hands it over and leaves the source closed.
PopupScope::PopupScope(PopupScope&& other) noexcept
    : open_(std::exchange(other.open_, false)),
      settings_(other.settings_),
      image_(std::move(other.image_)),
      x_(other.x_),
      y_(other.y_) {}

PopupScope& PopupScope::operator=(PopupScope&& other) noexcept {
  if (this != &other) {
    // The target's own hold has to be released before open_ is overwritten, or it would never end.
    Drop();
    open_ = std::exchange(other.open_, false);
    settings_ = other.settings_;
    image_ = std::move(other.image_);
    x_ = other.x_;
    y_ = other.y_;
  }
  return *this;
}

void PopupScope::Open() {
  Drop();
  settings_ = platform::GetGraphicsSettings();
  platform::HoldOverlays();
  open_ = true;
}

void PopupScope::Cover(int x1, int y1, int x2, int y2) {
  image_.reset();
  if (!open_) return;
  x_ = x1;
  y_ = y1;
  const unsigned size = platform::ImageSize(x1, y1, x2, y2);
  // An empty size or a failed allocation leaves the scope open without an image; Close then skips
  // the drawing.
  if (size == 0) return;
  image_.reset(new (std::nothrow) std::uint8_t[size]);
  if (!image_) return;
  // Read in a viewport of the whole screen: the area's corners are absolute.
  const platform::GraphicsSettings now = platform::GetGraphicsSettings();
  platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
  platform::GetImage(x1, y1, x2, y2, image_.get());
  platform::SetGraphicsSettings(now);
}

void PopupScope::Open(int x1, int y1, int x2, int y2) {
  Open();
  Cover(x1, y1, x2, y2);
}

void PopupScope::OpenInViewport(int x2, int y2) {
  platform::ViewPortType vp{};
  platform::GetViewSettings(vp);
  // A viewport at (100, 50) with x2 = 47 and y2 = 38 covers (100, 50) to (147, 88).
  Open(vp.x1, vp.y1, vp.x1 + x2, vp.y1 + y2);
}

void PopupScope::Close() {
  if (!open_) return;
  if (image_) {
    platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
    platform::PutImage(x_, y_, image_.get(), platform::CopyPut);
    image_.reset();
  }
  open_ = false;
  platform::ReleaseOverlays();
  // Comes last, because drawing the image back changed the viewport.
  platform::SetGraphicsSettings(settings_);
}

void PopupScope::PutSettingsBack() const {
  if (open_) platform::SetGraphicsSettings(settings_);
}

void PopupScope::Drop() {
  image_.reset();
  if (open_) platform::ReleaseOverlays();
  open_ = false;
}

}  // namespace ui
