#pragma once
// The game database's random generator: one per database, drawn from the
// GUI window manager's generator when the database is made, and the two
// draws its users take from it (the same steps as the strategic game's).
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

// One step of `random` as an integer in [0, n): the value v (0..32767) mod n
// for n up to 8191, else the integer part of v * n / 32767 limited to n - 1.
// An n below 1 gives 0 (the step is still taken).
int DrawInteger(tvk::CRandomLcg& random, int n);
// One step of `random` as a real in [0, 1): v / 32768.
float DrawReal(tvk::CRandomLcg& random);
