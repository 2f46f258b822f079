// Finding room for a 4x2 item in a transport's 12x16 hold packed with 1x1
// items (the only room left is the last 4x2 corner), against a scan of row
// bitmasks over the same occupancy.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "VyxLib/tests/items/ItemWorld.h"

namespace {

constexpr int kWidth = 12;
constexpr int kHeight = 16;

// A hold with every cell taken except the 4x2 corner at the bottom right.
bool IsLeftFree(int column, int row) { return column >= kWidth - 4 && row >= kHeight - 2; }

void BM_SlotFindFreePosition(benchmark::State& state)
{
    CSharedData* data = CreateSharedData(nullptr);
    unittest::BuildUnitDatabase(*data);
    itemtest::BuildItemWorld(*data);
    {
        CItemManager manager;
        InventorySlot hold;
        hold.SetTemplateByIndex(itemtest::kVyxHold);
        for (int row = 0; row < kHeight; ++row)
            for (int column = 0; column < kWidth; ++column) {
                if (IsLeftFree(column, row)) continue;
                CItem* clip = manager.CreateItem(&data->itemTemplate.list[itemtest::kPistolClip]);
                int displaced = -1;
                hold.PutItem(clip->id, column, row, displaced);
                manager.ReleaseItem(clip->id);
            }
        for (auto _ : state) {
            int column = -1;
            int row = -1;
            benchmark::DoNotOptimize(hold.FindFreePosition(column, row, 4, 2, -1));
            benchmark::DoNotOptimize(column + row);
        }
    }
    DestroySharedData();
}
BENCHMARK(BM_SlotFindFreePosition);

void BM_RowBitmaskScan(benchmark::State& state)
{
    std::array<uint16_t, kHeight> rows{};
    for (int row = 0; row < kHeight; ++row)
        for (int column = 0; column < kWidth; ++column)
            if (!IsLeftFree(column, row)) rows[static_cast<size_t>(row)] |= static_cast<uint16_t>(1u << column);
    benchmark::DoNotOptimize(rows.data());
    for (auto _ : state) {
        int found = -1;
        for (int row = 0; row + 2 <= kHeight && found < 0; ++row) {
            const unsigned both = rows[static_cast<size_t>(row)] | rows[static_cast<size_t>(row) + 1];
            for (int column = 0; column + 4 <= kWidth; ++column)
                if (((both >> column) & 0xFu) == 0) {
                    found = row * kWidth + column;
                    break;
                }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_RowBitmaskScan);

}  // namespace
