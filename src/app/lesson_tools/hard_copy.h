// The hard copy (F12): the screen as shown, without the pointer, as ORV0001.png, ORV0002.png, ...
#pragma once

#include <string>

#include "app/extra_keys.h"

namespace app {

// The next free name ORV0001.png, ORV0002.png, ... in the working folder.
std::string NextHardCopyName();
// The first of ORV0001.EXT .. ORV9999.EXT after number `after` that is not in the working folder.
std::string NextFreeName(const char* extension, int after);
bool MakeHardCopy(std::string& name, std::string& error);
// Why a copy failed, in the message language, from the platform's reason.
std::string HardCopyReason(const std::string& error);

bool HardCopyKey(KeyPlace place);

}  // namespace app
