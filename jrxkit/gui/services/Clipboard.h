#pragma once
// Stand-in for the clipboard of the GUI timers and clipboard until it exists
// (replaced by that subsystem's CopyTextToClipboard): the text is kept in the
// process, where GetClipboardText reads it back.
#include <string>

void CopyTextToClipboard(const std::string& text);
const std::string& GetClipboardText();
