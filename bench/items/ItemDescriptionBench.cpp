// What the equipment window builds as it opens: the description of every
// item of a 200-item store for a unit (loaded rifles with four fire modes,
// loaded pistols, magazines, grenades and armours), against formatting the
// same lines' values with swprintf into a fixed buffer. The texts come from
// a "Common" package holding the shipped formats.
#include <benchmark/benchmark.h>

#include <cwchar>
#include <string>
#include <vector>

#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/texts/TestCommonPackage.h"

namespace {

using namespace itemtest;

const std::map<std::string, std::u16string> kFormats = {
    {"INFO_WEIGHT", u"Weight: %g kg"},
    {"INFO_LOAD", u"Load a magazine to see what the weapon does in these hands."},
    {"WEAPON_BEGIN", u"%s: %g kg, ready in %g s, reloaded in %g s"},
    {"CAT_RANGED", u"ranged"},
    {"WEAPON_MODE", u"%s (%s): damage %d %s; skills: %s"},
    {"WEAPON_RANGED", u"%g s an attack, %d attacks a magazine, %d%% to hit, range %d m"},
};

// The store, the unit it is described for and the packages, made once.
struct SStore {
    SStore()
    {
        CSharedData& data = *CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(data);
        BuildItemWorld(data);
        data.itemTemplate.list[kCombatArmour].armour->protectionText =
            tvk::CMLString("Protection: projectiles 30%, fire 10%, cuts 20%").WidenPlain();
        // Four common fire modes on the rifle's clip.
        data.itemTemplate.list[kRifle].weapon->ListOfWeaponAmmo[0].ListOfWAM = {
            FireMode(kModeSingle), FireMode(kModeSingle, 3), FireMode(kModeSingle, 5), FireMode(kModeSingle, 10)};
        unit = unittest::MakeBareUnit();
        const int kinds[] = {kRifle, kPistol, kRifleClip, kGrenade, kCombatArmour};
        const int counts[] = {50, 50, 50, 25, 25};
        for (int k = 0; k < 5; ++k)
            for (int n = 0; n < counts[k]; ++n) items.push_back(Make(kinds[k]));
    }
    CItem* Make(int index)
    {
        const CSharedData& data = *GSharedData();
        CItem* item = manager.CreateItem(&data.itemTemplate.list[static_cast<size_t>(index)]);
        const int clip = index == kRifle ? kRifleClip : index == kPistol ? kPistolClip : -1;
        if (clip != -1) {
            CItem* magazine = manager.CreateItem(&data.itemTemplate.list[static_cast<size_t>(clip)]);
            magazine->ammo.Refill();
            int previous = -1;
            item->weapon.LoadAmmo(magazine->id, previous);
            manager.ReleaseItem(magazine->id);
        }
        return item;
    }

    CItemManager manager;
    std::unique_ptr<CVYXUnit> unit;
    std::vector<CItem*> items;
};

SStore& Store()
{
    static SStore store;
    return store;
}

void BM_DescribeStore(benchmark::State& state)
{
    SStore& store = Store();
    texttest::CTestCommonPackage common(kFormats);
    tvk::CMLString text;
    for (auto _ : state)
        for (const CItem* item : store.items)
            benchmark::DoNotOptimize(item->GetDescription(text, store.unit.get(), true));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(store.items.size()));
}
BENCHMARK(BM_DescribeStore);

// The same lines per item with the same numbers of values, formatted by swprintf.
void BM_SwprintfStore(benchmark::State& state)
{
    SStore& store = Store();
    struct SLines {
        std::wstring name;
        double weight;
        int modes;
        bool armour;
    };
    std::vector<SLines> lines;
    for (const CItem* item : store.items) {
        tvk::CMLString name;
        item->GetNameWithRounds(name);
        std::wstring wide;
        for (const char16_t* p = name.GetWide().GetText(); p && *p; ++p) wide.push_back(static_cast<wchar_t>(*p));
        lines.push_back({wide, item->GetWeight(),
                         item->IsWeapon() ? item->weapon.CountModesForUnit(store.unit.get()) : 0, item->IsArmour()});
    }
    wchar_t buffer[1024];
    for (auto _ : state)
        for (const SLines& item : lines) {
            if (item.armour) {
                std::wcsncpy(buffer, L"Protection: projectiles 30%, fire 10%, cuts 20%", 1024);
            } else if (item.modes == 0) {
                std::swprintf(buffer, 1024, L"Weight: %g kg", item.weight);
            } else {
                std::swprintf(buffer, 1024, L"%ls: %g kg, ready in %g s, reloaded in %g s", item.name.c_str(),
                              item.weight, 1.5, 2.0);
                for (int n = 0; n < item.modes; ++n) {
                    std::swprintf(buffer, 1024, L"%ls (%ls): damage %d %ls; skills: %ls", L"Single", L"ranged", 12,
                                  L"Projectile", L" ");
                    std::swprintf(buffer, 1024, L"%g s an attack, %d attacks a magazine, %d%% to hit, range %d m", 1.5,
                                  30, 75, 40);
                }
            }
            benchmark::DoNotOptimize(buffer);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_SwprintfStore);

}  // namespace
