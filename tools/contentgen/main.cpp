// contentgen: writes the generated part of the game's content, what no one
// would write by hand, into a folder in the archive's layout.
//
//   contentgen OUTPUT_FOLDER
//
// It makes the music and effect sounds (Ogg Vorbis, 22,050 Hz mono) named
// by the music configuration and the battle's environment sounds (WAVE),
// the mouse cursors of the cursor list, the game's debug, 3D interface,
// loading and effect textures, the pictures of items, faces and slot
// frames the windows show, and the models, skeleton, textures and scene
// file of the demo scene, the units' situation videos (short Theora clips
// playing on quads), the skeleton types and animations of units and
// weapons, and the models of units and of the items they hold, and the
// models and camera of the player's base, the globe's mark models, the
// first battle's map with its side files and the battle's area mark and
// cursor, the missions' and the story's maps, and the planet's route graph
// and static tables (from the planet already in the folder).
// Exit status 0 on success; 1 when a file cannot be made or written (the
// message names it); 2 for a wrong command line.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BaseBuildings.h"
#include "BaseModels.h"
#include "BattleMap.h"
#include "ButtonSigns.h"
#include "ContentManagers.h"
#include "CursorArt.h"
#include "DemoScene.h"
#include "EffectTextures.h"
#include "GameTextures.h"
#include "GlobeContent.h"
#include "MarkContent.h"
#include "MissionMaps.h"
#include "ScreenEffectTextures.h"
#include "OggVorbisWriter.h"
#include "PanelIcons.h"
#include "PlanetTables.h"
#include "PrebuiltMap.h"
#include "SceneModels.h"
#include "SoundSynth.h"
#include "StoryMaps.h"
#include "StrategicMarks.h"
#include "UnitAnimations.h"
#include "UnitModels.h"
#include "WavWriter.h"
#include "WindowPictures.h"
#include "tvk/vfs/OsFile.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr float kQuality = 0.2f;

bool WriteBelow(const std::string& root, const std::string& path, const std::string& bytes)
{
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && tvk::os::MakeDirectoriesBelow(root.c_str(), path.substr(0, slash).c_str()) != 0)
        return false;
    const int fd =
        tvk::os::OpenFileBelow(root.c_str(), path.c_str(), tvk::os::kWrite | tvk::os::kCreate | tvk::os::kTruncate);
    if (fd < 0) return false;
    const bool written =
        tvk::os::WriteFile(fd, bytes.data(), static_cast<int64_t>(bytes.size())) == static_cast<int64_t>(bytes.size());
    return tvk::os::CloseFile(fd) == 0 && written;
}

// Writes `files` below the working folder, which is `root`.
bool WriteSceneFiles(const std::string& root, const std::vector<contentgen::SContentFile>& files)
{
    for (const contentgen::SContentFile& file : files) {
        if (file.bytes.empty() || !WriteBelow(".", file.path, file.bytes)) {
            std::fprintf(stderr, "contentgen: \"%s/%s\": can't make or write the file\n", root.c_str(),
                         file.path.c_str());
            return false;
        }
    }
    return true;
}

// The missions' and the story's maps, after the first battle's, whose
// cover and sky they show.
bool WriteMissionMaps(const std::string& root, contentgen::CContentManagers& managers,
                      const std::vector<contentgen::SMapDescription>& maps)
{
    for (const contentgen::SMapDescription& map : maps) {
        if (!WriteSceneFiles(root, contentgen::MakeMissionMapTextures(map)) ||
            !WriteSceneFiles(root, contentgen::MakeMissionMap(managers, map)))
            return false;
        std::vector<contentgen::SContentFile> baked;
        if (map.prebuilt && (contentgen::WritePrebuiltMap(managers, map, baked) != 0 || !WriteSceneFiles(root, baked)))
            return false;
    }
    return true;
}

bool MakeScene(const std::string& root)
{
    contentgen::CContentManagers managers;
    const std::vector<contentgen::SContentFile> gameTextures = contentgen::MakeGameTextures();
    if (gameTextures.empty()) {
        std::fprintf(stderr, "contentgen: the game textures do not read back\n");
        return false;
    }
    return WriteSceneFiles(root, gameTextures) && WriteSceneFiles(root, contentgen::MakeEffectTextures()) &&
           WriteSceneFiles(root, contentgen::MakeScreenEffectTextures()) &&
           WriteSceneFiles(root, contentgen::MakeSceneTextures()) &&
           WriteSceneFiles(root, contentgen::MakeSceneModels(managers)) &&
           WriteSceneFiles(root, contentgen::MakeUnitVideoTextures()) &&
           WriteSceneFiles(root, contentgen::MakeUnitVideoModels(managers)) &&
           WriteSceneFiles(root, contentgen::MakeCinematicVideos()) &&
           WriteSceneFiles(root, contentgen::MakeCinematicModels(managers)) &&
           WriteSceneFiles(root, contentgen::MakeTacticalIconTextures()) &&
           WriteSceneFiles(root, contentgen::MakeTacticalIconModels(managers)) &&
           WriteSceneFiles(root, contentgen::MakePanelIconTextures()) &&
           WriteSceneFiles(root, contentgen::MakePanelIconModels(managers)) &&
           WriteSceneFiles(root, contentgen::MakeStrategicMarkTextures()) &&
           WriteSceneFiles(root, contentgen::MakeStrategicMarkModels(managers)) &&
           WriteSceneFiles(root, contentgen::MakeWindowPictureTextures()) &&
           WriteSceneFiles(root, contentgen::MakeWindowPictureModels(managers)) &&
           WriteSceneFiles(root, contentgen::MakeButtonSignTextures()) &&
           WriteSceneFiles(root, contentgen::MakeButtonSignModels(managers)) &&
           contentgen::WriteDemoScene(managers) == 0 && contentgen::WriteUnitAnimations() == 0 &&
           WriteSceneFiles(root, contentgen::MakeUnitTextures()) &&
           WriteSceneFiles(root, contentgen::MakeUnitModels(managers)) &&
           WriteSceneFiles(root, contentgen::MakeBaseTextures()) &&
           WriteSceneFiles(root, contentgen::MakeBaseModels(managers)) &&
           WriteSceneFiles(root, contentgen::MakeBaseBuildingTextures()) &&
           WriteSceneFiles(root, contentgen::MakeBaseBuildingModels(managers)) &&
           WriteSceneFiles(root, contentgen::MakeGlobeContent()) &&
           WriteSceneFiles(root, contentgen::MakeMarkTextures()) &&
           WriteSceneFiles(root, contentgen::MakeMarkModels(managers)) &&
           WriteSceneFiles(root, contentgen::MakeBattleMapTextures()) &&
           WriteSceneFiles(root, contentgen::MakeBattleMap(managers)) &&
           WriteMissionMaps(root, managers, contentgen::MissionMaps()) &&
           WriteMissionMaps(root, managers, contentgen::StoryMaps()) && contentgen::WritePlanetTables() == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: contentgen OUTPUT_FOLDER\n");
        return kExitUsage;
    }
    const std::string root = argv[1];
    for (const contentgen::SClip& clip : contentgen::MusicClips()) {
        const std::string bytes =
            contentgen::EncodeOggVorbis({contentgen::Synthesize(clip)}, contentgen::kSampleRate, kQuality);
        if (bytes.empty() || !WriteBelow(root, clip.path, bytes)) {
            std::fprintf(stderr, "contentgen: \"%s/%s\": can't write the sound\n", root.c_str(), clip.path);
            return kExitFailed;
        }
    }
    for (const contentgen::SClip& clip : contentgen::EnvironmentClips()) {
        if (!WriteBelow(root, clip.path,
                        contentgen::EncodeWav(contentgen::Synthesize(clip), contentgen::kSampleRate))) {
            std::fprintf(stderr, "contentgen: \"%s/%s\": can't write the sound\n", root.c_str(), clip.path);
            return kExitFailed;
        }
    }
    for (const contentgen::SCursorFile& cursor : contentgen::MakeCursors()) {
        if (!WriteBelow(root, cursor.path, cursor.bytes)) {
            std::fprintf(stderr, "contentgen: \"%s/%s\": can't write the cursor\n", root.c_str(), cursor.path);
            return kExitFailed;
        }
    }
    // The models' materials read the textures back by their names in the
    // archive, and the scene its models, effect and flight: the scene is made
    // inside the output folder.
    if (chdir(root.c_str()) != 0) {
        std::fprintf(stderr, "contentgen: \"%s\": can't enter the folder\n", root.c_str());
        return kExitFailed;
    }
    tvk::CVirtualFileSystem folder;
    tvk::SetGlobalFileSystem(&folder);
    const bool made = MakeScene(root);
    tvk::SetGlobalFileSystem(nullptr);
    if (!made) return kExitFailed;
    return 0;
}
