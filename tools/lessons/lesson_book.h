// The ready lessons: each a complete experiment, built from the program's own variables after
// "N E U" and written as a configuration file with the program's own writer, so the files
// always follow the file format the program reads.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lessons {

// How a lesson starts when it is opened: as saved with "Konfiguration speichern I", "II" or
// "III".
enum class Start : std::uint8_t { Still, Experiment, Nonstop };

struct Lesson {
  const char* Name;            // file name without ".cfg": at most 8 characters, 0-9 and A-z
  void (*Build)();             // sets up the experiment from the state after "N E U"
  Start StartsWith;
  // Headless input (after the file was opened from the command line) that leads to the
  // picture on the teacher's sheet; ends with the shot, whose file is written as PICTURE.
  const char* PictureScript;
};

std::span<const Lesson> Book();
const Lesson* FindLesson(const std::string& name);

// The program's variables as a fresh start leaves them after "N E U" (buffers, settings, the
// chain drawing, the file's scratch words), then the lesson's set-up and start flags.
void PrepareLesson(const Lesson& lesson);
// The configuration file of the prepared lesson, as the program saves it (2810 bytes).
std::string LessonBytes();

// The step count and start flags the file carries (the program control's, bound to the file).
extern std::int16_t StepsPerPicture;
extern std::uint8_t StartInExperiment;
extern std::uint8_t StartNonstop;

}  // namespace lessons
