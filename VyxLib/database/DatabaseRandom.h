#pragma once
// The game database's random generator: one per database, drawn from the
// GUI window manager's generator when the database is made; its users draw
// from it with the strategic game's draws (VyxLib/random/StratRandom.h).
// It decides rules alone (the missions' objectives and places), so it is
// seeded with a new game and saved with it.
//
// Beside it, the presentation's generator: the advisor's waits, the
// alternatives of sounds and unit media, the windows' remarks. What is
// shown or heard never moves the rules' generator, so a remark played or a
// sound heard, or a load that starts the advisor again, changes nothing the
// game decides. It starts from a fixed seed with each database and is not
// saved.
#include <cstdint>
#include <memory>

#include "tvk/object/RandomLcg.h"

class CGUIWndManager;

// Holds the database's generator and publishes it as the process-wide
// database generator; deleting the keeper deletes the generator and clears
// the global. Main thread only.
class CDatabaseRandomKeeper {
public:
    static constexpr uint32_t kPresentationSeed = 1;

    // The generator is the manager's NewRandom; a null manager, or one
    // without a generator of its own, gives a generator seeded with 0. The
    // presentation's starts from kPresentationSeed.
    explicit CDatabaseRandomKeeper(CGUIWndManager* gui);
    ~CDatabaseRandomKeeper();
    CDatabaseRandomKeeper(const CDatabaseRandomKeeper&) = delete;
    CDatabaseRandomKeeper& operator=(const CDatabaseRandomKeeper&) = delete;

private:
    std::unique_ptr<tvk::CRandomLcg> random;
    std::unique_ptr<tvk::CRandomLcg> presentation;
};

// The database generator: null exactly while no database exists.
tvk::CRandomLcg* GetDatabaseRandom();
// The presentation's generator: null exactly while no database exists.
tvk::CRandomLcg* GetPresentationRandom();
