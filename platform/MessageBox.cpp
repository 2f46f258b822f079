/*
 * Writes each message to stderr first, then also passes it to an installed handler if the
 * environment allows boxes.
 */
#include "platform/MessageBox.h"

#include <cstdio>
#include <cstdlib>

namespace plat {
namespace {

MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

}  // namespace

bool MessageBoxesEnabled()
{
    const char* off = std::getenv("VYX_NO_MESSAGE_BOXES");
    // Only the first character counts: unset, empty or "0" leaves boxes on, while "1" or "yes"
    // turns them off.
    if (off && *off && *off != '0') return false;
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

void ShowMessageBox(const std::string& title, const std::string& text)
{
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
    if (MessageBoxesEnabled() && Handler()) Handler()(title, text);
}

}  // namespace plat
