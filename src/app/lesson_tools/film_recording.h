// Films (Shift+F12 starts and stops one): the screen as shown (the tools included, the pointer
// and the tools' status notices not) as the next free ORV0001.gif, ORV0002.gif, ... in the
// working folder.
#pragma once

#include <string>

#include "app/extra_keys.h"

namespace app {

bool FilmRecording();
std::string NextFilmName();
bool StartFilm(std::string& name, std::string& error);
bool StopFilm(std::string& name, int& frames, std::string& error);
void FilmFrameShown();   // a frame was shown: it goes into the film when it changed
// While the film takes a frame, the tools' status notices are left out of it.
bool FilmCapturing();

bool FilmKey(KeyPlace place);

void ResetFilm();   // a running film is dropped

}  // namespace app
