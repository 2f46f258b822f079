// Game effects started from requests made of the input (kind, point count,
// transforms with NaN and huge values, power, lifetime, colour variant) and
// anchors, then 100 updates with stops and kills between them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "VyxLib/effects/GameParticleManager.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"

namespace {

constexpr int kUpdates = 100;
constexpr int kMaxStarts = 200;

// Kinds of every set-up; the input may also give any other value.
const int kKinds[] = {100, 110, 120, 125, 130, 140, 145, 150, 170, 180, 190, 200, 210, 220, 230,
                      250, 300, 310, 320, 330, 340, 400, 410, 420, 450, 460, 470, 480, 500, 520,
                      525, 530, 550, 555, 570, 575, 580, 610, 620, 650, 660, 801, 810, 811, 812,
                      813, 815, 820, 830, 831, 832, 840, 850, 851, 855, 856, 860, 870, 899, 910};

// Hands out the input in sequence. Past the end Byte() gives 0, so callers need no length checks
// and the remaining updates still run. The data is borrowed and must outlive the reader.
class CReader {
public:
    CReader(const uint8_t* data, size_t size) : data(data), size(size) {}
    bool Empty() const { return at >= size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    int32_t Int()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
        return int32_t(v);
    }
    // Small values mostly, any bit pattern (NaN, infinities, huge) now and then.
    float Float()
    {
        const uint8_t mode = Byte();
        // Modes below 200 give multiples of ten from -1280 to 1270; byte 255 becomes -10.
        if (mode < 200) return float(int8_t(Byte())) * 10.0f;
        const int32_t bits = Int();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

SEffectRequest MakeRequest(CReader& in)
{
    SEffectRequest r;
    const uint8_t pick = in.Byte();
    // The table has 60 entries and 240 is four times that, so its kinds are equally likely: 65
    // gives index 5, kind 140. From 240 up, four more bytes form the kind.
    r.kind = pick < 240 ? kKinds[pick % (sizeof kKinds / sizeof kKinds[0])] : in.Int();
    // Ranges from -128 to 127, independent of how many transforms the loop below fills, so the two
    // may disagree.
    r.pointCount = int8_t(in.Byte());
    for (jrx::SMat4_4& t : r.transforms) {
        t.m[12] = in.Float();
        t.m[13] = in.Float();
        t.m[14] = in.Float();
        t.m[4] = in.Float();
        t.m[5] = in.Float();
        t.m[6] = in.Float();
        if (in.Byte() & 1) break;
    }
    if (in.Byte() & 1) r.power = in.Int();
    r.lifetime = int16_t(in.Byte() << 8 | in.Byte());
    r.colourVariant = in.Byte() & 1;
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CReader in(data, size);
    jrx::UScene scene;
    jrx::SceneNode node;
    scene.GetRoot()->AddChild(&node, nullptr, false);
    std::vector<int> handles;
    {
        // The inner scope destroys the manager, whatever effects it still holds, while the scene
        // and the anchor node exist.
        CGameParticleManager manager(&scene);
        uint32_t time = 1000;
        for (int update = 0; update < kUpdates; ++update) {
            // A zero byte ends this update's operations, and so does the end of the input.
            for (uint8_t op = in.Byte(); op != 0 && !in.Empty(); op = in.Byte()) {
                // Handles stay listed after a stop or kill, so later operations can also hit
                // effects already ended. While the list is empty, a number from the input is used.
                const int handle = handles.empty() ? in.Int() : handles[in.Byte() % handles.size()];
                switch (op % 5) {
                case 0:
                    if (handles.size() < kMaxStarts) handles.push_back(manager.StartEffect(MakeRequest(in)));
                    break;
                case 1: manager.StopEffect(handle, CGameParticleManager::kStopEndTime, 500); break;
                case 2: manager.KillEffect(handle, (in.Byte() & 1) != 0); break;
                case 3: manager.SetEffectAnchor(handle, &node, "point-r", in.Byte()); break;
                default: manager.SetEffectAnchor(handle, kClearAnchorNode, nullptr, in.Byte()); break;
                }
            }
            jrx::SMat4_4 place;
            place.SetIdentity();
            place.SetTranslation({in.Float(), in.Float(), in.Float()});
            node.SetTransform(&place);
            // Unsigned wraparound makes negative steps work: byte 255 is -1, which takes time from
            // 1000 to 993. Exhausted input adds 0, so time stands still.
            time += uint32_t(int8_t(in.Byte())) * 7u;  // sometimes backwards
            manager.Update(time, time);
        }
    }
    // The node is a local, so it leaves the tree before its destructor runs.
    scene.GetRoot()->RemoveChild(&node, false);
    return 0;
}
