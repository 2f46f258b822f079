#pragma once
// Makes the game's music and effect sounds from tables of notes: each clip
// is a sequence of notes of one length played with a soft organ-like tone
// (a few harmonics under an attack and release envelope), or a burst of
// filtered noise for effects such as wind. Deterministic: the same table
// gives the same samples on every machine.
#include <string>
#include <vector>

namespace contentgen {

enum class ETimbre { Organ, Pluck, Wind };

struct SClip {
    const char* path;  // below the output folder, "/"-separated
    ETimbre timbre;
    int noteMs;              // length of each note
    std::vector<int> notes;  // semitones from A4 (440 Hz); each may be a chord root
    bool chords;             // each note sounds with its major third and fifth
    float volume;            // peak amplitude, 0..1
};

constexpr int kSampleRate = 22050;

// Mono samples of `clip` at kSampleRate.
std::vector<float> Synthesize(const SClip& clip);

// Every clip the content ships as Ogg Vorbis.
const std::vector<SClip>& MusicClips();
// The battle's environment sounds, shipped as WAVE files: an item put
// down, a door opening, a door closing, and the units' cries when hit.
const std::vector<SClip>& EnvironmentClips();

}  // namespace contentgen
