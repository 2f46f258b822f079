#pragma once
// The window file names the equipment windows' sources share (the shared
// base and the battle's window).

// The template control of an item on a grid.
constexpr char kItemControl[] = "ControlInventoryItem";
// The grid of a vehicle's hold.
constexpr char kVehicleGrid[] = "Vyx12x16";
