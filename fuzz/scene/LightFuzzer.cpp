// Reads arbitrary bytes as a LIGHT block and as a 3DLMAPINFO block, text or
// binary (the low bit of the first byte picks the stream, the next bit the
// reader). A light that was read is written back and read once more; a light
// map answers its lookups for every profile it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/streams/WithStream.h"
#include "jrxkit/core/scene/Light.h"
#include "jrxkit/core/scene/LightMap3D.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

void ReadLight(bool binary, const uint8_t* data, size_t size)
{
    jrx::Light light;
    fuzz_input::WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return light.Load(s); });
    jrx::CMemSaveStream out(false);
    light.Save(out);
    const std::string text(out.GetBuffer() ? out.GetBuffer() : "", size_t(out.GetSize()));
    jrx::Light again;
    fuzz_input::WithStream(false, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                           [&](jrx::CLoadStream& s) { return again.Load(s); });
    jrx::Light::CirclePoints(light.endRadius);
}

void ReadLightMap(bool binary, const uint8_t* data, size_t size)
{
    jrx::LightMap3D map(0, 0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    fuzz_input::WithStream(binary, data, size, [&](jrx::CLoadStream& s) { return map.Load(s); });
    for (const jrx::LightMap3D::SProfile& profile : map.GetProfiles()) {
        const int count = map.GetDirCount(profile.daytime);
        for (int i = -1; i <= count; ++i) map.GetDir(profile.daytime, i);
        map.GetFileName(profile.daytime);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const bool binary = (data[0] & 1) != 0;
    if (data[0] & 2)
        ReadLightMap(binary, data + 1, size - 1);
    else
        ReadLight(binary, data + 1, size - 1);
    return 0;
}
