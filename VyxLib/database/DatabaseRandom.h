#pragma once
// The game database's random generator: one per database, drawn from the
// GUI window manager's generator when the database is made; its users draw
// from it with the strategic game's draws (VyxLib/random/StratRandom.h).
#include <memory>

#include "tvk/object/RandomLcg.h"

class CGUIWndManager;

// Holds the database's generator and publishes it as the process-wide
// database generator; deleting the keeper deletes the generator and clears
// the global. Main thread only.
class CDatabaseRandomKeeper {
public:
    // The generator is the manager's NewRandom; a null manager, or one
    // without a generator of its own, gives a generator seeded with 0.
    explicit CDatabaseRandomKeeper(CGUIWndManager* gui);
    ~CDatabaseRandomKeeper();
    CDatabaseRandomKeeper(const CDatabaseRandomKeeper&) = delete;
    CDatabaseRandomKeeper& operator=(const CDatabaseRandomKeeper&) = delete;

private:
    std::unique_ptr<tvk::CRandomLcg> random;
};

// The database generator: null exactly while no database exists.
tvk::CRandomLcg* GetDatabaseRandom();
