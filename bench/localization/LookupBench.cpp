// Lookups in a full localisation pack (one language of 100 packages of 300
// entries in ten string files, 30,000 texts read from an archive) against the same keys in an
// std::unordered_map of "package/identifier" to text, each copying the text
// out as the pack does. Each iteration looks up 10,000 keys spread over the
// whole pack.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "jrxkit/core/localization/LocalizationPack.h"
#include "jrxkit/core/tests/localization/PackFixture.h"

namespace {

// Has to stay a multiple of ten: the files are made in tens of packages, and a remainder would get
// no file while the keys still asked for it.
constexpr int kPackages = 100;
constexpr int kEntriesPerPackage = 300;
constexpr int kLookups = 10000;

std::string PackageName(int package) { return "Window" + std::to_string(package); }
std::string Identifier(int entry) { return "ID_TEXT_" + std::to_string(entry); }
// The number is unique across the pack, so no two entries share a text: package 2, entry 5 gives 2
// * 300 + 5 = 605.
std::u16string Text(int package, int entry)
{
    const std::string digits = std::to_string(package * kEntriesPerPackage + entry);
    return u"A text of the pack, number " + std::u16string(digits.begin(), digits.end());
}

// A new archive of 16 MiB (the default geometry holds 1 MiB) holding `files`.
void WriteLargePack(const std::string& path, const packtest::Files& files)
{
    // The archive is a local, so it is destroyed on return, before the caller opens the same path
    // through the pack.
    tvk::CFatVirtualFileSystem archive(path.c_str(), tvk::afRead | tvk::afWritable | tvk::afCreate, 16384, 1024, 128);
    for (const auto& [name, bytes] : files) {
        const int handle = archive.Open(name.c_str(), tvk::fmWrite | tvk::fmCreate);
        archive.Write(handle, bytes.data(), static_cast<int>(bytes.size()));
        archive.Close(handle);
    }
}

// Kept in two halves because the pack takes them separately, while the map needs them joined.
struct SKey {
    std::string package, identifier;
};

// Fills the pack and the map from the same loop, so both benchmarks search the same 30,000 texts
// with the same keys.
struct SFullPack {
    SFullPack()
    {
        // A relative path: the pack refuses absolute ones.
        const std::string path = "lookup_bench.vfs";
        std::filesystem::remove(path);
        // The index starts without its closing words; each string file adds its FILE entry, and
        // the end is appended after the last one.
        packtest::Files files = {{"LanguageIndex.txt", "LOCALIZATION_PACK LANGUAGE \"English\""}};
        // Ten string files of ten packages each.
        for (int file = 0; file < kPackages / 10; ++file) {
            std::vector<std::u16string> entries;
            for (int package = file * 10; package < file * 10 + 10; ++package) {
                for (int entry = 0; entry < kEntriesPerPackage; ++entry) {
                    const std::string id = PackageName(package) + "/" + Identifier(entry);
                    entries.push_back(u"ID \"" + std::u16string(id.begin(), id.end()) + u"\" LOCALE \"" +
                                      Text(package, entry) + u"\"");
                    map.emplace(id, Text(package, entry));
                }
            }
            const std::string name = "Texts" + std::to_string(file) + ".txt";
            files.emplace_back(name, packtest::StringFile(entries));
            // Reached by position each time, since the emplace_back above may move the vector's
            // elements and would leave a held reference dangling.
            files[0].second += " FILE \"" + name + "\"";
        }
        files[0].second += " END_OF_LANGUAGE END_OF_LOCALIZATION_PACK\r\n";
        WriteLargePack(path, files);
        // The archive must be complete by now, and its file is deleted as soon as the pack is
        // constructed.
        pack = std::make_unique<LocalizationPack>(path.c_str());
        std::filesystem::remove(path);
        for (int i = 0; i < kLookups; ++i) {
            // 7919 shares no factor with 30,000, so the 10,000 keys are all different and
            // neighbours lie far apart. For i = 4, 31676 % 30000 = 1676, which is package 5, entry
            // 176. The largest product, about 79 million, fits an int.
            const int spread = i * 7919 % (kPackages * kEntriesPerPackage);
            keys.push_back({PackageName(spread / kEntriesPerPackage), Identifier(spread % kEntriesPerPackage)});
        }
    }

    std::unique_ptr<LocalizationPack> pack;
    std::unordered_map<std::string, std::u16string> map;
    std::vector<SKey> keys;
};

// Built on the first call, which both benchmarks make before their timed loop, and then shared.
SFullPack& Pack()
{
    static SFullPack pack;
    return pack;
}

void PackLookup(benchmark::State& state)
{
    SFullPack& full = Pack();
    tvk::CWString text;
    int found = 0;
    for (auto _ : state)
        for (const SKey& key : full.keys)
            found += full.pack->Lookup(key.package.c_str(), key.identifier.c_str(), text, false);
    // A missed text would make the run look faster than it is, so the hits are checked against the
    // number of lookups.
    if (found != int(state.iterations()) * kLookups) state.SkipWithError("the pack misses texts");
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void MapLookup(benchmark::State& state)
{
    SFullPack& full = Pack();
    std::u16string text;
    std::string joined;
    for (auto _ : state) {
        for (const SKey& key : full.keys) {
            // Joining the key is timed as part of the map's cost. The string lives outside the
            // loop, so its buffer is reused from key to key.
            joined.assign(key.package).append("/").append(key.identifier);
            const auto entry = full.map.find(joined);
            // Copies the text instead of pointing at it, to match the work the pack does.
            if (entry != full.map.end()) text = entry->second;
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

}  // namespace

BENCHMARK(PackLookup);
BENCHMARK(MapLookup);
