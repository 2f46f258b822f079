#pragma once
// A "Common" package of chosen texts that jrx::LocalizeString answers from
// while the object lives; keys it lacks, and other packages, show the key.
// One at a time; main thread only.
#include <map>
#include <string>

#include "jrxkit/core/localization/LocalizationPack.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "tvk/strings/MLString.h"

namespace texttest {

class CTestCommonPackage {
public:
    explicit CTestCommonPackage(std::map<std::string, std::u16string> entries) : texts(std::move(entries))
    {
        current = this;
        tvk::SetLocalizationLookup(&Lookup);
        jrx::SetLocalizationPack(&pack);
    }
    ~CTestCommonPackage()
    {
        jrx::SetLocalizationPack(nullptr);
        LocalizationPack::InstallLookup();
        current = nullptr;
    }
    CTestCommonPackage(const CTestCommonPackage&) = delete;
    CTestCommonPackage& operator=(const CTestCommonPackage&) = delete;

    std::map<std::string, std::u16string> texts;

private:
    static const std::u16string* Find(const char* section, const char* key)
    {
        if (!current || std::string(section) != "Common") return nullptr;
        const auto found = current->texts.find(key);
        return found == current->texts.end() ? nullptr : &found->second;
    }
    static bool Lookup(LocalizationPack*, const char* section, const char* key, tvk::CWString& target, bool)
    {
        const std::u16string* text = Find(section, key);
        if (text) {
            target = text->c_str();
            return true;
        }
        target = tvk::CWString();
        for (const char* p = key; *p; ++p) target.AppendChar(static_cast<unsigned char>(*p));
        return false;
    }

    static inline CTestCommonPackage* current = nullptr;
    LocalizationPack pack{nullptr};
};

// The wide part of a text as a std::u16string.
inline std::u16string Wide(const tvk::CMLString& text)
{
    return text.GetWide().GetText() ? text.GetWide().GetText() : u"";
}

// A text whose plain and wide parts are `wide` (a localised name).
inline tvk::CMLString Named(const char16_t* wide)
{
    tvk::CMLString text;
    text.SetWide(tvk::CWString(wide));
    return text;
}

}  // namespace texttest
