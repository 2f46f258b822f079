// Reads arbitrary bytes as a map of the map generator: as a components
// configuration whose includes name the other inputs ("a.txt" is this
// input, "b.txt" its second half, "c.txt" a valid configuration), as a scene
// configuration whose sub-configurations and light data name the same
// files, and as a light data file; then the variants of whatever was read
// are chosen and applied, and the light profiles asked for.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/generator/Generator.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

const char* const kValid =
    "CONFIG_VERSION 16 COMPONENTS_CONFIG COMPONENTS COMPONENT NAME a SUBCOMPONENTS "
    "SUBCOMPONENT s 0 0 0 1 1 1 0 1 END_OF_SUBCOMPONENTS MODELS MDL_VARIANT MODEL m "
    "END_OF_MDL_VARIANT MDL_VARIANT MODEL n END_OF_MDL_VARIANT END_OF_MODELS "
    "END_OF_COMPONENT END_OF_COMPONENTS TREES TREE t 0 0 0 LOGICAL_TYPE None NODE NAME a "
    "END_OF_NODE END_OF_TREE END_OF_TREES END_OF_COMPONENTS_CONFIG";

void Use(Generator& generator)
{
    if (generator.GetTrees().empty() && !generator.IsSceneConfig()) return;
    const std::string drawn = generator.ChooseVariants();
    generator.ApplyVariantString(drawn);
    generator.ApplyVariantString(drawn.substr(0, drawn.size() / 2) + "9;");
    generator.GetLightProfile(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vfstest::CMemoryFileSystem files;
    files.files["a.txt"].assign(data, data + size);
    files.files["b.txt"].assign(data + size / 2, data + size);
    files.files["c.txt"].assign(kValid, kValid + std::char_traits<char>::length(kValid));
    tvk::CVirtualFileSystem* const previous = tvk::GetGlobalFileSystem();
    tvk::SetGlobalFileSystem(&files);
    {
        Generator generator;
        generator.SetMapSeed(7);
        // A file of neither kind is a fatal report only while a log facility
        // exists; the fuzzer has none.
        generator.LoadConfig("a.txt", size % 2 ? 2 : 1);
        Use(generator);
    }
    {
        Generator generator;
        SceneConfig config;
        config.LoadSceneConfig("a.txt");
        std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, "a.txt"));
        if (stream) generator.LoadLightData(*stream);
        Use(generator);
    }
    tvk::SetGlobalFileSystem(previous);
    return 0;
}
