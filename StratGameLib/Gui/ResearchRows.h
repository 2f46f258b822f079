#pragma once
// The row templates of the research window's lists.
constexpr const char* kQueueRow = "ControlMainResearch";
constexpr const char* kAvailableRow = "ListItemAvailable";
