// The teacher's own folder: where the program started from the desktop menu (--folder) works,
// so that "Konfiguration laden" lists the ready lessons there and saved experiments, value
// files and hard copies land in a folder of the teacher's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// HOME/ORVANTE (the home from the password database when HOME is unset or empty); empty when
// there is no home at all.
std::string OwnFolderPath();

// Makes the folder when it is not there, with a copy of every *.cfg of lessonDir in it (each
// copy whole or absent), and makes it the working folder. A folder that exists is entered as it
// is: lessons the teacher deleted or changed stay so. When the folder cannot be made or entered
// the working folder becomes lessonDir (the lessons can be opened, saving there shows the
// program's file message), or stays where it was when that is missing; warning then holds a
// line for stderr in language (0 German, 1 English, 2 French). True when the own folder is the
// working folder.
bool EnterOwnFolder(const std::string& folder, const std::string& lessonDir, std::int16_t language,
                    std::string& warning);

// Words naming a configuration file (".cfg") that exists relative to the present working folder
// become absolute, so they still open after EnterOwnFolder; the others are left as they are (a
// lesson's bare name then opens from the own folder).
std::vector<std::string> AnchorConfigArguments(const std::vector<std::string>& args);

}  // namespace app
