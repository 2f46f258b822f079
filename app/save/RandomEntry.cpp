/*
 * Saving fills one record from the live generators and serializes it to text. Loading fills the
 * same kind of record from the live context first, lets the text overwrite its fields, and then
 * pushes the states back into the generators. The context is touched only after the record has
 * been read with result 0.
 */
#include "app/save/RandomEntry.h"

#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "app/flow/GameContext.h"
#include "app/flow/GameRandom.h"
#include "app/save/EntryText.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/object/RandomLcg.h"
#include "tvk/report/LogFacility.h"

namespace {

// The battle's field grid, while a battle runs.
FieldMng* FieldGrid(const CGameContext& context)
{
    return context.tactGame && TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
}

// The record: one state a generator of the table, in the table's order,
// then the field grid's position and table (-1 and empty without a grid).
struct SGameRandomRecord {
    std::vector<int32_t> states;
    int32_t fieldGridIndex = -1;
    std::vector<int32_t> fieldGridTable;

    explicit SGameRandomRecord(CGameContext& context)
    {
        for (const SGameGenerator& generator : GameGenerators()) {
            const tvk::CRandomLcg* random = generator.of(context);
            // A generator the context lacks still takes a slot, as 0, so that states[i] stays
            // paired with entry i of the table in Serialize and on load.
            states.push_back(random ? static_cast<int32_t>(random->GetState()) : 0);
        }
        if (const FieldMng* grid = FieldGrid(context)) {
            fieldGridIndex = static_cast<int32_t>(grid->Random().GetIndex());
            // The record holds signed words, and the casts keep the bits both ways: 0xFFFFFFFF is
            // stored as -1 and comes back as 0xFFFFFFFF.
            for (const uint32_t word : grid->Random().GetTable()) fieldGridTable.push_back(static_cast<int32_t>(word));
        }
    }

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        std::vector<jrx::SMDSEntry> entries;
        for (size_t i = 0; i < states.size(); ++i)
            entries.push_back(jrx::MDSField(GameGenerators()[i].name, states[i]));
        entries.push_back(jrx::MDSField("fieldGridIndex", fieldGridIndex));
        entries.push_back(jrx::MDSField("fieldGridTable", fieldGridTable, true));
        return jrx::MDSSerializeRecord(jrx::MDSFormOf(this), flags, archive, "GameRandom", fieldName, objFlags,
                                       entries.data(), static_cast<int>(entries.size()));
    }

    void ApplyFieldGrid(FieldMng& grid) const
    {
        if (fieldGridIndex < 0 && fieldGridTable.empty()) return;  // saved without a battle
        tvk::CRandomR250::Table table{};
        const bool whole = fieldGridTable.size() == table.size();
        for (size_t i = 0; whole && i < table.size(); ++i) table[i] = static_cast<uint32_t>(fieldGridTable[i]);
        // A table of the wrong size stops the test before SetState is called, so the grid's
        // generator keeps the state it has.
        if (!whole || !grid.Random().SetState(static_cast<uint32_t>(fieldGridIndex), table))
            tvk::LogPrintf("The saved state of the field grid's generator is damaged; the grid draws anew\n");
    }
};

}  // namespace

int SaveRandomEntry(CGameContext& context, std::string& text)
{
    SGameRandomRecord record(context);
    return SaveRootToText(record, text);
}

int LoadRandomEntry(CGameContext& context, const std::string& text)
{
    // Fields the text lacks keep the states as they stand.
    SGameRandomRecord record(context);
    if (const int result = LoadRootFromText(record, text); result != 0) return result;
    const std::span<const SGameGenerator> generators = GameGenerators();
    // The constructor pushed one state per generator in this same order and Serialize never
    // resizes the vector, so index i is valid in both.
    for (size_t i = 0; i < generators.size(); ++i)
        if (tvk::CRandomLcg* random = generators[i].of(context))
            random->SetState(static_cast<uint32_t>(record.states[i]));
    if (FieldMng* grid = FieldGrid(context)) record.ApplyFieldGrid(*grid);
    return 0;
}
