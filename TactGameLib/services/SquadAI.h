#pragma once
// Stand-in of a squad's AI (tactical combat, AI and perception, subsystem
// 24: SquadAI), which replaces this header. Every squad owns one, bound to
// it; it decides nothing and records each call ("SquadAI Think 3") in
// StandInCalls. Main thread only.
class TactSquad;

class SquadAI {
public:
    explicit SquadAI(TactSquad& owner) : squad(owner) {}

    // One think of the squad's AI.
    void Think();
    // The AI's start of a battle, once its squad has its units.
    void Init();
    // The AI's own steps after its squad was loaded.
    void PostLoad();
    // The passage of that index is gone: a task using it is dropped and the
    // squad plans again.
    void PassageRemoved(int passageIndex);

private:
    void Record(const char* what) const;

    TactSquad& squad;
};
