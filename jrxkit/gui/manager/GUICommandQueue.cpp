/*
 * Keeps posted records in order, each owned by the deque, so removing a record also frees it.
 */
#include "jrxkit/gui/manager/GUICommandQueue.h"

void CGUICommandQueue::PushCommand(int command, void* target, int argument)
{
    records.push_back(std::make_unique<SGUICommand>(SGUICommand{target, SGUICommand::ctCommand, command, argument}));
}

void CGUICommandQueue::PushRequest(void* target, int type)
{
    records.push_back(std::make_unique<SGUICommand>(SGUICommand{target, type, 0, 0}));
}

void CGUICommandQueue::PopFront()
{
    // Pointers obtained from Front() dangle after this; copy the record first.
    if (!records.empty()) records.pop_front();
}

bool CGUICommandQueue::RemoveFor(const void* target)
{
    for (auto it = records.begin(); it != records.end(); ++it) {
        if ((*it)->target != target) continue;
        // Erasing invalidates the iterator, hence the immediate return.
        records.erase(it);
        return true;
    }
    return false;
}
