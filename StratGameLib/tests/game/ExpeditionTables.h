#pragma once
// The tables that the records of the sides, research, vehicles and
// manufacture index, added to the small planet's database: three
// relationship statuses, two diplomacy contracts, one faction row per side
// (row i is side i), four technologies, three item templates (the last one
// manufacturable in 1.25 days after 0.5 days of assembly) and the vehicle
// table (speeds 2 for the soldiers' craft, 3 for the scientists', 4 for the
// technicians'). The statuses are "None", "Neutral" and "WildWar". Shared by the record tests and their fuzzer.
class CSharedData;

namespace expedition_test {

constexpr int kTechnologies = 4;
constexpr int kItems = 3;
constexpr int kManufacturedItem = 2;

void AddExpeditionTables(CSharedData& data);

}  // namespace expedition_test
