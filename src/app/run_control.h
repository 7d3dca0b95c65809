// Run control: the calculation mode with its title, one picture, the picture backwards and the
// nonstop run. A picture is StepsPerPicture steps of the step rule and one drawing.
#pragma once

#include <cstdint>

namespace app {

extern std::int16_t StepsPerPicture;   // 1, 2, 5, 10, 15, 20, 30, 50, 75 or 100

// Installs the step rule of a mode (1 waves, 2 heat flow, 3 user formula, 11 waves backwards),
// sets the mode title for 1, 2, 3 and 11 (other modes keep both), and draws the title box.
void SelectCalcMode(int mode);
// ShowPictureProc(StepsPerPicture, 0) (app/picture.h): the "+" key.
void OnePicture();
// The "-" key: one picture with the calculation mode raised by 10.
void PictureBack();
// Pictures without pause until a key, a mouse button or the pointer in the top 35 rows.
void NonstopRun();

// Program-image values (tests).
void InitRunControl();

}  // namespace app
