// The configuration file "*.cfg": saving a complete experiment under a name the user types,
// and loading one, from the menu or the command line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "io/config_record.h"

namespace io {

// The formula as it travels through the file: the caller copies FormulaText here before a
// save and back after a load. A load that fails, or whose file ends before the formula, leaves
// it as it was.
extern std::string ConfigFormula;

// True when the last load (LoadConfig or LoadConfigFromBytes) took ConfigFormula from its file;
// false after a file that could not be opened, carried the wrong identification or ended
// before the formula, and before any load. Only then does copying ConfigFormula back into the
// formula bring the file's formula; otherwise ConfigFormula holds whatever it held before.
bool ConfigFormulaLoaded();

// Scratch variables of the reserved fields: a loaded file's values pass on to the next save.
extern std::uint16_t ReservedWordScratch;   // offset 3
extern std::uint8_t ReservedByteScratch;    // offset 34
extern std::uint16_t ReservedTailScratch;   // offsets 50..58

// The step count and the two start flags belong to the program control, which builds on this
// module; start-up binds them to its variables (app::StepsPerPicture, app::StartInExperiment,
// app::StartNonstop) before any file is loaded or saved. Unbound, spares of this module stand in.
void BindProgramSettings(std::int16_t& stepsPerPicture, std::uint8_t& startInExperiment,
                         std::uint8_t& startNonstop);

// Asks for a name (at most 8 characters, ".cfg" appended) and writes the file. The file is
// replaced only when every byte was written; otherwise the old file stays as it was.
void SaveConfig();

// Reads the file. True when it was opened and carried the identification bytes (also when it
// was too short: the fields before the cut are loaded then). Shows its own messages. Sets
// DrawChainProc from DrawStyle; everything else that depends on the loaded values (step rule,
// boundary procedures, colours, views, picture) is the caller's to re-install.
bool LoadConfig(const std::string& name);
// The same, handing back the bytes read (as far as the file went), so that a caller can apply
// them again with LoadConfigFromBytes instead of reading the file again.
bool LoadConfig(const std::string& name, std::vector<std::uint8_t>& bytes);

// What loading a record of bytes did, without any message or file.
enum class LoadOutcome { WrongFormat, Short, Complete };
// The core of LoadConfig: checks the identification, takes the fields present into the
// program's variables (damaged values replaced as SanitizeConfig says), sets DrawChainProc.
// WrongFormat changes nothing.
LoadOutcome LoadConfigFromBytes(const std::uint8_t* bytes, std::size_t size);

// The current values of everything the file carries.
ConfigValues CaptureConfig();
// Puts values into the program's variables (no checks; LoadConfigFromBytes sanitizes first).
void ApplyConfig(const ConfigValues& values);

// Writes the current state to `fileName` at once (no dialog, no message); the target is
// replaced only when every byte was written. Returns the I/O result, 0 on success.
int WriteConfigFile(const std::string& fileName);

// Program-image values: empty formula, scratch variables 0 (the bindings stay).
void InitConfigFile();

}  // namespace io
