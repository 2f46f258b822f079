// A unit's situation videos and sounds. The videos are shared models of the
// model manager the scene services name (the main window's by default).
#include <algorithm>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/scene/SceneServices.h"

namespace {

// The kinds that get special treatment here: idle and enemy idle weight the draw of a video file,
// idle and speech are what a reduced load fetches, and enemy idle takes its folder from the
// armour.
enum ESituationKind : int { kIdle = 1, kSpeech = 2, kEnemyIdle = 24 };

// Null while the situation table does not exist, so callers test the result before use.
const SubSituation* Situation(int index)
{
    const CSituationList* situations = GetSituationList();
    return situations ? situations->GetItem(index) : nullptr;
}

// A variant of 1 to `count`; for the weighted kinds variant 1 takes eleven
// of count + 10 chances. 0 without the presentation's generator.
int DrawVariant(int count, bool weighted)
{
    tvk::CRandomLcg* random = GetPresentationRandom();
    if (!random) return 0;
    if (!weighted) return NRand(*random, count) + 1;
    // With a count of 3 the draw runs from 0 to 12: 0 to 10 give variant 1, 11 gives 2 and 12
    // gives 3. Callers make sure that `count` is at least 1.
    const int r = NRand(*random, count + 10);
    return r > 10 ? r - 9 : 1;
}

// The position of `record` in `list`, -1 when it is not there.
template <typename Record>
int PositionIn(const std::vector<Record>& list, const Record* record)
{
    // The match is by address, not by content, so a copy of a record is not found. The position is
    // what the sound tables are asked with.
    if (!record || list.empty() || record < list.data() || record >= list.data() + list.size()) return -1;
    return static_cast<int>(record - list.data());
}

jrx::ModelManager* SceneModels() { return jrx::GetSceneServices().models; }

// Gives back the models of `row` from `place` on and drops them from the row.
void ShrinkRow(std::vector<jrx::CBasicModel*>& row, size_t place, jrx::ModelManager* models)
{
    // The models have to go back before the resize, which discards the only pointers the row holds
    // to them.
    for (size_t dropped = place; dropped < row.size(); ++dropped)
        if (row[dropped] && models) models->ReleaseModel(row[dropped], true);
    // Only ever shortens; growing the row is left to the caller.
    if (place < row.size()) row.resize(place);
}

}  // namespace

void CVYXUnit::GetSituationVideoFile(int situationIndex, tvk::CString& file, int variant) const
{
    // Emptied first, so every early return below leaves an empty name, which the loader takes as
    // nothing to load.
    file = tvk::CString();
    const SubSituation* situation = Situation(situationIndex);
    if (!situation || !*situation->name.CStr()) return;
    const bool enemyIdle = situation->situationKind == kEnemyIdle;
    const tvk::CString* folder = nullptr;
    if (characterTemplate) {
        // A character has no enemy idle video, and a unit without a character template has no
        // other kind.
        if (!enemyIdle) folder = &characterTemplate->videodir;
    } else if (enemyIdle) {
        const SubArmour* variantRecord = GetArmourVariant();
        if (variantRecord) folder = &variantRecord->videodir;
    }
    const int count = situation->videoalternatives;
    if (!folder || !*folder->CStr() || count < 1) return;
    if (variant == -1) variant = DrawVariant(count, situation->situationKind == kIdle || enemyIdle);
    // Also catches the 0 that DrawVariant returns without a generator.
    if (variant < 1) return;
    // Folder "a/b", name "idle" and variant 2 give "a/b/idle2.txt".
    file.Format("%s/%s%d.txt", folder->CStr(), situation->name.CStr(), variant);
}

void CVYXUnit::LoadSituationVideos(bool idleAndSpeechOnly)
{
    const CSituationList* situations = GetSituationList();
    jrx::ModelManager* models = SceneModels();
    if (!situations) return;
    // Rows and places that the table no longer has (it was read again) give
    // back their models.
    for (size_t s = situations->list.size(); s < situationVideos.size(); ++s) ShrinkRow(situationVideos[s], 0, models);
    // Runs after the surplus rows were given back, since shrinking would drop their pointers. New
    // rows start empty.
    situationVideos.resize(situations->list.size());
    for (size_t s = 0; s < situationVideos.size(); ++s) {
        const SubSituation& situation = situations->list[s];
        std::vector<jrx::CBasicModel*>& row = situationVideos[s];
        // A negative count would become a huge size in the casts below.
        const int count = std::clamp(situation.videoalternatives, 0, SubSituation::kMaxAlternatives);
        ShrinkRow(row, static_cast<size_t>(count), models);
        row.resize(static_cast<size_t>(count), nullptr);
        const bool wanted = situation.situationKind == kIdle || situation.situationKind == kSpeech;
        // The row is already sized at this point, so a situation that is not loaded has null
        // places rather than missing ones.
        if (!models || (idleAndSpeechOnly && !wanted)) continue;
        for (size_t place = 0; place < row.size(); ++place) {
            // Places already filled are kept, so a full load after a reduced one fetches just the
            // rest, and repeated calls do not load a model twice.
            if (row[place]) continue;
            tvk::CString file;
            // Places count from 0 and variants from 1. The explicit variant also means that
            // nothing is drawn at random here.
            GetSituationVideoFile(static_cast<int>(s), file, static_cast<int>(place) + 1);
            if (!file.GetText()) continue;
            row[place] = models->LoadModel(file.CStr(), true);
            // The cast gives null for other model types and for a null pointer, so both are passed
            // over.
            if (auto* model = dynamic_cast<jrx::DummyModel*>(row[place])) model->StopTextureAnimations();
        }
    }
}

void CVYXUnit::ReleaseSituationVideos()
{
    jrx::ModelManager* models = SceneModels();
    for (std::vector<jrx::CBasicModel*>& row : situationVideos)
        for (jrx::CBasicModel*& model : row)
            if (model && models) models->ReleaseModel(model, true);
    // Without rows GetSituationVideo returns null, and a later LoadSituationVideos starts afresh.
    situationVideos.clear();
}

jrx::CBasicModel* CVYXUnit::GetSituationVideo(int situationIndex, int variant) const
{
    const SubSituation* situation = Situation(situationIndex);
    // The size test covers calls before the first load and after a release.
    if (!situation || situationIndex >= static_cast<int>(situationVideos.size())) return nullptr;
    const int count = situation->videoalternatives;
    if (count < 1) return nullptr;
    if (variant == -1) variant = DrawVariant(count, situation->situationKind == kIdle);
    const std::vector<jrx::CBasicModel*>& row = situationVideos[static_cast<size_t>(situationIndex)];
    // Variant 1 is place 0. The row may be shorter than the table's count because loading caps it
    // at kMaxAlternatives; a variant beyond it gives null.
    return variant >= 1 && variant <= static_cast<int>(row.size()) ? row[static_cast<size_t>(variant - 1)] : nullptr;
}

jrx::CBasicModel* CVYXUnit::GetSituationVideoById(int situationId, int variant) const
{
    const CSituationList* situations = GetSituationList();
    if (!situations) return nullptr;
    // Ids are the table's own keys and need not equal positions, so the id is translated first.
    const int index = situations->FindIndexBy<&SubSituation::id>(situationId);
    return index == -1 ? nullptr : GetSituationVideo(index, variant);
}

int CVYXUnit::GetSituationSoundCount(int situationIndex) const
{
    CSharedData* data = GSharedData();
    if (!data) return 0;
    if (characterTemplate)
        return data->situationSounds.GetCharacterSoundCount(PositionIn(data->character.list, characterTemplate),
                                                            situationIndex);
    // Stays -1 without a sub-race or a matching armour variant, so the lookup below always has
    // both.
    const int armour = subRace ? PositionIn(subRace->ListOfArmour, GetArmourVariant()) : -1;
    if (armour == -1) return 0;
    return data->situationSounds.GetArmourSoundCount(PositionIn(data->subrace.list, subRace), armour, situationIndex);
}

CSoundSet* CVYXUnit::GetSituationSound(int situationIndex, int variant) const
{
    CSharedData* data = GSharedData();
    // A count other than 0 for a unit without a character proves that the sub-race and its armour
    // variant were found, which is why subRace is used below without a test.
    const int count = GetSituationSoundCount(situationIndex);
    if (!data || count == 0) return nullptr;
    // Sounds are drawn with equal chances, unlike idle videos.
    if (variant == -1) variant = DrawVariant(count, false);
    if (variant < 1) return nullptr;
    // Must choose between character and armour as GetSituationSoundCount does, or the variant
    // would be drawn from the count of another set. The sound tables count from 0, hence variant -
    // 1.
    if (characterTemplate)
        return data->situationSounds.GetCharacterSound(PositionIn(data->character.list, characterTemplate),
                                                       situationIndex, variant - 1);
    return data->situationSounds.GetArmourSound(PositionIn(data->subrace.list, subRace),
                                                PositionIn(subRace->ListOfArmour, GetArmourVariant()), situationIndex,
                                                variant - 1);
}
