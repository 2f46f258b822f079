#pragma once
// What the advisor bar's tests share: the window harness, the game
// database's unit, situation and meeting-item tables from the packed
// content, barracks holding the advisor "Scholar" (with the idle and
// talking videos the content names), the database generator seeded with
// kSeed, and a test strategic window read from the test strategic window
// file. The tests drive the advisor with explicit application times from
// kStart on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VyxLib/database/DatabaseRandom.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/StratTestWindows.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "tvk/object/RandomLcg.h"

namespace advisortest {

// Meeting items of the content spoken by "Scholar".
inline constexpr const char* kVehicleReturn = "AdvisorVehicleReturn";
inline constexpr const char* kWaterSuspend = "AdvisorWaterSuspend";
inline constexpr const char* kSpeaker = "Scholar";
inline constexpr uint32_t kSeed = 20261217;
inline constexpr int32_t kStart = 1000000;

class AdvisorFixture : public ::testing::Test {
protected:
    AdvisorFixture()
    {
        CStratWindowSwitch::Get().Reset();
        // The units load their videos through the fixture's model manager
        // (the harness draws nothing and has none).
        jrx::SSceneServices services;
        services.models = &models;
        jrx::SetSceneServices(services);
        CSharedData& data = *CreateSharedData(nullptr);
        for (const auto& [path, load] : kTables) EXPECT_EQ((data.*load)(path), 0) << path;
        barracks = std::make_unique<CBarracks>();
        AddSpeaker();
        GetPresentationRandom()->Seed(kSeed);
    }
    ~AdvisorFixture() override
    {
        barracks.reset();
        DestroySharedData();
        jrx::SetSceneServices(jrx::SSceneServices());
        CStratWindowSwitch::Get().Reset();
    }

    void AddSpeaker()
    {
        auto* unit = new CVYXUnit(0);
        unit->CreateFromCharacterTemplate(GSharedData()->character.FindIndex(kSpeaker));
        barracks->AddUnit(unit);
    }
    // The test window, shown (which resets its advisor).
    wndtest::CTestStratWnd& ShowWindow()
    {
        window = new wndtest::CTestStratWnd(&harness.GetDesktop(), "CResearchWnd");
        window->Show();
        return *window;
    }
    const CAdvisorBar& Advisor() const { return window->GetAdvisor(); }
    // The first wait the generator gives from kSeed.
    static int32_t FirstWait()
    {
        tvk::CRandomLcg random(kSeed);
        return static_cast<int32_t>(random.Next() % 5) * 1000 + 3000;
    }
    // Updates from `from` to `to` in frames of 20 ms; answers the first
    // time a message started, or -1.
    int32_t RunUntilSpoken(int32_t from, int32_t to)
    {
        for (int32_t now = from; now <= to; now += 20) {
            window->UpdateAdvisor(now);
            if (Advisor().GetCurrentMessage()) return now;
        }
        return -1;
    }
    // The text rows the bar shows.
    std::string ShownText() const
    {
        const CGUIListBox* list = GetListBox(window, "ListboxBossText");
        std::string text;
        for (int row = 0; list && row < list->GetItemCount(); ++row)
            if (!list->GetItem(row)->IsHidden()) text += wndtest::ShownText(list->GetItem(row));
        return text;
    }
    static std::string ItemText(const char* name)
    {
        const SubMeetingitem* item = GSharedData()->meetingitem.Find(name);
        return item ? wndtest::ShownText(item->GetText()) : "";
    }

    struct STable {
        const char* path;
        int (CSharedData::*load)(const char*);
    };
    static constexpr STable kTables[] = {
        {"Units/Configs/Attribute.txt", &CSharedData::LoadAttribute},
        {"Units/Configs/AtomicSkill.txt", &CSharedData::LoadAtomicskill},
        {"Units/Configs/Character.txt", &CSharedData::LoadCharacter},
        {"Units/Configs/Race.txt", &CSharedData::LoadRace},
        {"Units/Configs/SubRace.txt", &CSharedData::LoadSubrace},
        {"Units/Configs/Situation.txt", &CSharedData::LoadSituation},
        {"Game/Configs/Strategic/Events/MeetingItem.txt", &CSharedData::LoadMeetingitem},
    };

    // Outlives the windows and units that hold its models.
    jrx::ModelManager models{nullptr, nullptr, nullptr, 1.0f};
    wndtest::CWindowHarness harness{new wndtest::CStratTestManager};
    std::unique_ptr<CBarracks> barracks;
    wndtest::CTestStratWnd* window = nullptr;  // the GUI manager's
};

}  // namespace advisortest
