/*
 * Polls one quick save file and keeps each new state of it with a copy of the root. A save is
 * taken only when its own time equals the one in the profile list; until then Poll gives up and
 * the next call starts over. The bytes of the last save kept tell a new one from an old one.
 */
#include "app/tests/support/SaveCapture.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "app/save/SaveArchive.h"

namespace fs = std::filesystem;

namespace gametest {

namespace {

std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The number after the first `keyword` of `text`, or -1.
int64_t NumberAfter(const std::string& text, const std::string& keyword)
{
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        if (word == keyword) {
            int64_t number = -1;
            return in >> number ? number : -1;
        }
    return -1;
}

}  // namespace

CSaveCapture::CSaveCapture(fs::path root, std::string profile, fs::path keep)
    : root(std::move(root)), profile(std::move(profile)), keep(std::move(keep))
{
    fs::create_directories(this->keep);
    // A save the root holds already is no new one.
    std::error_code error;
    const fs::path archive = this->root / "vyx/Profiles" / this->profile / "Saves/quicksave.vfs";
    if (fs::is_regular_file(archive, error)) lastBytes = Bytes(archive);
}

int64_t CSaveCapture::SaveTime(const fs::path& archive) const
{
    std::string info;
    if (ReadSaveArchiveEntry(archive.c_str(), "info", info) != 0) return -1;
    return NumberAfter(info, "REAL_TIME");
}

int64_t CSaveCapture::ProfileTime() const
{
    return NumberAfter(Bytes(root / "vyx/Profiles/ProfilesInfo.txt"), "CURRENT_PROFILE_ID");
}

void CSaveCapture::Poll()
{
    const fs::path archive = root / "vyx/Profiles" / profile / "Saves/quicksave.vfs";
    std::error_code error;
    if (!fs::is_regular_file(archive, error)) return;
    const std::string bytes = Bytes(archive);
    if (bytes.empty() || bytes == lastBytes) return;
    // The number moves on only when a save is kept: with two kept, each try writes "3.vfs" again
    // until it counts.
    const std::string number = std::to_string(saves.size() + 1);
    const fs::path kept = keep / (number + ".vfs");
    // The stream is a temporary that closes at the end of this statement, so SaveTime reads the
    // complete copy.
    std::ofstream(kept, std::ios::binary) << bytes;
    // Not yet the player's last save: the profile is written after it.
    const int64_t time = SaveTime(kept);
    if (time < 0 || time != ProfileTime()) return;
    const fs::path copy = keep / (number + "-root");
    // Clears what an earlier failed copy left behind. When the copy fails again, lastBytes stays
    // as it was and the next Poll retries.
    fs::remove_all(copy, error);
    fs::copy(root, copy, fs::copy_options::recursive, error);
    if (error) return;
    lastBytes = bytes;
    saves.push_back(kept);
    roots.push_back(copy);
}

}  // namespace gametest
