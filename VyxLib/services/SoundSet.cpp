#include "VyxLib/services/SoundSet.h"

#include <cstring>

namespace {

CSoundSet::Loader gLoader = nullptr;

}  // namespace

void CSoundSet::SetLoader(Loader loader) { gLoader = loader; }

void CSoundSet::LoadFromFileName()
{
    const char* name = fileName.GetText();
    const bool none = !name || !*name || std::strstr(name, "empty.");
    sound = none || !gLoader ? 0 : gLoader(name);
}
