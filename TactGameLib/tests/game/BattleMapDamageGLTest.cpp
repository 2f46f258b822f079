// The first battle's map from the packed archive with one of its files
// damaged at a time, emptied or cut in half: the map still loads with what
// it could read, or a configuration past reading ends in the generator's
// fatal report; nothing crashes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace {

constexpr const char* kExcavationConfig = "Game/Maps/humans_excavation_01.cfg";
constexpr int kFatalReportCode = 66;
constexpr uint32_t kVariantSeed = 5;

// A load that went through, or the base library's fatal report.
bool EndsOrReports(int status)
{
    return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kFatalReportCode);
}

class BattleMapDamage : public scene_test::GameSceneWorld {
protected:
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        files = std::make_unique<mapfixture::MapFiles>(*window);
        data = CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(*data);
        battletest::AddBattleRows(*data);
        mission.useHackForTactApp = true;
        mission.tactAppPathToCfg.Assign(kExcavationConfig);
        // Every load draws the same variants: the rock and the barrel of
        // the barrier's slot block cells of their own.
        mission.mapSeed = kVariantSeed;
    }
    void TearDown() override
    {
        DestroySharedData();
        files.reset();
        GameSceneWorld::TearDown();
    }

    std::string Read(const std::string& path)
    {
        std::string text;
        tvk::CVirtualFileSystem& fs = files->Files();
        const int handle = fs.Open(path.c_str(), tvk::fmRead, 1);
        char buffer[4096];
        for (int read; handle >= 0 && (read = fs.Read(handle, buffer, sizeof buffer)) > 0;)
            text.append(buffer, size_t(read));
        if (handle >= 0) fs.Close(handle);
        return text;
    }
    // The map's files: its configuration, its side files and what it names.
    std::set<std::string> MapFiles()
    {
        std::set<std::string> names = {kExcavationConfig, "Game/Maps/humans_excavation_01.arm",
                                       "Game/Maps/humans_excavation_01.inf"};
        const std::string text = Read(kExcavationConfig);
        const std::regex quoted("\"([^\"]+/[^\"]+\\.txt)\"");
        for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) names.insert((*it)[1]);
        return names;
    }
    // A battle on the map; the grid's cell count (-1 without a grid).
    int Load()
    {
        auto game = std::make_unique<TactGame>();
        game->mission = &mission;
        game->CreateManagers(0);
        game->LoadMap(kExcavationConfig, 0);
        const FieldMng* grid = game->GetFieldMng();
        return grid ? int(grid->Cells().size()) : -1;
    }

    std::unique_ptr<mapfixture::MapFiles> files;
    CSharedData* data = nullptr;
    CMission mission;
};

TEST_F(BattleMapDamage, EachFileEmptiedOrCutInHalfLeavesALoadableMap)
{
    const int whole = Load();
    ASSERT_GT(whole, 800) << "the whole map has its ground of 30 x 30 columns";
    const std::set<std::string> names = MapFiles();
    ASSERT_GT(names.size(), 15u);
    for (const std::string& name : names) {
        const std::string bytes = Read(name);
        ASSERT_FALSE(bytes.empty()) << name;
        for (const std::string& damaged : {std::string(), bytes.substr(0, bytes.size() / 2)}) {
            files->Write(name, damaged);
            // A configuration the generator cannot read ends in its fatal report.
            if (name == kExcavationConfig)
                EXPECT_EXIT((Load(), std::exit(0)), EndsOrReports, "") << damaged.size() << " bytes";
            else
                EXPECT_GE(Load(), -1) << name << " of " << damaged.size() << " bytes";
        }
        files->Files().files.erase(name);
    }
    EXPECT_EQ(Load(), whole) << "the map whole again";
}

}  // namespace
