#pragma once
// Stand-in for the application state machine (the game flow), until the
// game-flow issue builds it: it takes the commands that belong to the
// machine (5 to 78) and records them in order, and keeps the state it is
// set to. Replace this file with the real CAppStateMachine; the game window
// manager does not change.
#include <cstdint>
#include <vector>

class CAppStateMachine {
public:
    static constexpr int kFirstCommand = 5;
    static constexpr int kLastCommand = 78;

    // True, recording `command`, for 5 to 78; false for every other number.
    bool OnCommand(int32_t command);
    void SetState(int32_t value) { state = value; }
    int32_t GetState() const { return state; }
    const std::vector<int32_t>& GetRecordedCommands() const { return recorded; }

private:
    int32_t state = 0;
    std::vector<int32_t> recorded;
};
