#pragma once
// Message boxes. Without a display, or when the environment variable
// VYX_NO_MESSAGE_BOXES is set (tests and CI), the text goes to stderr only,
// so a box never blocks a run.
#include <functional>
#include <string>

namespace plat {

enum class MessageBoxResult { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

// Shows `text` under `title` with an OK button.
void ShowMessageBox(const std::string& title, const std::string& text);

// True when boxes may be shown on screen (a display exists and boxes are not
// switched off).
bool MessageBoxesEnabled();

// The window layer installs the on-screen box here once it exists; until then
// boxes go to stderr.
using MessageBoxHandler = std::function<void(const std::string& title, const std::string& text)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace plat
