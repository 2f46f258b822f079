#pragma once
// The unit animation fuzzers' world, made once per run: a scratch folder
// with the test parameter file and two test skeleton types, a humanoid
// "FuzzMan" and a non-humanoid "FuzzBeast" with the folders given, the
// small unit database with a sub-race of each, the animation front end,
// and a subject of each kind bound to a unit. Aborts when the humanoid has
// no crawl folder.
#include <cstdlib>
#include <memory>
#include <vector>

#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/animation/NonHumanoidAnimSubject.h"
#include "VyxLib/animation/SubRaceKinds.h"
#include "VyxLib/tests/animation/AnimTypeFiles.h"
#include "VyxLib/tests/units/UnitDatabase.h"

struct SAnimFuzzWorld {
    SAnimFuzzWorld(const std::vector<animtest::SFolder>& manFolders, const std::vector<animtest::SFolder>& beastFolders,
                   bool withPhysics)
    {
        animtest::EnterScratchAnimFolder();
        animtest::WriteType("FuzzMan", manFolders);
        animtest::WriteType("FuzzBeast", beastFolders, true);
        CSharedData& data = *CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(data);
        unittest::AddSubRace(data, "FuzzMan", kKindMan, unittest::kHuman)
            .g_animationsid.Assign("units/anims/FuzzMan.txt");
        unittest::AddSubRace(data, "FuzzBeast", kKindBossSub, unittest::kRobot)
            .g_animationsid.Assign("units/anims/FuzzBeast.txt");
        CBasicAnimSystem::Create(withPhysics);
        const int man = static_cast<int>(data.subrace.list.size()) - 2;
        manUnit = unittest::MakeBareUnit(man);
        beastUnit = unittest::MakeBareUnit(man + 1);
        humanoid = std::make_unique<HumanoidAnimSubject>(manUnit.get(), nullptr, nullptr);
        beast = std::make_unique<NonHumanoidAnimSubject>(beastUnit.get(), nullptr, nullptr);
        if (!humanoid->GetSlot(HumanoidAnimSubject::kCrawl)) std::abort();
    }

    std::unique_ptr<CVYXUnit> manUnit;
    std::unique_ptr<CVYXUnit> beastUnit;
    std::unique_ptr<HumanoidAnimSubject> humanoid;
    std::unique_ptr<NonHumanoidAnimSubject> beast;
};
