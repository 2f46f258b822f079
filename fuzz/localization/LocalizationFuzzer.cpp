// Feeds arbitrary bytes to the readers of the localisation pack: the language
// index, a string resource file (wide text) and the two reply payloads of the
// remote localisation database. The first byte picks the reader; every text
// read is walked afterwards so the sanitizers see its whole storage.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/localization/LocalizationPack.h"
#include "jrxkit/core/streams/TextLoadStream.h"

namespace {

volatile size_t sink;

void WalkTexts(const LocalizationLanguage& language)
{
    size_t total = 0;
    for (const auto& package : language.packages)
        for (const LocalizationString& entry : package->entries)
            total += entry.identifier.GetLength() + entry.text.GetLength();
    sink = total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const int mode = data[0] % 4;
    // The memory streams read up to a zero character, as a reply line ends.
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    jrx::CTextLoadStream stream(text.c_str(), mode == 1 ? text.size() : std::string(text.c_str()).size());
    LocalizationLanguage language;
    switch (mode) {
    case 0: {
        std::vector<std::unique_ptr<LocalizationLanguage>> languages;
        jrx::localization::ReadLanguageIndex(stream, languages);
        break;
    }
    case 1:
        stream.SetWide(true);
        jrx::localization::ReadStringResources(stream, language);
        break;
    case 2: {
        std::vector<tvk::CString> names;
        jrx::localization::ReadRemoteLanguages(stream, names);
        break;
    }
    default: jrx::localization::ReadRemotePackages(stream, language); break;
    }
    WalkTexts(language);
    return 0;
}
