// Reads arbitrary bytes as a camera file (CAMERA block) into a scene camera
// and a controllable camera, as a CAMERA_CURRENT block, as an
// FPF_CAMERA_CURRENT block into a first-person camera and as an ANIMATION
// block. The first byte picks the reader (low two bits); the rest is the
// input. Whatever was read is written back and read once more, so writers
// see the states that damaged input leaves.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "jrxkit/core/models/Animation.h"
#include "jrxkit/core/scene/ControllableCamera.h"
#include "jrxkit/core/scene/FpfCamera.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

std::unique_ptr<jrx::CLoadStream> Open(const std::string& text)
{
    return std::unique_ptr<jrx::CLoadStream>(jrx::CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
}

template <class Write, class Read>
void RoundTrip(Write write, Read read)
{
    jrx::CMemSaveStream out(false);
    write(out);
    const std::string text(out.GetBuffer() ? out.GetBuffer() : "", size_t(out.GetSize()));
    if (auto in = Open(text)) read(*in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const int which = data[0] & 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (text.find('\0') != std::string::npos) return 0;
    auto in = Open(text);
    if (!in) return 0;
    switch (which) {
    case 0: {
        jrx::ControllableCamera camera;
        camera.Load(*in);
        RoundTrip([&](jrx::CSaveStream& s) { camera.Save(s); },
                  [](jrx::CLoadStream& s) {
                      jrx::SceneCamera again;
                      again.Load(s);
                  });
        break;
    }
    case 1: {
        jrx::SceneCamera camera;
        camera.LoadCurrent(*in);
        RoundTrip([&](jrx::CSaveStream& s) { camera.SaveCurrent(s); },
                  [](jrx::CLoadStream& s) {
                      jrx::SceneCamera again;
                      again.LoadCurrent(s);
                  });
        break;
    }
    case 2: {
        jrx::FpfCamera camera;
        camera.LoadCurrent(*in);
        RoundTrip([&](jrx::CSaveStream& s) { camera.SaveCurrent(s); },
                  [](jrx::CLoadStream& s) {
                      jrx::FpfCamera again;
                      again.LoadCurrent(s);
                  });
        break;
    }
    default: {
        jrx::Animation animation;
        animation.Load(*in);
        animation.GetKey(0.5f);
        jrx::SVec3 position;
        float rotation[4];
        animation.GetKeyPose(0, position, rotation);
        break;
    }
    }
    return 0;
}
