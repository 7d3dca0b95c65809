// The current experiment as a configuration record, for the page's "Link teilen": exactly the
// bytes "Konfiguration speichern I", II or III would write now, without saving anything.
#pragma once

#include <cstdint>

#include "io/config_record.h"

namespace app {

// The record of save variant 1 (I: both start flags 0), 2 (II: starts in experiment mode, the
// nonstop flag as it stands) or 3 (III: starts a nonstop run); any other variant is taken as 1.
// Leaves every variable of the program as it was (the formula travels in the record alone).
io::ConfigBytes ConfigAsSaved(int variant);

}  // namespace app

// For the page's script: the record of ConfigAsSaved(variant) in a buffer of 2810 bytes that
// stays valid until the next call.
extern "C" const std::uint8_t* orv_share_config(int variant);
