#pragma once
// The quick saves a running game writes below its writable root, each kept
// as it came, together with a copy of the whole root as it stood then: the
// profile, its save list and the root's key, which a second start of the
// program needs to take the save up as its own. A save counts once the
// profile names it as the last one the player made (the game writes the
// archive, then the list, then the profile), so the copied root is the one
// a player would find after that save.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gametest {

class CSaveCapture {
public:
    // Watches `root`'s profile `profile` for its quick save (one there
    // already does not count); copies go below `keep` as "<n>.vfs" and
    // "<n>-root" from 1.
    CSaveCapture(std::filesystem::path root, std::string profile, std::filesystem::path keep);

    // Looks once; keeps a quick save newer than the last one kept.
    void Poll();

    size_t Count() const { return saves.size(); }
    const std::filesystem::path& Save(size_t index) const { return saves.at(index); }
    // The copied root of save `index`, ready to be a second start's root.
    const std::filesystem::path& Root(size_t index) const { return roots.at(index); }

private:
    // The save time the archive's info entry holds, -1 when it cannot be read.
    int64_t SaveTime(const std::filesystem::path& archive) const;
    // The last save the root's profile list names, -1 when it names none.
    int64_t ProfileTime() const;

    std::filesystem::path root;
    std::string profile;
    std::filesystem::path keep;
    std::string lastBytes;
    std::vector<std::filesystem::path> saves;
    std::vector<std::filesystem::path> roots;
};

}  // namespace gametest
