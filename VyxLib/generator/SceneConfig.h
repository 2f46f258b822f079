#pragma once
// The scene configuration of a prebuilt battle map: the files that hold its
// scene, field grid, map objects and light data.
//
// The file is one record of the text serialization scheme,
// "SCENE_CONFIG_FILE RECORD" ... "END_OF_SCENE_CONFIG_FILE", whose fields
// are read by position (their names repeat):
//    1 PATH_ONLY STR      folder            7 NORMAL_FILE STR   kind-2 scene file
//    2 BIN_FILE STR       binary scene      8-10 NORMAL_FILE STR further files
//    3 NORMAL_FILE STR    field grid file   11 bspOptCount INT  n
//    4 NORMAL_FILE STR    map-object file   12 BIN_FILE STR, n times
//    5 NORMAL_FILE STR    light data file   13 slotCount INT    m
//    6 NORMAL_FILE STR    scene file
//   14 per slot: slotVariantsCount INT k, sceneNodeId INT, mmSceneNodeId INT,
//      then k times SUB_CONFIG STR (a nested scene configuration file).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace jrx {
class CMDSArchive;
}

class MapReadBudget;

struct SceneConfig {
    // The configurations one slot may hold.
    using VariantList = std::vector<std::unique_ptr<SceneConfig>>;

    // Remembers `fileName` as the own name and reads the record from it,
    // then its "SUB_CONFIG" files, each once this file is closed (few load
    // streams can be open at once). Returns the scheme's result: 0 on
    // success, non-zero when the file cannot be opened or a field is
    // missing or malformed (the fields read so far stay). A count beyond
    // what is left of the input fails (-1). A "SUB_CONFIG" file that is
    // missing or open further up the chain of nested configurations (names
    // compared ignoring ASCII case) adds nothing. Every file read is taken
    // from `budget`; once it is spent (too many files or bytes, nested too
    // deep) nothing more is read and the result is -1.
    int LoadSceneConfig(const std::string& fileName, MapReadBudget& budget);
    // With a budget of its own.
    int LoadSceneConfig(const std::string& fileName);

    std::vector<VariantList> slots;
    int32_t sceneNodeId = 0;    // set on nested configurations only
    int32_t mmSceneNodeId = 0;  // likewise
    std::string fileName;
    std::string folder;
    std::string binaryFile;
    std::string lightDataFile;
    std::string sceneFile;
    std::string sceneFileKind2;
    std::string fieldGridFile;
    std::string mapObjectFile;
    std::vector<std::string> optimisationFiles;
    std::string furtherFiles[3];

private:
    // A "SUB_CONFIG" entry, read once the file naming it is closed.
    struct SNested {
        size_t slot;
        std::string file;
        int32_t nodeId, minimapNodeId;
    };
    // What one load shares down the chain: the budget and the lower-cased
    // names of the files up the chain.
    struct SChain {
        MapReadBudget& budget;
        std::vector<std::string> openFiles;
    };

    int Load(const std::string& file, SChain& chain);
    int ReadFields(jrx::CMDSArchive& archive, std::vector<SNested>& nested);
    int ReadSlot(jrx::CMDSArchive& archive, size_t slot, std::vector<SNested>& nested);
    void LoadNested(const SNested& entry, SChain& chain);
};
