#include "VyxLib/windows/WindowContentObserver.h"

#include "jrxkit/core/localization/LocalizationPack.h"
#include "tvk/strings/MLString.h"

namespace {

WindowContentObserver* gObserver = nullptr;

// The pack's lookup, with every miss of a key reported (an empty text is
// no key; the keys shown as they stand never reach a lookup).
bool ObservedLookup(LocalizationPack* pack, const char* section, const char* key, tvk::CWString& target, bool report)
{
    const bool found = pack->Lookup(section, key, target, report);
    if (!found && gObserver && key && *key) gObserver->OnMissingText(section ? section : "", key);
    return found;
}

}  // namespace

WindowContentObserver::WindowContentObserver()
{
    gObserver = this;
    tvk::SetLocalizationLookup(&ObservedLookup);
}

WindowContentObserver::~WindowContentObserver()
{
    if (gObserver != this) return;
    gObserver = nullptr;
    LocalizationPack::InstallLookup();
}

WindowContentObserver* WindowContentObserver::Get() { return gObserver; }
