/*
 * Accepts commands by their number range and appends them, repeats included.
 */
#include "app/services/AppStateMachine.h"

bool CAppStateMachine::OnCommand(int32_t command)
{
    if (command < kFirstCommand || command > kLastCommand) return false;
    recorded.push_back(command);
    return true;
}
