/*
 * Turns command-line arguments into typed entries of a configuration tree. ParseCommandLine walks
 * the arguments from left to right and passes what follows a switch to the file reader or to
 * ParseOption. ParseOption cuts the text into structure, key and value; the spelling of the value
 * then picks the setter that stores it. Order matters, since each argument works on the tree as
 * the earlier ones left it.
 */
#include "jrxkit/core/config/CommandLine.h"

#include "jrxkit/core/config/ConfigFile.h"
#include "tvk/vfs/VirtualFileSystem.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

namespace {

enum class EValueKind { String, Float, Bool, Int };

struct STypedValue {
    EValueKind kind = EValueKind::String;
    std::string text;
    bool truth = false;
};

// `word` must be in capitals, since only `value` is raised. An empty value is a prefix of every
// word; "tr" fits TRUE, "truex" is too long.
bool IsPrefixNoCase(std::string_view value, std::string_view word)
{
    if (value.size() > word.size()) return false;
    for (size_t i = 0; i < value.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(value[i])) != word[i]) return false;
    }
    return true;
}

// A leading run of digits, "-" and "." with exactly one "." and a "-" at
// most in front.
bool LooksLikeFloat(std::string_view value)
{
    int dots = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '.') {
            ++dots;
        } else if (c == '-') {
            if (i != 0) return false;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            // What follows the number is ignored: 1.5abc stops at "a" with one dot and counts as a
            // float, while 1.2.3 has two dots and does not.
            break;
        }
    }
    return dots == 1;
}

// Unlike LooksLikeFloat, this needs the whole text to fit, so 12abc stays text.
bool LooksLikeInt(std::string_view value)
{
    if (value.empty()) return false;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '-' ? i != 0 : !std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

STypedValue TypeValue(std::string_view value)
{
    STypedValue typed;
    typed.text = value;
    if (!value.empty() && value.front() == '"') {
        const size_t closing = value.find('"', 1);
        // Text behind the closing quote is dropped; without a closing quote the whole value is
        // kept, opening quote included. Either way the kind stays String, so a quoted "12" is not
        // made a number.
        if (closing != std::string_view::npos) typed.text = value.substr(1, closing - 1);
        return typed;
    }
    if (LooksLikeFloat(value)) {
        typed.kind = EValueKind::Float;
    } else if (IsPrefixNoCase(value, "TRUE") || IsPrefixNoCase(value, "FALSE")) {
        typed.kind = EValueKind::Bool;
        // An empty value fits both words, and testing TRUE alone settles it as true.
        typed.truth = IsPrefixNoCase(value, "TRUE");
    } else if (LooksLikeInt(value)) {
        typed.kind = EValueKind::Int;
    }
    return typed;
}

// "%i" reading: a leading 0 means octal, and the digits end at the first
// character that does not belong to the base (so 09 reads as 0).
int32_t ReadIntLikeScanf(const std::string& text)
{
    const long long value = std::strtoll(text.c_str(), nullptr, 0);
    // Clamped to 32 bits, so 3000000000 gives 2147483647. strtoll itself stops at the ends of long
    // long, so longer runs of digits clamp too.
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

void StoreValue(ConfigFile& node, std::string_view key, const STypedValue& typed)
{
    switch (typed.kind) {
    case EValueKind::Float: node.AddOrSetFloat(key, std::strtof(typed.text.c_str(), nullptr)); break;
    case EValueKind::Bool: node.AddOrSetBool(key, typed.truth); break;
    case EValueKind::Int: node.AddOrSetInt(key, ReadIntLikeScanf(typed.text)); break;
    case EValueKind::String: node.AddOrSetString(key, typed.text); break;
    }
}

// Reads the file into the tree and makes it the tree's file only when it was
// read whole as the tree's own structure. The file comes from the global file
// system (the game data); one it does not hold is read from the plain
// folders, so a configuration of one's own is named by its path.
void ReadConfigFileSwitch(ConfigFile& tree, const char* fileName)
{
    // Both are taken before Open so that they can be put back when it fails.
    const std::string previousName = tree.GetFileName();
    const bool previousSaveOnDestroy = tree.GetSaveOnDestroy();
    tvk::CVirtualFileSystem* global = tvk::GetGlobalFileSystem();
    std::unique_ptr<tvk::CVirtualFileSystem> plain;
    // `plain` stays null when the global file system holds the file, and Open is then handed null.
    if (!global || global->FileExists(fileName) != 1) plain = std::make_unique<tvk::CVirtualFileSystem>();
    if (tree.Open(plain.get(), fileName, 0, true) == 0) return;
    tree.SetFileName(previousName);
    // The setter has the opposite sense of the getter, hence the negation.
    tree.SetSkipSaveOnDestroy(!previousSaveOnDestroy);
}

}  // namespace

std::vector<std::string> SplitCommandLine(const char* text)
{
    std::vector<std::string> args(1);
    // Null text leaves just the empty entry, so ParseCommandLine sees a count of 1 and answers -1.
    if (text == nullptr) return args;
    std::string current;
    bool quoted = false;
    for (const char* p = text; *p; ++p) {
        // The quote is also copied below, because TypeValue needs it to recognise quoted text:
        // a="x y" stays one argument with its quotes.
        if (*p == '"') quoted = !quoted;
        if (*p == ' ' && !quoted) {
            args.push_back(std::move(current));
            // A moved-from string has unspecified content, so it is cleared before it is filled
            // again.
            current.clear();
        } else {
            current.push_back(*p);
        }
    }
    // One blank at the end therefore adds no empty argument, unlike a second blank between two
    // arguments.
    if (!current.empty()) args.push_back(std::move(current));
    return args;
}

int ParseCommandLineString(ConfigFile& tree, const char* text)
{
    const std::vector<std::string> args = SplitCommandLine(text);
    std::vector<const char*> argv;
    argv.reserve(args.size());
    // The pointers lead into `args`, which must stay alive and unchanged until the parse returns.
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return ParseCommandLine(tree, static_cast<int>(argv.size()), argv.data());
}

int ParseCommandLine(ConfigFile& tree, int argc, const char* const* argv)
{
    if (argc <= 1 || argv == nullptr) {
        tree.SetSkipStructures(true);
        return -1;
    }
    bool configFileGiven = false;
    bool optionsMode = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i] ? argv[i] : "";
        const bool hasNext = i + 1 < argc && argv[i + 1] != nullptr;
        if (std::strcmp(arg, "--config-file") == 0) {
            // Set even when no name follows or the read fails, so the result is 1 and the
            // skip-structures flag is left alone.
            configFileGiven = true;
            optionsMode = false;
            if (hasNext) ReadConfigFileSwitch(tree, argv[++i]);
        } else if (std::strcmp(arg, "--option") == 0) {
            optionsMode = false;
            if (hasNext) ParseOption(tree, argv[++i]);
        } else if (std::strcmp(arg, "--options") == 0) {
            optionsMode = true;
        } else if (optionsMode) {
            // The result is dropped, so a text without "=" is passed over and parsing goes on.
            // Outside this mode an unknown argument is ignored.
            ParseOption(tree, arg);
        }
    }
    if (configFileGiven) return 1;
    tree.SetSkipStructures(true);
    return 0;
}

int ParseOption(ConfigFile& tree, const char* text)
{
    if (text == nullptr) return -1;
    const std::string_view option(text);
    // The first "=" ends the path and the last "/" before it starts the key, so a/b/c=x/y=z sets
    // key c in structure a/b to x/y=z.
    const size_t equals = option.find('=');
    if (equals == std::string_view::npos) return -1;
    const std::string_view path = option.substr(0, equals);
    const size_t slash = path.rfind('/');
    const std::string_view structPath = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    const std::string_view key = slash == std::string_view::npos ? path : path.substr(slash + 1);
    ConfigFile* node = tree.GetStruct(structPath, true);
    if (!node) return -1;  // nested deeper than a tree may be
    StoreValue(*node, key, TypeValue(option.substr(equals + 1)));
    return 0;
}
