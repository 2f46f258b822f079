/*
 * Turns a table entry into samples by laying its notes end to end in one buffer. Synthesize gives
 * each note an equal slice and sends it to AddWind for the Wind timbre or to AddNote for the
 * others; both add into the zeroed buffer, and a final clamp bounds the result. Pitch, envelope
 * and noise are computed afresh for each note, so notes share nothing but the buffer. The two
 * tables at the end hold the clips themselves.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tvk/object/RandomLcg.h"

namespace contentgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Equal temperament, with 12 semitones doubling the frequency: 12 gives 880 Hz, -12 gives 220 Hz
// and -9 about 261.6 Hz.
double Frequency(int semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

// Rises over 20 ms, falls over the last quarter: notes join without clicks.
double Envelope(double t, double length, ETimbre timbre)
{
    const double attack = std::min(1.0, t / 0.02);
    // A plucked note has no release stage. Its decay scales with the note's length, so it always
    // ends near exp(-4), about 2 % of its peak, whether it lasts 80 ms or 1500 ms.
    if (timbre == ETimbre::Pluck) return attack * std::exp(-4.0 * t / length);
    const double releaseStart = length * 0.75;
    const double release = t < releaseStart ? 1.0 : std::max(0.0, (length - t) / (length - releaseStart));
    return attack * release;
}

double Tone(double frequency, double t)
{
    // The weights of the three harmonics add up to 1, so a tone stays within -1..1 before envelope
    // and volume.
    const double w = 2.0 * kPi * frequency * t;
    return std::sin(w) * 0.6 + std::sin(2.0 * w) * 0.25 + std::sin(3.0 * w) * 0.15;
}

void AddNote(std::vector<float>& out, size_t start, size_t length, const SClip& clip, int note)
{
    static const int kChord[] = {0, 4, 7};
    // A single voice uses only the first chord entry, 0, which is the note itself. Dividing by the
    // voice count below keeps a chord within the same peak as a single note.
    const int voices = clip.chords ? 3 : 1;
    const double seconds = static_cast<double>(length) / kSampleRate;
    for (size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double value = 0.0;
        for (int v = 0; v < voices; ++v) value += Tone(Frequency(note + kChord[v]), t);
        out[start + i] += static_cast<float>(value / voices * Envelope(t, seconds, clip.timbre) * clip.volume);
    }
}

// Noise through a one-pole low-pass whose cut-off follows the note number,
// swelling and fading over each note.
void AddWind(std::vector<float>& out, size_t start, size_t length, const SClip& clip, int note)
{
    // The seed depends on the note alone, so a note repeated in a clip gets the same noise again.
    tvk::CRandomLcg random(static_cast<uint32_t>(1000 + note));
    // The share of the gap to the new noise value that the filter closes per sample; higher notes
    // follow faster and sound brighter. Note 6 gives 0.08, while note -30 would give 0.008 and is
    // raised to 0.01.
    const double smoothing = std::clamp(0.02 + (note + 24) * 0.002, 0.01, 0.2);
    const double seconds = static_cast<double>(length) / kSampleRate;
    double level = 0.0;
    for (size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double noise = random.Next() / 16383.5 - 1.0;
        level += (noise - level) * smoothing;
        const double t = static_cast<double>(i) / kSampleRate;
        // Half a sine wave: silent at the start, full in the middle and back near zero at the end.
        const double swell = std::sin(kPi * t / seconds);
        // Filtering shrinks the noise, so it is amplified threefold. A sample can therefore exceed
        // the clip's volume, and Synthesize clamps what passes 1.
        out[start + i] += static_cast<float>(level * swell * clip.volume * 3.0);
    }
}

}  // namespace

std::vector<float> Synthesize(const SClip& clip)
{
    // Multiplying before dividing loses only a fraction of a frame: 250 ms gives 5512 frames from
    // 5512.5. A clip's length is a whole number of such slices, and a clip without notes gives an
    // empty buffer.
    const size_t noteFrames = static_cast<size_t>(clip.noteMs) * kSampleRate / 1000;
    std::vector<float> out(noteFrames * clip.notes.size(), 0.0f);
    for (size_t n = 0; n < clip.notes.size(); ++n) {
        if (clip.timbre == ETimbre::Wind)
            AddWind(out, n * noteFrames, noteFrames, clip, clip.notes[n]);
        else
            AddNote(out, n * noteFrames, noteFrames, clip, clip.notes[n]);
    }
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
    return out;
}

const std::vector<SClip>& MusicClips()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // An entry's duration is its note count times noteMs: 8 notes of 1000 ms last 8 seconds.
    static const std::vector<SClip> clips = {
        {"Sound/Music/Menu/MenuThemeA.ogg", ETimbre::Organ, 1000, {-9, -4, -7, -2, -9, -4, -2, -9}, true, 0.5f},
        {"Sound/Music/Menu/MenuThemeB.ogg", ETimbre::Organ, 1000, {-5, -10, -7, -5, -12, -7, -10, -5}, true, 0.5f},
        {"Sound/Music/Tactical/CalmA.ogg",
         ETimbre::Pluck,
         500,
         {0, 3, 7, 10, 7, 3, 0, -2, 0, 3, 5, 7, 5, 3, 0, -5},
         false,
         0.45f},
        {"Sound/Music/Tactical/CalmB.ogg",
         ETimbre::Pluck,
         500,
         {-5, -2, 2, 5, 2, -2, -5, -7, -5, -2, 0, 2, 0, -2},
         false,
         0.45f},
        {"Sound/Music/Tactical/Battle.ogg",
         ETimbre::Organ,
         250,
         {-12, -12, -5, -12, -10, -10, -3, -10, -12, -12, -5, -12, -7, -7, -5, -5,
          -12, -12, -5, -12, -10, -10, -3, -10, -12, -12, -5, -12, -7, -5, -3, -12},
         false,
         0.55f},
        {"Sound/Music/Effects/Wind.ogg", ETimbre::Wind, 2500, {-10}, false, 0.3f},
        {"Sound/Music/Effects/Gust.ogg", ETimbre::Wind, 1200, {6}, false, 0.3f},
        {"Sound/Music/Effects/Bell.ogg", ETimbre::Pluck, 1500, {15}, false, 0.35f},
        // The voices of the strategic speeches: a short call to attention.
        {"Sound/Speech/Advisor.ogg", ETimbre::Pluck, 200, {12, 19}, false, 0.35f},
        {"Sound/Speech/Briefing.ogg", ETimbre::Organ, 300, {0, 4, 7, 12}, false, 0.4f},
        // The armours of the battle's units: a rustle now and then while
        // they move, steps by ground material and the thud of a fall.
        {"Sound/Units/Armour/Moving.ogg", ETimbre::Wind, 400, {-5}, false, 0.25f},
        {"Sound/Units/Armour/StepConcrete.ogg", ETimbre::Pluck, 80, {-24}, false, 0.3f},
        {"Sound/Units/Armour/StepRock.ogg", ETimbre::Pluck, 80, {-27}, false, 0.3f},
        {"Sound/Units/Armour/StepMetal.ogg", ETimbre::Pluck, 80, {-12}, false, 0.3f},
        {"Sound/Units/Armour/StepSand.ogg", ETimbre::Wind, 90, {-30}, false, 0.25f},
        {"Sound/Units/Armour/BodyFall.ogg", ETimbre::Pluck, 250, {-36}, false, 0.45f},
    };
    return clips;
}

const std::vector<SClip>& EnvironmentClips()
{
    // The chord flag has no effect on Wind entries, because AddWind does not read it.
    static const std::vector<SClip> clips = {
        {"Sound/environment/ItemUniversal.wav", ETimbre::Pluck, 150, {-12}, false, 0.4f},
        {"Sound/environment/OpenDoorUniversal.wav", ETimbre::Wind, 400, {3}, false, 0.35f},
        {"Sound/environment/CloseDoorUniversal.wav", ETimbre::Pluck, 250, {-17}, false, 0.45f},
        // The cries of a unit hit: the first one, and the shorter one of a
        // unit hit again soon after.
        {"Units/Sounds/Attacked1.wav", ETimbre::Wind, 300, {10}, false, 0.5f},
        {"Units/Sounds/Hit1.wav", ETimbre::Wind, 180, {14}, false, 0.45f},
    };
    return clips;
}

}  // namespace contentgen
