#pragma once
// A walk over one inventory slot takes at most this many items, so that a
// damaged slot cannot keep it busy.
constexpr int kMaxItemsPerSlot = 1000;
