#pragma once
// Pictures of the geosphere window's panels (terrains, stations, places,
// vehicles): a TGA file shown as the control's sprite model. The picture is
// read again only when the file changes, so a panel may refill every frame.
class CGUIControl;

// `file` becomes the control's picture; a null or empty name clears it.
// Nothing for a null control; a file that does not read leaves the control
// without a picture.
void ShowPanelPicture(CGUIControl* control, const char* file);
