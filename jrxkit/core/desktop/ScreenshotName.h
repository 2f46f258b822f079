#pragma once
// The file name a screenshot is written under.
#include <string>

namespace jrx {

// Makes the first free one of "<stem>.<extension>", "<stem>_2.<extension>" ...
// "<stem>_999.<extension>" as an empty file and returns its name, so that a
// second window or program saving in the same second takes the next one and
// neither writes over the other's shot. Empty when all are taken or the
// folder cannot be written.
std::string ClaimScreenshotName(const std::string& stem, const char* extension);

}  // namespace jrx
