// Reads arbitrary bytes as one member record of the strategic save into a
// fresh strategic game on the small planet of the tests: the first byte
// chooses the root's field ("territoryList", "territoryBorderList",
// "stratBarracks", "meetingManager", "logger" or "msgList"), the rest is
// its record, read with the save's object flags. Whatever the result, the
// game must then hold only values it can use (the checks of the records'
// load rules) and play one strategic day; a damaged record must end in a
// result code, never in a crash, a hang or a read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "StratGameLib/game/StratGame.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "fuzz/stratgame/PlanetFuzzSupport.h"
#include "jrxkit/core/streams/MDSArchive.h"

namespace {

void Check(bool holds)
{
    if (!holds) std::abort();
}

void CheckTerritories(const CTerritoryList& list)
{
    for (const CTerritory& territory : list.territories) {
        Check(territory.owner >= gsNobody && territory.owner < gsLast);
        Check(territory.visibility >= tvVisible && territory.visibility <= tvUnexplored);
        Check(territory.GetTemplate() != nullptr);
    }
}

void CheckPeople(const std::vector<std::unique_ptr<CStratUnit>>& people)
{
    for (size_t position = 0; position < people.size(); ++position) {
        const CStratUnit* person = people[position].get();
        if (!person) continue;
        Check(person->GetId() == static_cast<int>(position));
        Check(person->location >= slBase && person->location <= slTechnicianVehicle);
    }
}

void CheckDialogs(CMsgList& list)
{
    for (int slot = 0; slot < mdtLast; ++slot) {
        const CMsgDialog& dialog = list.GetDialog(slot);
        Check(dialog.GetState() >= mdsOpen && dialog.GetState() <= mdsClosed);
        Check(!dialog.IsPlaying());
    }
}

// Reads the record and checks what the load rules promise.
void Load(CStratGame& game, int field, std::string_view text)
{
    constexpr int kSave = jrx::kMDSGroup;
    switch (field) {
    case 0:
        db::LoadRecordText(game.GetTerritoryList(), text, kSave);
        CheckTerritories(game.GetTerritoryList());
        break;
    case 1: db::LoadRecordText(game.GetTerritoryBorderList(), text, kSave); break;
    case 2:
        db::LoadRecordText(game.GetStratBarracks(), text, kSave);
        CheckPeople(game.GetStratBarracks().units);
        CheckPeople(game.GetStratBarracks().deadUnits);
        break;
    case 3: db::LoadRecordText(game.GetMeetingManager(), text, kSave); break;
    case 4:
        db::LoadRecordText(game.GetLogger(), text, kSave);
        Check(game.GetLogger().maxEvents >= 0 && game.GetLogger().maxEventsToPrint >= 0);
        break;
    default:
        db::LoadRecordText(game.GetMsgList(), text, kSave);
        CheckDialogs(game.GetMsgList());
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    constexpr int kFields = 6;
    planet_fuzz::PlanetFiles();
    const auto game = std::make_unique<CStratGame>();
    Load(*game, data[0] % kFields, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    for (uint32_t tick = 0; tick < CStratGame::kTicksPerDay; ++tick) game->Tick();
    return 0;
}
