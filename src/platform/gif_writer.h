// Moving pictures: an animated GIF of the screen's indexed frames through the 16-colour palette,
// which fits GIF's colour table exactly, so every frame shows the pixels a PNG of the same
// screen has. Native: giflib, written to a temporary file beside the target and renamed when
// finished (the file is whole or absent). The page: encoded in the browser and offered as a
// download.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GifFilm {
 public:
  GifFilm();
  ~GifFilm();   // a film not finished is dropped: no file is left
  GifFilm(const GifFilm&) = delete;
  GifFilm& operator=(const GifFilm&) = delete;

  // Starts a film of the screen's width x height frames under the name given (a path natively,
  // the name of the download in the page), looping for ever. The film has the 4:3 shape the
  // monitor showed, as the PNG pictures have (AsShown of png_writer.h: EGA's and Hercules' rows
  // stretched). False with the reason when it cannot be written.
  bool Begin(const std::string& name, int width, int height, std::string* error = nullptr);
  // Adds a screen frame (width * height palette indices, row-major) shown for delayCs hundredths of a
  // second (2 .. 65535). Only the rectangle that differs from the frame before is stored; a frame
  // equal to it is still a frame of its own.
  bool Add(const std::uint8_t* pixels, int delayCs, std::string* error = nullptr);
  // Writes the film out; afterwards the film is closed whatever the result.
  bool Finish(std::string* error = nullptr);
  // Drops an unfinished film.
  void Abandon();

  bool IsOpen() const { return open_; }
  int Frames() const { return frames_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool open_ = false;
  int frames_ = 0;
  int width_ = 0;
  int height_ = 0;         // the film's, in the shape shown
  int screenHeight_ = 0;   // the screen frame's
  std::vector<std::uint8_t> last_;    // the frame the film shows after the last Add
  std::vector<std::uint8_t> shown_;   // a screen frame stretched to the film's shape
  // Sets the film's size for a screen of width x height.
  void SetShape(int width, int height);
  // The screen frame in the film's shape (pixels itself when the screen is 4:3 already).
  const std::uint8_t* InFilmShape(const std::uint8_t* pixels);
};

// The rectangle in which two frames of width x height differ, {x, y, w, h}; an empty one
// ({0, 0, 0, 0}) when they are equal.
struct GifRect {
  int x = 0, y = 0, w = 0, h = 0;
};
GifRect ChangedRect(const std::uint8_t* before, const std::uint8_t* after, int width, int height);

}  // namespace platform
