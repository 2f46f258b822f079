/*
 * Keeps styles, tracks and effects in lists by index and chooses what plays next. A new record
 * takes its list position as id, and giving it a file makes it obtain a stream from the player,
 * which its destructor hands back. The two pick methods draw a starting slot from the caller's
 * random generator and let WalkSlots search on from there for an item that is not excluded.
 */
#include "jrxkit/multimedia/music/MusicStyles.h"

#include "jrxkit/multimedia/sound/SoundStream.h"
#include "tvk/object/RandomLcg.h"

namespace jrx::music {

namespace {

// The first slot from `start` onwards (cyclically, `start` itself last) whose
// item `accepts`; -1 when none does.
template <typename Item, typename Accept>
int WalkSlots(const std::vector<std::unique_ptr<Item>>& slots, int start, Accept accepts)
{
    const int count = static_cast<int>(slots.size());
    for (int step = 1; step <= count; ++step) {
        // With 3 slots and start 1 the steps visit 2, 0 and then 1; slots emptied by RemoveEffect
        // are skipped.
        const int index = (start + step) % count;
        if (slots[index] && accepts(*slots[index])) return index;
    }
    return -1;
}

}  // namespace

STrack::~STrack()
{
    if (player) player->ReleaseStream(streamId);
}

void STrack::SetFile(const char* fileName)
{
    if (!player) return;
    // The old stream goes back first, because the next line overwrites the record of its id.
    player->ReleaseStream(streamId);
    streamId = player->CreateStream(fileName);
}

int SStyle::AddTrack(const char* trackName)
{
    const int index = static_cast<int>(tracks.size());
    tracks.push_back(std::make_unique<STrack>(index, trackName, player));
    ++trackCount;
    return index;
}

void SStyle::SetTrackFile(int index, const char* fileName)
{
    if (index < 0 || index >= static_cast<int>(tracks.size()) || !player) return;
    tracks[index]->SetFile(fileName);
    // A lone track loops until the style changes; in a list of tracks the
    // thread moves on when one ends.
    if (tracks.size() == 1)
        player->SetStreamLooping(tracks[0]->streamId, true);
    else
        player->SetStreamLooping(tracks[0]->streamId, false);
}

int SStyle::AddEffect(const char* effectName, bool isRandom)
{
    const int index = static_cast<int>(effects.size());
    effects.push_back(std::make_unique<SEffect>(index, effectName, player, isRandom));
    ++liveEffects;
    return index;
}

SEffect* SStyle::EffectAt(int index) const
{
    return index >= 0 && index < static_cast<int>(effects.size()) ? effects[index].get() : nullptr;
}

void SStyle::SetEffectFile(int index, const char* fileName)
{
    if (SEffect* effect = EffectAt(index)) effect->SetFile(fileName);
}

void SStyle::RemoveEffect(int index)
{
    if (!EffectAt(index)) return;
    // The slot is emptied, not erased, so the ids of later effects still match their positions. A
    // second removal of the same slot stops at the check above, so liveEffects drops once per
    // effect.
    effects[index].reset();
    --liveEffects;
}

STrack* SStyle::PickTrack(int excludedId, tvk::CRandomLcg& random) const
{
    if (tracks.empty()) return nullptr;
    const int first = static_cast<int>(random.Next() % tracks.size());
    if (tracks[first]->id != excludedId) return tracks[first].get();
    const int index = WalkSlots(tracks, first, [&](const STrack& track) { return track.id != excludedId; });
    // Back at the first slot: the excluded track is the only one.
    return tracks[index == -1 ? first : index].get();
}

SEffect* SStyle::PickEffect(int excludedId, tvk::CRandomLcg& random) const
{
    if (liveEffects <= 0) return nullptr;
    // liveEffects never exceeds the number of slots, so the draw is a valid index even after
    // removals. With three slots and the middle one empty the draw gives 0 or 1, and slot 2 is
    // reached by the walk.
    const int first = static_cast<int>(random.Next() % static_cast<uint32_t>(liveEffects));
    const SEffect* atFirst = effects[first].get();
    if (atFirst && atFirst->id != excludedId && atFirst->random) return effects[first].get();
    const int index =
        WalkSlots(effects, first, [&](const SEffect& effect) { return effect.id != excludedId && effect.random; });
    if (index != -1 && index != first) return effects[index].get();
    // Only the first slot is left: it plays again unless it is going away.
    return atFirst && atFirst->random && !atFirst->removeAfterPlay ? effects[first].get() : nullptr;
}

int SMainStyle::AddStyle(const char* styleName)
{
    const int index = static_cast<int>(styles.size());
    styles.push_back(std::make_unique<SStyle>(index, styleName, player));
    return index;
}

int SMainStyle::FindStyle(const char* styleName) const
{
    for (const auto& style : styles) {
        if (style->name == styleName) return style->id;
    }
    return -1;
}

SStyle* SMainStyle::StyleAt(int index) const
{
    // An index of -1, as FindStyle returns for an unknown name and currentStyle holds at first,
    // gives null.
    return index >= 0 && index < static_cast<int>(styles.size()) ? styles[index].get() : nullptr;
}

}  // namespace jrx::music
