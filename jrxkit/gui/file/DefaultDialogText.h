#pragma once
// The window-file text of the default message dialog, held in the program
// so that a message can be shown without any file: a 256 x 256 window
// "_JRX_DefaultDlgWnd" at (384, 256), not localised, a label "_Caption" and
// the seven buttons Abort, Retry, Fail, Yes, No, OK and Cancel. The dialog
// window reads it with CGUIWnd::LoadFromString.
extern const char* const kGUIDefaultDialogText;
