#pragma once
// A game sound set: one sound effect as the game plays it. A sound file, a
// base volume in percent with a random variation, up to 1 + 10 instances of
// the sound so that the effect can overlap itself, and a pool of up to
// 1 + 10 sources to play them on. A file name that contains "empty." (in any
// letter case), or none, means the effect has no sound.
//
// Sets play on the main window's sound engine (jrx::services::MainSoundEngine);
// without one, or before it is started, nothing loads or plays. Instances
// and sources belong to the engine that made them and are released through
// it while it is still the main one. Main thread only.
#include <vector>

#include "tvk/strings/String.h"

class CNewSoundEngine;

// The sound instances of a set: the loaded one and its copies.
struct SSoundSetInstances {
    int mainInstance = 0;  // 0: none
    bool ownsMain = true;  // the main instance is released with the copies
    int maxCopies = 10;
    std::vector<int> copies;
};

// The sources a set plays on: the first one, made when first needed, and
// extras. Source ids are the engine's, from 0; -1 means none.
struct SSoundSetSources {
    int firstSource = -1;  // -1 until first needed
    int maxExtraSources = 10;
    float sourceVolume = 1.0f;
    float referenceDistance;  // SoundRefDistance when the set is made
    float maxDistance;        // SoundMaxDistance when the set is made
    bool sourceFlag = false;  // the engine's looping switch; effects never loop
    std::vector<int> extraSources;

    SSoundSetSources();
};

class CSoundSet {
public:
    CSoundSet() = default;
    // A copy takes the configuration (file name, volume, variation, limits,
    // distances, ownership) but no instance or source: it loads its own
    // sound when first played.
    CSoundSet(const CSoundSet& other);
    // Releases what the target held first; the source flag stays the target's.
    CSoundSet& operator=(const CSoundSet& other);
    ~CSoundSet();

    // Takes `name` as the file name and loads its sound.
    void SetFile(const tvk::CString& name);
    // Loads the sound of the current file name (none for an empty name or one
    // containing "empty.").
    void Reload();

    // Plays the effect on a free source of the pool at `volumeFactor` times
    // its volume, at `position` (three floats) when `positional`. The
    // instance played, or 0 when nothing was played (no sound, every
    // instance or source busy, a silent volume).
    int Play(float volumeFactor, bool positional, const float* position);
    // The same on the caller's `source` (negative: nothing).
    int PlayOnSource(int source, float volumeFactor, bool positional, const float* position);

    int GetMainInstance() const { return instances.mainInstance; }

    int volume = 100;   // percent
    int variation = 0;  // percent points either way
    tvk::CString fileName;

private:
    void CopyConfiguration(const CSoundSet& other);
    void Release();
    int PlayOn(int source, float volumeFactor, bool positional, const float* position);
    int ChooseInstance(CNewSoundEngine& engine);
    int ChooseSource(CNewSoundEngine& engine);  // -1 when every source is busy
    int NewSource(CNewSoundEngine& engine) const;
    bool PlayInstance(CNewSoundEngine& engine, int instance, int source, float volumeFactor, bool positional,
                      const float* position) const;
    // The main engine when it is the one this set's ids belong to.
    CNewSoundEngine* OwnEngine() const;

    SSoundSetInstances instances;
    SSoundSetSources sources;
    CNewSoundEngine* engine = nullptr;  // the engine the ids belong to; not owned
};
