#pragma once
// The script reader the strategic game gives the script runtime: reads a
// whole file of the global file system. An empty file gives true, size 0 and
// no buffer; otherwise the buffer comes from new[] and the caller frees it.
#include <cstdint>
#include <string>

bool StratScriptReader(const std::string& path, char*& data, int32_t& size);
