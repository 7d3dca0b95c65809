// The record a save would write, taken from the running program without a dialog or a file.
#include "app/config_share.h"

#include "app/app_state.h"
#include "app/formula_entry.h"
#include "io/config_file.h"

namespace app {

io::ConfigBytes ConfigAsSaved(int variant) {
  io::ConfigValues v = io::CaptureConfig();
  // As the three commands of the Datei menu set the flags around their save.
  switch (variant) {
    case 2:
      v.StartInExperiment = 1;
      v.StartNonstop = StartNonstop;
      break;
    case 3:
      v.StartInExperiment = 0;
      v.StartNonstop = 1;
      break;
    default:
      v.StartInExperiment = 0;
      v.StartNonstop = 0;
      break;
  }
  v.Formula = FormulaTextUtf8();
  io::ConfigBytes bytes;
  io::EncodeConfig(v, bytes);
  return bytes;
}

}  // namespace app

extern "C" const std::uint8_t* orv_share_config(int variant) {
  static io::ConfigBytes record;
  record = app::ConfigAsSaved(variant);
  return record.data();
}
