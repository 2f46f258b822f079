// The keyword grammars of the localisation pack: the language index and the
// string resource files of the archive, and the reply payloads of the remote
// localisation database.
#include "jrxkit/core/localization/LocalizationPack.h"

#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/codec/Base64.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace jrx::localization {
namespace {

enum ELocalizationKeyword {
    kwLocalizationPack,
    kwEndOfLocalizationPack,
    kwLanguage,
    kwLanguageFile,
    kwEndOfLanguage,
    kwListOfStrRes,
    kwEndOfListOfStrRes,
    kwStrRes,
    kwEndOfStrRes,
    kwId,
    kwEnglish,
    kwLocale,
    kwLanguages,
    kwEndOfLanguages,
    kwPackages,
    kwEndOfPackages,
    kwPackage,
    kwEndOfPackage,
    kwArray,
    kwRecord,
    kwVarchar,
    kwBytea,
    kwName,
    kwKey,
    kwCount
};

const char* const kLocalizationKeywordNames[kwCount] = {"LOCALIZATION_PACK",
                                                        "END_OF_LOCALIZATION_PACK",
                                                        "LANGUAGE",
                                                        "FILE",
                                                        "END_OF_LANGUAGE",
                                                        "LIST_OF_STR_RES",
                                                        "END_OF_LIST_OF_STR_RES",
                                                        "STR_RES",
                                                        "END_OF_STR_RES",
                                                        "ID",
                                                        "ENGLISH",
                                                        "LOCALE",
                                                        "LANGUAGES",
                                                        "END_OF_LANGUAGES",
                                                        "PACKAGES",
                                                        "END_OF_PACKAGES",
                                                        "PACKAGE",
                                                        "END_OF_PACKAGE",
                                                        "array",
                                                        "record",
                                                        "varchar",
                                                        "bytea",
                                                        "NAME",
                                                        "KEY"};

const int kKeywordIds[kwCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};

// Tokens of one stream, 8-bit or wide. Names and identifiers of a wide file
// are its tokens narrowed to their low bytes, as the engine's keys are 8-bit.
class CTokens {
public:
    CTokens(CLoadStream& stream, bool wide) : stream(stream), wide(wide)
    {
        stream.SetKeywords(kLocalizationKeywordNames, kKeywordIds, nullptr, nullptr, kwCount);
    }

    int Keyword() { return wide ? stream.ReadKeywordW() : stream.ReadKeyword(); }
    bool Expect(int keyword) { return Keyword() == keyword; }
    bool ExpectAll(std::initializer_list<int> keywords)
    {
        for (const int keyword : keywords)
            if (!Expect(keyword)) return false;
        return true;
    }
    // The next token as 8-bit text, copied into `out`; false at the end.
    bool String(tvk::CString& out)
    {
        const char* text = wide ? stream.ReadStringW() : stream.ReadString();
        out.Assign(text);
        return text != nullptr;
    }
    // The next token of a wide file; null at the end. Valid until the next read.
    const char16_t* WideString() { return stream.ReadWString(); }
    // 0 and `*failed` set at the end of input.
    int Int(bool* failed) { return stream.ReadInt(failed); }
    // A count of elements that follows; the readers never size anything from
    // it, so it is only consumed.
    void SkipCount() { stream.ReadInt(); }

private:
    CLoadStream& stream;
    bool wide;
};

// One LANGUAGE block of the index after its keyword.
int ReadIndexLanguage(CTokens& in, std::vector<std::unique_ptr<LocalizationLanguage>>& languages)
{
    auto language = std::make_unique<LocalizationLanguage>();
    if (!in.String(language->name)) return -1;
    LocalizationLanguage& added = *languages.emplace_back(std::move(language));
    for (;;) {
        const int keyword = in.Keyword();
        if (keyword == kwEndOfLanguage) return 0;
        tvk::CString file;
        if (keyword != kwLanguageFile || !in.String(file)) return -1;
        added.files.push_back(file);
    }
}

// One STR_RES entry of a string resource file after its keyword. The entry
// is kept as soon as its text is read, as the format has always done, so a
// missing END_OF_STR_RES fails the file but not the entry.
int ReadFileEntry(CTokens& in, LocalizationLanguage& language)
{
    tvk::CString full;
    if (!in.Expect(kwId) || !in.String(full)) return -1;
    const char* slash = std::strchr(full.CStr(), '/');
    if (!slash) return -1;
    const std::string packageName(full.CStr(), slash);
    LocalizationString entry;
    entry.identifier.Assign(slash + 1);
    int keyword = in.Keyword();
    if (keyword == kwEnglish) {
        in.WideString();
        keyword = in.Keyword();
    }
    if (keyword != kwLocale) return -1;
    entry.text.Assign(in.WideString());
    LocalizationPackage* package = language.FindPackage(packageName.c_str());
    if (!package) package = &language.AddPackage(packageName.c_str());
    package->AddEntry(entry);
    return in.Expect(kwEndOfStrRes) ? 0 : -1;
}

// The UTF-16LE text of a reply: `byteCount` bytes once decoded, ending early
// at a zero unit. The buffer is sized from the base64 text actually received,
// never from the count the reply claims.
int DecodeText(const tvk::CString& base64, int byteCount, tvk::CWString& text)
{
    text.Assign(nullptr);
    if (byteCount == 0) return 0;
    if (byteCount < 0) return -1;
    const size_t length = base64.GetLength();
    std::vector<unsigned char> bytes((length + 3) / 4 * 3);
    const int decoded = tvk::GetBase64().Decode(base64.CStr(), length, bytes.data(), static_cast<int>(bytes.size()));
    if (decoded < 0) return -1;
    const size_t usable = static_cast<size_t>(std::min(decoded, byteCount)) / 2;
    std::u16string units;
    for (size_t i = 0; i < usable; ++i) {
        const char16_t unit = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        if (!unit) break;
        units.push_back(unit);
    }
    text.AssignN(units.data(), units.size());
    return 0;
}

// One STR_RES element of a reply after its keyword.
int ReadRemoteEntry(CTokens& in, LocalizationPackage& package)
{
    LocalizationString entry;
    if (!in.ExpectAll({kwRecord, kwKey, kwVarchar}) || !in.String(entry.identifier) ||
        !in.ExpectAll({kwLocale, kwBytea}))
        return -1;
    bool failed = false;
    const int byteCount = in.Int(&failed);
    tvk::CString base64;
    if (failed || !in.String(base64) || DecodeText(base64, byteCount, entry.text) != 0) return -1;
    package.AddEntry(entry);
    return in.Expect(kwEndOfStrRes) ? 0 : -1;
}

// One PACKAGE element of a reply after its keyword; the package joins the
// language at once, so what was read before a grammar error stays.
int ReadRemotePackage(CTokens& in, LocalizationLanguage& language)
{
    tvk::CString name;
    if (!in.ExpectAll({kwRecord, kwName, kwVarchar}) || !in.String(name)) return -1;
    LocalizationPackage& package = language.AddPackage(name.CStr());
    if (!in.ExpectAll({kwListOfStrRes, kwArray})) return -1;
    in.SkipCount();
    for (;;) {
        const int keyword = in.Keyword();
        if (keyword == kwEndOfListOfStrRes) break;
        if (keyword != kwStrRes || ReadRemoteEntry(in, package) != 0) return -1;
    }
    return in.Expect(kwEndOfPackage) ? 0 : -1;
}

}  // namespace

int ReadLanguageIndex(CLoadStream& stream, std::vector<std::unique_ptr<LocalizationLanguage>>& languages)
{
    CTokens in(stream, false);
    if (!in.Expect(kwLocalizationPack)) return -1;
    for (;;) {
        const int keyword = in.Keyword();
        if (keyword == kwEndOfLocalizationPack) return 0;
        if (keyword != kwLanguage || ReadIndexLanguage(in, languages) != 0) return -1;
    }
}

int ReadStringResources(CLoadStream& stream, LocalizationLanguage& language)
{
    CTokens in(stream, true);
    if (!in.Expect(kwListOfStrRes)) return -1;
    for (;;) {
        const int keyword = in.Keyword();
        if (keyword == kwEndOfListOfStrRes) return 0;
        if (keyword != kwStrRes || ReadFileEntry(in, language) != 0) return -1;
    }
}

int ReadRemoteLanguages(CLoadStream& stream, std::vector<tvk::CString>& names)
{
    CTokens in(stream, false);
    if (!in.ExpectAll({kwLanguages, kwArray})) return -1;
    in.SkipCount();
    for (;;) {
        const int keyword = in.Keyword();
        if (keyword == kwEndOfLanguages) return 0;
        tvk::CString name;
        if (keyword != kwLanguage || !in.Expect(kwVarchar) || !in.String(name)) return -1;
        names.push_back(name);
    }
}

int ReadRemotePackages(CLoadStream& stream, LocalizationLanguage& language)
{
    CTokens in(stream, false);
    if (!in.ExpectAll({kwPackages, kwArray})) return -1;
    in.SkipCount();
    for (;;) {
        const int keyword = in.Keyword();
        if (keyword == kwEndOfPackages) return 0;
        if (keyword != kwPackage || ReadRemotePackage(in, language) != 0) return -1;
    }
}

}  // namespace jrx::localization
