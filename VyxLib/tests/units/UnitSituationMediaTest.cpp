// A unit's situation videos, loaded through a model manager that holds one
// registered model per video file (a load shows as one more reference), and
// its situation sounds from a sound table built over listed files.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/tests/database/UnitTestSupport.h"
#include "VyxLib/tests/units/UnitFixture.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/scene/SceneServices.h"

namespace {

using namespace unittest;

// Sets up five situations, one character and two armours with media folders, then publishes a
// model manager so that units can load videos. Tests compare reference counts and file names to
// see which media a unit picks.
class SituationMedia : public UnitFixture {
protected:
    // These are positions in the situation table and must match the order of the AddSituation
    // calls in SetUp. They are not the situation kinds: kEnemyIdle is position 4 but has kind 24.
    enum { kNone, kIdle, kSpeech, kHit, kEnemyIdle };

    void SetUp() override
    {
        // The base creates the tables that the rest of this method fills.
        UnitFixture::SetUp();
        AddSituation("None", 0, 0, 0);
        AddSituation("Idle", 1, 2, 0);
        AddSituation("Speech", 2, 1, 0);
        AddSituation("Hit", 3, 1, 2);
        AddSituation("EnemyIdle", 24, 2, 0);
        SubCharacter& ada = Add(data->character.list, "Ada");
        ada.subraceIndex = kMan;
        ada.videodir = "vids/ada";
        ada.sounddir = "snd/ada";
        // The second armour gets a sound folder but no video folder, so its wearer has no video to
        // find.
        std::vector<SubArmour>& armours = data->subrace.list[kMan].ListOfArmour;
        armours[0].videodir = "vids/armour";
        armours[0].sounddir = "snd/armour";
        armours[1].sounddir = "snd/vest";
        for (const char* file : {"vids/ada/Idle1.txt", "vids/ada/Idle2.txt", "vids/ada/Speech1.txt",
                                 "vids/ada/Hit1.txt", "vids/armour/EnemyIdle1.txt", "vids/armour/EnemyIdle2.txt"}) {
            // The model is registered under its file name, which is how a unit's request for that
            // file can find it.
            jrx::CBasicModel* model = models.CreateModel(257, true, 0);
            model->SetFileName(file);
            videos[file] = model;
        }
        // The services have to be in place before a test makes the character, because creating it
        // already loads videos.
        jrx::SSceneServices services;
        services.models = &models;
        jrx::SetSceneServices(services);
    }
    void TearDown() override
    {
        // The model manager is a member and dies after this method, so the global services must
        // stop pointing at it first.
        jrx::SetSceneServices(jrx::SSceneServices());
        UnitFixture::TearDown();
    }

    void AddSituation(const char* name, int kind, int videos, int sounds)
    {
        SubSituation& situation = data->situation.list.emplace_back();
        // The id equals the position, while the kind is given separately by the caller.
        situation.id = static_cast<int>(data->situation.list.size()) - 1;
        situation.name = name;
        situation.situationKind = kind;
        situation.videoalternatives = videos;
        situation.soundalternatives = sounds;
    }
    std::unique_ptr<CVYXUnit> MakeAda()
    {
        // The template is applied to a finished unit of sub-race Man and replaces what was set up
        // before, including loading the first videos.
        std::unique_ptr<CVYXUnit> unit = MakeUnit();
        unit->CreateFromCharacterTemplate(0);
        return unit;
    }
    // A unit without character wearing the man's armour entry `armour` (-1: none).
    std::unique_ptr<CVYXUnit> MakeSoldier(int armour)
    {
        std::unique_ptr<CVYXUnit> unit = MakeUnit();
        // The unit stores the item template's index, not the position in the sub-race's armour
        // list, so the entry is translated. The test for -1 comes first because -1 cannot index
        // the list.
        unit->enemyArmourIndex = armour == -1 ? -1 : data->subrace.list[kMan].ListOfArmour[armour].armourTemplateIndex;
        return unit;
    }
    // A character, and units in the man's first armour, his second and none.
    struct SCast {
        // The units are owned here and go with the test's local variable, before TearDown
        // withdraws the tables they point into.
        std::unique_ptr<CVYXUnit> ada, soldier, vest, naked;
    };
    SCast MakeCast() { return {MakeAda(), MakeSoldier(0), MakeSoldier(1), MakeSoldier(-1)}; }
    // The number of holders of each video besides its registration.
    std::map<std::string, int> Loads() const
    {
        // Videos held by their registration alone are left out, so an empty map means that no unit
        // holds one.
        std::map<std::string, int> loads;
        for (const auto& [file, model] : videos)
            if (model->GetRefCount() > 1) loads[file] = model->GetRefCount() - 1;
        return loads;
    }
    static std::string File(const CVYXUnit& unit, int situation, int variant)
    {
        // The text starts as something wrong, so an expected empty name proves that the call
        // cleared it.
        tvk::CString file("stale");
        unit.GetSituationVideoFile(situation, file, variant);
        return file.CStr();
    }

    jrx::ModelManager models{nullptr, nullptr, nullptr, 1.0f};
    // Plain pointers that add no reference, which is why Loads subtracts just one for the
    // registration.
    std::map<std::string, jrx::CBasicModel*> videos;
};

TEST_F(SituationMedia, IdleAndSpeechComeFirstAndTheRestLaterWithoutReloading)
{
    {
        // The inner scope destroys the unit before the count is checked again. Until then a
        // repeated load must leave the counts at 1, and the full load adds Hit alone, since the
        // enemy idle videos belong to the armour.
        std::unique_ptr<CVYXUnit> ada = MakeAda();  // creation loads idle and speech
        const std::map<std::string, int> first = {
            {"vids/ada/Idle1.txt", 1}, {"vids/ada/Idle2.txt", 1}, {"vids/ada/Speech1.txt", 1}};
        EXPECT_EQ(Loads(), first);
        ada->LoadSituationVideos(true);
        EXPECT_EQ(Loads(), first);
        ada->LoadSituationVideos(false);
        std::map<std::string, int> all = first;
        all["vids/ada/Hit1.txt"] = 1;
        EXPECT_EQ(Loads(), all);
        EXPECT_EQ(ada->GetSituationVideo(kIdle, 2), videos["vids/ada/Idle2.txt"]);
        EXPECT_EQ(ada->GetSituationVideoById(kHit, 1), videos["vids/ada/Hit1.txt"]);
        // Variants count from 1, so 0 and 3 miss the two idle videos. None has no variants,
        // EnemyIdle is not loaded for a character, and 9 is outside the table; each gives null.
        for (const auto& [situation, variant] :
             std::vector<std::pair<int, int>>{{kIdle, 3}, {kIdle, 0}, {kNone, 1}, {kEnemyIdle, 1}, {9, 1}})
            EXPECT_EQ(ada->GetSituationVideo(situation, variant), nullptr) << situation << " " << variant;
        EXPECT_EQ(ada->GetSituationVideos()[kNone].size(), 0u);
        EXPECT_EQ(ada->GetSituationVideoById(42, 1), nullptr);
    }
    EXPECT_TRUE(Loads().empty()) << "the unit gives its videos back";

    // Without a character the unit takes just the enemy idle videos of its armour. Releasing gives
    // them back and also empties the list.
    std::unique_ptr<CVYXUnit> soldier = MakeSoldier(0);
    soldier->LoadSituationVideos(false);
    EXPECT_EQ(Loads(),
              (std::map<std::string, int>{{"vids/armour/EnemyIdle1.txt", 1}, {"vids/armour/EnemyIdle2.txt", 1}}));
    soldier->ReleaseSituationVideos();
    EXPECT_TRUE(Loads().empty());
    EXPECT_TRUE(soldier->GetSituationVideos().empty());
}

TEST_F(SituationMedia, CharactersUseTheirFolderAndOthersTheirArmoursOnlyForEnemyIdle)
{
    const SCast cast = MakeCast();
    const CVYXUnit* ada = cast.ada.get();
    const CVYXUnit* soldier = cast.soldier.get();
    const CVYXUnit* vest = cast.vest.get();
    const CVYXUnit* naked = cast.naked.get();
    // A name is built from folder, situation name and variant, as in vids/ada, Idle and 2. The
    // character has no enemy idle video, the soldier has nothing else, the vest has no video
    // folder, and position 7 is outside the table.
    const struct {
        const CVYXUnit* unit;
        int situation;
        std::string file;
    } cases[] = {
        {ada, kIdle, "vids/ada/Idle2.txt"},
        {ada, kEnemyIdle, ""},
        {ada, kNone, ""},
        {ada, 7, ""},
        {soldier, kEnemyIdle, "vids/armour/EnemyIdle2.txt"},
        {soldier, kIdle, ""},
        {vest, kEnemyIdle, ""},
        {naked, kEnemyIdle, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(File(*c.unit, c.situation, 2), c.file) << c.situation;
    // With no situation name there is nothing to build a file name from, so the result is empty
    // even though the folder is set.
    data->situation.list[kIdle].name = "";
    EXPECT_EQ(File(*ada, kIdle, 1), "");
}

TEST_F(SituationMedia, IdleVideosFavourTheFirstVariantWhenDrawn)
{
    std::unique_ptr<CVYXUnit> ada = MakeAda();
    std::unique_ptr<CVYXUnit> soldier = MakeSoldier(0);
    // The video drawn below comes from the loaded ones, so the soldier must load first; its file
    // names can be asked for without this.
    soldier->LoadSituationVideos(false);
    // A fixed seed makes the counts repeatable, and a variant of -1 asks for a draw.
    GetPresentationRandom()->Seed(7);
    // Of count + 10 chances variant 1 takes eleven: 11 of 12 with two variants.
    const int draws = 1200;
    int firstIdle = 0;
    int firstEnemyIdleFile = 0;
    int firstEnemyIdleVideo = 0;
    for (int i = 0; i < draws; ++i) {
        firstIdle += File(*ada, kIdle, -1) == "vids/ada/Idle1.txt";
        firstEnemyIdleFile += File(*soldier, kEnemyIdle, -1) == "vids/armour/EnemyIdle1.txt";
        firstEnemyIdleVideo += soldier->GetSituationVideo(kEnemyIdle, -1) == videos["vids/armour/EnemyIdle1.txt"];
    }
    // Weighted draws should give about 1100 of 1200 and the unweighted one about 600; the margins
    // allow for chance.
    EXPECT_NEAR(firstIdle, draws * 11 / 12, 60);
    EXPECT_NEAR(firstEnemyIdleFile, draws * 11 / 12, 60);
    EXPECT_NEAR(firstEnemyIdleVideo, draws / 2, 90) << "a drawn video of kind 24 is not weighted";
    EXPECT_EQ(File(*ada, kSpeech, -1), "vids/ada/Speech1.txt");
}

TEST_F(SituationMedia, SoundsComeFromTheCharactersRowOrTheArmoursColumn)
{
    dbtest::CIdleSoundEngine sound;
    dbtest::CListedFileSystem files;
    files.present = {"snd/ada/Hit1.wav", "snd/ada/Hit2.wav", "snd/armour/Hit1.wav"};
    // The table is built from the records and files as they stand, so the file list has to be
    // filled before this and the sounds asked for after it.
    data->situationSounds.Build(data->character, data->situation, data->subrace, files);
    const SCast cast = MakeCast();
    const CVYXUnit* ada = cast.ada.get();
    const CVYXUnit* soldier = cast.soldier.get();
    const CVYXUnit* vest = cast.vest.get();
    const CVYXUnit* naked = cast.naked.get();
    // The count follows the situation's number of alternatives, not the files found: the soldier
    // reports 2 with one file, and the vest reports 2 with none. Without armour it is 0. Variants
    // 0 and 3 are outside the range and give null.
    const struct {
        const CVYXUnit* unit;
        int situation;
        int count;
        int variant;
        const char* file;  // null: no sound
    } cases[] = {
        {ada, kHit, 2, 2, "snd/ada/Hit2.wav"},
        {soldier, kHit, 2, 1, "snd/armour/Hit1.wav"},
        {soldier, kHit, 2, 2, nullptr},
        {vest, kHit, 2, 1, nullptr},
        {naked, kHit, 0, 1, nullptr},
        {ada, kIdle, 0, 1, nullptr},
        {ada, kHit, 2, 0, nullptr},
        {ada, kHit, 2, 3, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.situation << " variant " << c.variant);
        EXPECT_EQ(c.unit->GetSituationSoundCount(c.situation), c.count);
        const CSoundSet* set = c.unit->GetSituationSound(c.situation, c.variant);
        EXPECT_EQ(std::string(set ? set->fileName.CStr() : "(none)"), c.file ? c.file : "(none)");
    }
    GetPresentationRandom()->Seed(3);
    // Both of the character's files are present, so no draw may come back empty.
    for (int i = 0; i < 20; ++i) EXPECT_NE(ada->GetSituationSound(kHit, -1), nullptr);
}

}  // namespace
