#pragma once
// An OpenAL device and context on the null back-end for tests, current while
// the object lives.
#include <AL/al.h>
#include <AL/alc.h>

namespace jrx::testing {

class CALTestDevice {
public:
    CALTestDevice()
    {
        device = alcOpenDevice(nullptr);
        context = device ? alcCreateContext(device, nullptr) : nullptr;
        if (context) alcMakeContextCurrent(context);
    }
    ~CALTestDevice()
    {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
    CALTestDevice(const CALTestDevice&) = delete;
    CALTestDevice& operator=(const CALTestDevice&) = delete;

    bool IsReady() const { return context != nullptr; }

private:
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

}  // namespace jrx::testing
