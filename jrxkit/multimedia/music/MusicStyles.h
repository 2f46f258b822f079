#pragma once
// The music configuration: main styles ("Menu", "Tactical") hold styles, a
// style holds music tracks and effects. Ids are indices into the owner's
// list. Tracks and main styles are never removed singly; a removed effect
// leaves an empty slot. Each track and effect owns at most one stream of the
// stream player its style was given (none when the music engine had no
// player, i.e. sound never started), released when the item is deleted or
// given another file.
//
// These records are guarded by the music engine's lock; they do no locking of
// their own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tvk {
class CRandomLcg;
}

namespace jrx {
class CSoundStream;
}

namespace jrx::music {

// No track or effect: the id a pick excludes when nothing plays.
constexpr int kNoItem = -1;

// The silence between effects, in milliseconds (minimum <= maximum, both 0
// for none), and the countdown of the gap being waited out in 50 ms ticks.
struct SEffectsGap {
    uint32_t minimum = 0;
    uint32_t maximum = 0;
    uint32_t elapsedTicks = 0;
    uint32_t targetTicks = 0;
    uint32_t tickIncrement = 0;
    bool waiting = false;
    bool needsNewGap = false;

    bool IsNone() const { return minimum == 0 && maximum == 0; }
};

struct STrack {
    STrack(int id, std::string name, CSoundStream* player) : id(id), name(std::move(name)), player(player) {}
    // Releases the stream.
    virtual ~STrack();
    STrack(const STrack&) = delete;
    STrack& operator=(const STrack&) = delete;

    // Releases the old stream and creates one for `fileName` (stream 0 when
    // the file is missing). Nothing without a player.
    void SetFile(const char* fileName);

    int id;
    std::string name;
    CSoundStream* player;
    int streamId = 0;  // 0: none
};

struct SEffect : STrack {
    SEffect(int id, std::string name, CSoundStream* player, bool random)
        : STrack(id, std::move(name), player), random(random)
    {}

    bool random;                   // takes part in random scheduling
    bool removeAfterPlay = false;  // deleted once its fade-out has gone silent
};

struct SStyle {
    SStyle(int id, std::string name, CSoundStream* player) : id(id), name(std::move(name)), player(player) {}

    // A new track (id = index, no stream); returns its index.
    int AddTrack(const char* trackName);
    // Gives the track its file; afterwards a style with one track loops it
    // and one with more plays its first track without looping. Indices out
    // of range do nothing.
    void SetTrackFile(int index, const char* fileName);
    // A new effect (id = index, no stream); returns its index.
    int AddEffect(const char* effectName, bool isRandom);
    void SetEffectFile(int index, const char* fileName);
    // Deletes the effect in slot `index` (its stream is released) and leaves
    // the slot empty; empty or out-of-range slots do nothing.
    void RemoveEffect(int index);
    SEffect* EffectAt(int index) const;

    // A track drawn with `random`, never the one with id `excludedId` unless
    // it is the only choice; null without tracks.
    STrack* PickTrack(int excludedId, tvk::CRandomLcg& random) const;
    // A random effect drawn with `random`, never the excluded one unless it
    // is the only random effect left; NOTRANDOM effects are never picked.
    // Null when no effect qualifies.
    SEffect* PickEffect(int excludedId, tvk::CRandomLcg& random) const;

    int id;
    std::string name;
    CSoundStream* player;
    std::vector<std::unique_ptr<STrack>> tracks;
    std::vector<std::unique_ptr<SEffect>> effects;  // removed effects leave null
    bool fade = false;
    // The track that plays loops instead of giving way to the next one.
    bool repeat = false;
    int trackCount = 0;
    int liveEffects = 0;
    SEffectsGap gap;
};

struct SMainStyle {
    SMainStyle(int id, std::string name, CSoundStream* player) : id(id), name(std::move(name)), player(player) {}

    // A new style (id = index, this main style's player); returns its index.
    int AddStyle(const char* styleName);
    int FindStyle(const char* styleName) const;
    SStyle* StyleAt(int index) const;
    SStyle* CurrentStyle() const { return StyleAt(currentStyle); }

    int id;
    std::string name;
    CSoundStream* player;
    int currentStyle = -1;
    std::vector<std::unique_ptr<SStyle>> styles;
};

}  // namespace jrx::music
