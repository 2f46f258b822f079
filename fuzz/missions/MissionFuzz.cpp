// Strategic missions and the item and mission texts with data from outside:
// the first byte picks the mode.
//   0: a mission filled from the input (indexes, flags, strings, the scene
//      path, numbers) answers every getter and builds every text.
//   1: the item and mission formats of the "Common" package come from the
//      input, and the weapon, information and mission texts are built with
//      the values each takes.
// Neither may crash, hang or read out of bounds; a scene path outside the
// game's folders is never handed out.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/missions/MissionWorld.h"
#include "VyxLib/tests/texts/CommonFormats.h"
#include "tvk/vfs/PathUtils.h"

namespace {

using namespace itemtest;

struct SWorld {
    SWorld()
    {
        CSharedData& data = *CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(data);
        BuildItemWorld(data);
        missiontest::BuildMissionWorld(data);
        unit = unittest::MakeBareUnit();
    }
    std::unique_ptr<CVYXUnit> unit;
};

// A wide text of the input's next bytes, two to a unit, without zero units.
std::u16string WideText(FuzzedDataProvider& input)
{
    const std::string bytes = input.ConsumeRandomLengthString(96);
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t unit =
            static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        if (unit != 0) text.push_back(unit);
    }
    return text;
}

void FillMission(CMission& mission, FuzzedDataProvider& input)
{
    mission.type = input.ConsumeIntegralInRange(-1, 14);
    mission.storyType = input.ConsumeIntegralInRange(-1, 6);
    mission.SetMapIndex(input.ConsumeIntegralInRange(-2, 3));
    mission.SetMapObjectiveIndex(input.ConsumeIntegralInRange(-2, 3));
    mission.SetPlacePurposeTypeIndex(input.ConsumeIntegralInRange(-2, 3));
    mission.SetObjectiveTypeIndex(input.ConsumeIntegralInRange(-2, 3));
    mission.firstPhasePassed = input.ConsumeBool();
    mission.useHackForTactApp = input.ConsumeBool();
    mission.isTutorial = input.ConsumeBool();
    mission.hostility = input.ConsumeFloatingPoint<float>();
    mission.SetVeskarDaysSinceTheBeginning(input.ConsumeIntegral<int>());
    mission.additionalObjective.Assign(input.ConsumeRandomLengthString(16).c_str());
    mission.tactAppPathToCfg.Assign(input.ConsumeRandomLengthString(64).c_str());
}

void UseMission(const CMission& mission, int a, int b, bool brief, bool danger)
{
    (void)mission.GetMap();
    (void)mission.GetMapObjective();
    (void)mission.GetObjectiveType();
    (void)mission.GetPlacePurposeType();
    (void)mission.IsTwoPhaseMap();
    (void)mission.GetCurrentMap();
    (void)mission.GetCurrentMapObjective();
    (void)mission.GetCurrentObjectiveType();
    (void)mission.GetEffectiveHostility();
    tvk::CString path;
    if (mission.GetSceneConfigFile(path) && mission.useHackForTactApp && !tvk::IsRelativePathBelow(path.CStr()))
        __builtin_trap();
    tvk::CMLString text;
    mission.GetHostilityText(text, a, b);
    mission.GetDescription(text, brief, danger);
}

void DescribeItems(SWorld& world, FuzzedDataProvider& input)
{
    CItemManager manager;
    const CSharedData& data = *GSharedData();
    auto make = [&](int index) { return manager.CreateItem(&data.itemTemplate.list[static_cast<size_t>(index)]); };
    CItem* rifle = make(kRifle);
    CItem* clip = make(kRifleClip);
    clip->ammo.roundCount = input.ConsumeIntegralInRange(0, 30);
    int out = -1;
    rifle->weapon.LoadAmmo(clip->id, out);
    manager.ReleaseItem(clip->id);
    rifle->weapon.FitAddon(make(kScope)->id);
    tvk::CMLString text;
    for (CItem* item : {rifle, make(kPistol), make(kGrenade), make(kRifleDrum), make(kCombatArmour)}) {
        item->GetDescription(text, world.unit.get(), true);
        item->GetDescription(text, nullptr, false);
        item->GetInfoText(text, world.unit.get());
        item->GetWeaponText(text, world.unit.get());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static SWorld world;
    FuzzedDataProvider input(bytes, size);
    const bool formats = input.ConsumeBool();
    texttest::CTestCommonPackage common({});
    CMission mission;
    if (formats) {
        for (const texttest::SCommonFormat& format : texttest::CommonFormats())
            common.texts[format.key] = WideText(input);
        for (const char* key : texttest::CommonPlainTexts()) common.texts[key] = WideText(input);
        DescribeItems(world, input);
        mission.SetMapIndex(missiontest::kSecond);
        mission.SetPlacePurposeTypeIndex(missiontest::kFortress);
        mission.SetObjectiveTypeIndex(missiontest::kReach);
        mission.additionalObjective.Assign("Extra");
    } else {
        FillMission(mission, input);
    }
    UseMission(mission, input.ConsumeIntegral<int>(), input.ConsumeIntegral<int>(), input.ConsumeBool(),
               input.ConsumeBool());
    return 0;
}
