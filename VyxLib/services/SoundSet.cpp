/*
 * Turns a sound set's file name into a sound handle through one loader shared by all sets.
 */
#include "VyxLib/services/SoundSet.h"

#include <string>

#include "tvk/strings/TextBuffer.h"

namespace {

CSoundSet::Loader gLoader = nullptr;

}  // namespace

void CSoundSet::SetLoader(Loader loader) { gLoader = loader; }

void CSoundSet::LoadFromFileName()
{
    const char* name = fileName.GetText();
    std::string folded = name ? name : "";
    for (char& unit : folded) unit = tvk::ToLowerAscii(unit);
    const bool none = folded.empty() || folded.find("empty.") != std::string::npos;
    // The loader gets the name in its original case; the folded copy serves the test alone.
    sound = none || !gLoader ? 0 : gLoader(name);
}
