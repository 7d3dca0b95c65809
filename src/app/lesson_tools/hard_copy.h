// The hard copy (F12): the screen as shown, without the pointer, as ORV0001.png, ORV0002.png, ...
#pragma once

#include <string>

#include "app/extra_keys.h"

namespace app {

// The name after the highest ORVnnnn.png in the working folder (ORV0001.png in an empty one).
std::string NextHardCopyName();
// ORVnnnn.EXT numbered after both `after` and the highest ORVnnnn.EXT in the working folder (a
// dangling link of that name counts); empty after ORV9999.
std::string NextFreeName(const char* extension, int after);
bool MakeHardCopy(std::string& name, std::string& error);
// Why a copy failed, in the message language, from the platform's reason.
std::string HardCopyReason(const std::string& error);

bool HardCopyKey(KeyPlace place);

}  // namespace app
