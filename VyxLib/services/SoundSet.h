#pragma once
// Stand-in for the game sound set of the shared game objects (subsystem 16)
// as far as the game database uses it: its defaults, its copies and the
// step that loads its sound from its own file name. Replace this file with
// the shared game objects' sound set; the callers do not change.
#include <vector>

#include "tvk/strings/String.h"

class CSoundSet {
public:
    // Loads the sound of `fileName` and returns its handle, 0 for none.
    using Loader = int (*)(const char* fileName);
    // The sound engine's loader; null (the default) loads nothing.
    static void SetLoader(Loader loader);

    CSoundSet() { sounds.reserve(kStep); }
    // A copy takes the volume, the variation, the file name and the
    // settings, but no loaded sound: it loads its own on first use.
    // Assigning drops the sound the target held.
    CSoundSet(const CSoundSet& other) : CSoundSet() { CopySettings(other); }
    CSoundSet& operator=(const CSoundSet& other)
    {
        if (this != &other) {
            sounds.clear();
            sound = 0;
            CopySettings(other);
        }
        return *this;
    }

    // Keeps the handle of the sound of the file name, or no sound (0) when
    // the name is empty or contains "empty." in any ASCII letter case.
    void LoadFromFileName();
    // Takes `name` as the file name and loads its sound.
    void SetFile(const tvk::CString& name)
    {
        fileName = name;
        LoadFromFileName();
    }

    static constexpr int kStep = 10;
    int volume = 100;
    int variation = 0;
    tvk::CString fileName;
    std::vector<int> sounds;
    bool looping = true;
    int sound = 0;

private:
    void CopySettings(const CSoundSet& other)
    {
        volume = other.volume;
        variation = other.variation;
        fileName = other.fileName;
        looping = other.looping;
    }
};
