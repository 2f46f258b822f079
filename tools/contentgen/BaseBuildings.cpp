#include "BaseBuildings.h"

#include <array>
#include <functional>

#include "UnitModels.h"

namespace contentgen {

namespace {

constexpr float kBuildingCell = 1000.0f;
constexpr float kBuildingInset = 50.0f;

using SRgb = std::array<float, 3>;

constexpr SRgb kHull = {0.78f, 0.80f, 0.82f};
constexpr SRgb kDark = {0.22f, 0.24f, 0.28f};
constexpr SRgb kGlass = {0.35f, 0.62f, 0.80f};
constexpr SRgb kRust = {0.62f, 0.38f, 0.22f};
constexpr SRgb kWarning = {0.90f, 0.62f, 0.12f};

// A building's parts by colour as it is drawn up: boxes in fractions of the
// footprint across (0 to 1 from its low corner), heights in units.
class CBuildingSketch {
public:
    explicit CBuildingSketch(int size) : extent(kBuildingCell * float(size) - 2.0f * kBuildingInset) {}

    void Box(const SRgb& colour, float x0, float y0, float x1, float y1, float z0, float z1)
    {
        const float low = kBuildingInset - kBuildingCell / 2.0f;
        PartOf(colour).push_back(
            {{low + x0 * extent, low + y0 * extent, z0}, {low + x1 * extent, low + y1 * extent, z1}});
    }
    // A tower of `tiers` boxes narrowing from `from` (the share of the
    // footprint it leaves at each side) up to `to`, from z0 to z1.
    void Tiers(const SRgb& colour, int tiers, float from, float to, float z0, float z1)
    {
        for (int i = 0; i < tiers; ++i) {
            const float t = float(i) / float(tiers), inset = from + (to - from) * t;
            const float step = (z1 - z0) / float(tiers);
            Box(colour, inset, inset, 1 - inset, 1 - inset, z0 + step * float(i), z0 + step * float(i + 1));
        }
    }
    std::vector<SPlainPart> Parts() const
    {
        std::vector<SPlainPart> parts;
        for (size_t i = 0; i < colours.size(); ++i)
            parts.push_back({{colours[i][0], colours[i][1], colours[i][2]}, boxes[i]});
        return parts;
    }

private:
    std::vector<SPlainBox>& PartOf(const SRgb& colour)
    {
        for (size_t i = 0; i < colours.size(); ++i)
            if (colours[i] == colour) return boxes[i];
        colours.push_back(colour);
        return boxes.emplace_back();
    }

    float extent;
    std::vector<SRgb> colours;
    std::vector<std::vector<SPlainBox>> boxes;
};

using Sketch = std::function<void(CBuildingSketch&)>;

// The cupola, the base's heart: a ring wall under a tiered dome and a mast.
void Cupola(CBuildingSketch& s)
{
    s.Box(kHull, 0.02f, 0.02f, 0.98f, 0.98f, 0, 250);
    s.Box(kGlass, 0.05f, 0.05f, 0.95f, 0.95f, 250, 300);
    s.Tiers({0.88f, 0.92f, 0.96f}, 5, 0.08f, 0.38f, 300, 1100);
    s.Box(kDark, 0.47f, 0.47f, 0.53f, 0.53f, 1100, 1500);
    for (const float x : {0.0f, 0.9f}) s.Box(kDark, x, 0.44f, x + 0.1f, 0.56f, 0, 220);
}

// Laboratories: a white block under a glass roof, with vents.
Sketch Laboratory(const SRgb& trim, int vents)
{
    return [trim, vents](CBuildingSketch& s) {
        s.Box(kHull, 0.05f, 0.05f, 0.95f, 0.95f, 0, 420);
        s.Box(trim, 0.05f, 0.05f, 0.95f, 0.12f, 300, 340);
        s.Box(kGlass, 0.15f, 0.15f, 0.85f, 0.70f, 420, 500);
        for (int i = 0; i < vents; ++i) {
            const float x = 0.72f - 0.25f * float(i);
            s.Box(kDark, x, 0.75f, x + 0.16f, 0.90f, 420, 700 - 80 * float(i));
        }
    };
}

// The workshop: a low hall under a saw-tooth roof and an orange crane.
void Workshop(CBuildingSketch& s)
{
    s.Box({0.58f, 0.54f, 0.48f}, 0.02f, 0.10f, 0.98f, 0.90f, 0, 380);
    for (int i = 0; i < 4; ++i) {
        const float y = 0.12f + 0.19f * float(i);
        s.Box(kGlass, 0.04f, y, 0.96f, y + 0.07f, 380, 470);
        s.Box({0.50f, 0.46f, 0.42f}, 0.04f, y + 0.07f, 0.96f, y + 0.17f, 380, 430);
    }
    s.Box(kWarning, 0.85f, 0.02f, 0.92f, 0.09f, 0, 800);
    s.Box(kWarning, 0.35f, 0.02f, 0.92f, 0.09f, 800, 850);
    s.Box(kDark, 0.40f, 0.03f, 0.44f, 0.08f, 550, 800);
}

// The hangar: a stepped vault with a wide dark door in front.
void Hangar(CBuildingSketch& s)
{
    const SRgb vault = {0.46f, 0.50f, 0.40f};
    s.Box(vault, 0.02f, 0.05f, 0.98f, 0.95f, 0, 400);
    s.Box(vault, 0.10f, 0.05f, 0.90f, 0.95f, 400, 650);
    s.Box(vault, 0.25f, 0.05f, 0.75f, 0.95f, 650, 800);
    s.Box(kDark, 0.15f, 0.03f, 0.85f, 0.05f, 0, 550);
    s.Box(kWarning, 0.15f, 0.02f, 0.85f, 0.03f, 550, 600);
}

// Quarters: two storeys with bands of windows, a roof garden's rim.
void Living(CBuildingSketch& s)
{
    const SRgb wall = {0.80f, 0.70f, 0.52f};
    s.Box(wall, 0.05f, 0.05f, 0.95f, 0.95f, 0, 600);
    s.Box(wall, 0.15f, 0.15f, 0.85f, 0.85f, 600, 850);
    for (const float z : {180.0f, 420.0f}) s.Box(kGlass, 0.04f, 0.04f, 0.96f, 0.96f, z, z + 90);
    s.Box({0.35f, 0.55f, 0.30f}, 0.18f, 0.18f, 0.82f, 0.82f, 850, 880);
}

// Wards and the hospital: a white block marked by a red cross on its roof.
Sketch Ward(float height)
{
    return [height](CBuildingSketch& s) {
        s.Box({0.92f, 0.92f, 0.90f}, 0.05f, 0.05f, 0.95f, 0.95f, 0, height);
        const SRgb red = {0.80f, 0.12f, 0.10f};
        s.Box(red, 0.42f, 0.20f, 0.58f, 0.80f, height, height + 20);
        s.Box(red, 0.20f, 0.42f, 0.80f, 0.58f, height, height + 20);
        s.Box(kGlass, 0.04f, 0.30f, 0.96f, 0.70f, height * 0.4f, height * 0.6f);
    };
}

// A bay of a trade: a pad under a frame of its colour with rows of
// lockers.
Sketch Bay(const SRgb& trade, int lockerRows)
{
    return [trade, lockerRows](CBuildingSketch& s) {
        s.Box(kDark, 0.02f, 0.02f, 0.98f, 0.98f, 0, 40);
        for (const float x : {0.05f, 0.88f})
            for (const float y : {0.05f, 0.88f}) s.Box(trade, x, y, x + 0.07f, y + 0.07f, 40, 500);
        s.Box(trade, 0.05f, 0.05f, 0.95f, 0.95f, 500, 540);
        for (int i = 0; i < lockerRows; ++i) {
            const float y = 0.70f - 0.25f * float(i);
            s.Box(kHull, 0.10f, y, 0.90f, y + 0.15f, 40, 300);
        }
    };
}

// A training yard of a trade: low walls around an open floor, a pole and
// a target.
Sketch Training(const SRgb& trade, int targets)
{
    return [trade, targets](CBuildingSketch& s) {
        s.Box({0.50f, 0.44f, 0.36f}, 0.02f, 0.02f, 0.98f, 0.98f, 0, 30);
        s.Box(kHull, 0.02f, 0.02f, 0.98f, 0.08f, 30, 200);
        s.Box(kHull, 0.02f, 0.92f, 0.98f, 0.98f, 30, 200);
        s.Box(kHull, 0.02f, 0.08f, 0.08f, 0.92f, 30, 200);
        s.Box(trade, 0.46f, 0.46f, 0.54f, 0.54f, 30, 700);
        for (int i = 0; i < targets; ++i) {
            const float y = 0.15f + 0.25f * float(i);
            s.Box(trade, 0.75f, y, 0.85f, y + 0.18f, 30, 350);
        }
    };
}

// Water: a round tank of stacked octagon rings, a second one for an
// upgrade, and a pipe.
Sketch Tanks(int count, const SRgb& water, bool pumpTower)
{
    return [count, water, pumpTower](CBuildingSketch& s) {
        for (int i = 0; i < count; ++i) {
            const float x0 = count == 1 ? 0.15f : 0.05f + 0.48f * float(i), x1 = x0 + (count == 1 ? 0.7f : 0.42f);
            const float mid = (x0 + x1) / 2, half = (x1 - x0) / 2;
            s.Box(water, x0, 0.5f - half * 0.42f, x1, 0.5f + half * 0.42f, 0, 650);
            s.Box(water, mid - half * 0.42f, 0.5f - half, mid + half * 0.42f, 0.5f + half, 0, 650);
            s.Box(water, x0 + half * 0.3f, 0.5f - half * 0.7f, x1 - half * 0.3f, 0.5f + half * 0.7f, 0, 680);
            s.Box(kHull, mid - half * 0.5f, 0.5f - half * 0.5f, mid + half * 0.5f, 0.5f + half * 0.5f, 680, 720);
        }
        s.Box(kDark, 0.45f, 0.0f, 0.55f, 0.15f, 50, 150);
        if (pumpTower) s.Box(kRust, 0.40f, 0.02f, 0.60f, 0.14f, 0, 900);
    };
}

// Power: a generator hall with chimneys; the alien plant glows in a
// crystal instead.
Sketch Power(int chimneys, const SRgb& core)
{
    return [chimneys, core](CBuildingSketch& s) {
        s.Box({0.45f, 0.45f, 0.48f}, 0.05f, 0.05f, 0.95f, 0.70f, 0, 450);
        s.Box(kWarning, 0.05f, 0.05f, 0.95f, 0.10f, 380, 420);
        for (int i = 0; i < chimneys; ++i) {
            const float x = 0.15f + 0.3f * float(i);
            s.Box(kRust, x, 0.75f, x + 0.14f, 0.89f, 0, 950);
            s.Box(kDark, x, 0.75f, x + 0.14f, 0.89f, 950, 1000);
        }
        if (chimneys == 0) s.Tiers(core, 4, 0.30f, 0.42f, 450, 1200);
    };
}

// Stores: goods on racks under an open roof: barrels, ingots or crates,
// `rows` x `columns` of them.
Sketch Store(const SRgb& goods, float goodsHeight, int rows, int columns)
{
    return [goods, goodsHeight, rows, columns](CBuildingSketch& s) {
        s.Box(kDark, 0.02f, 0.02f, 0.98f, 0.98f, 0, 30);
        const float across = 0.84f / float(columns), along = 0.84f / float(rows);
        for (int x = 0; x < columns; ++x)
            for (int y = 0; y < rows; ++y) {
                const float fx = 0.08f + across * float(x), fy = 0.08f + along * float(y);
                s.Box(goods, fx, fy, fx + across * 0.8f, fy + along * 0.8f, 30, 30 + goodsHeight);
            }
        for (const float x : {0.02f, 0.94f}) s.Box(kHull, x, 0.02f, x + 0.04f, 0.98f, 30, 550);
        s.Box(kHull, 0.02f, 0.02f, 0.98f, 0.98f, 550, 580);
    };
}

// Communication: a mast with a dish tilted to the sky.
void Communication(CBuildingSketch& s)
{
    s.Box(kHull, 0.20f, 0.20f, 0.80f, 0.80f, 0, 250);
    s.Box(kDark, 0.45f, 0.45f, 0.55f, 0.55f, 250, 800);
    s.Box({0.95f, 0.95f, 0.95f}, 0.15f, 0.30f, 0.85f, 0.60f, 800, 860);
    s.Box({0.95f, 0.95f, 0.95f}, 0.15f, 0.55f, 0.85f, 0.75f, 860, 980);
    s.Box({0.95f, 0.95f, 0.95f}, 0.15f, 0.15f, 0.85f, 0.35f, 740, 800);
    s.Box(kWarning, 0.48f, 0.48f, 0.52f, 0.52f, 980, 1150);
}

// The monument: a golden obelisk on a stepped plinth.
void Monument(CBuildingSketch& s)
{
    s.Tiers({0.62f, 0.60f, 0.56f}, 3, 0.05f, 0.30f, 0, 300);
    s.Tiers({0.85f, 0.68f, 0.22f}, 6, 0.40f, 0.47f, 300, 1600);
}

struct SBuildingKind {
    const char* type;
    int size;
    Sketch sketch;
};

std::vector<SBuildingKind> BuildingKinds()
{
    const SRgb command = {0.25f, 0.40f, 0.75f}, science = {0.30f, 0.62f, 0.35f}, technics = kWarning;
    const SRgb water = {0.30f, 0.50f, 0.72f};
    return {
        {"cupola", 2, Cupola},
        {"laboratory", 1, Laboratory(science, 1)},
        {"lab", 1, Laboratory({0.55f, 0.35f, 0.70f}, 2)},
        {"workshop", 1, Workshop},
        {"hangar", 2, Hangar},
        {"living", 1, Living},
        {"ward", 1, Ward(400)},
        {"hospital", 1, Ward(600)},
        {"bay-c", 1, Bay(command, 1)},
        {"bay-s", 1, Bay(science, 2)},
        {"bay-t", 1, Bay(technics, 3)},
        {"training-m", 1, Training(command, 1)},
        {"training-s", 1, Training(science, 2)},
        {"training-t", 1, Training(technics, 3)},
        {"aqua", 1, Tanks(1, water, false)},
        {"cisternaquaupgrade", 1, Tanks(2, water, false)},
        {"directgainaquaupgrade", 1, Tanks(2, {0.25f, 0.65f, 0.70f}, true)},
        {"power", 1, Power(2, {})},
        {"fossilepowerupgrade", 1, Power(3, {})},
        {"alienpowerupgrade", 1, Power(0, {0.65f, 0.30f, 0.85f})},
        {"storefuel", 1, Store({0.70f, 0.20f, 0.15f}, 300, 3, 3)},
        {"storemetal", 1, Store({0.60f, 0.62f, 0.66f}, 120, 2, 2)},
        {"storemedical", 1, Store({0.92f, 0.92f, 0.92f}, 220, 2, 3)},
        {"communication", 1, Communication},
        {"monumentcentre", 2, Monument},
    };
}

std::vector<SPlainPart> PartsOf(const SBuildingKind& kind)
{
    CBuildingSketch sketch(kind.size);
    kind.sketch(sketch);
    return sketch.Parts();
}

// The model's name, which its material and texture share.
std::string ModelName(const SBuildingKind& kind) { return std::string("base_") + kind.type; }

}  // namespace

std::string BaseBuildingModelPath(const std::string& type) { return kBaseBuildingFolder + type + ".txt"; }

std::vector<SContentFile> MakeBaseBuildingTextures()
{
    std::vector<SContentFile> files;
    for (const SBuildingKind& kind : BuildingKinds())
        files.push_back({PlainModelTexturePath(ModelName(kind).c_str()), PlainPartsTexture(PartsOf(kind))});
    return files;
}

std::vector<SContentFile> MakeBaseBuildingModels(CContentManagers& managers)
{
    std::vector<SContentFile> files;
    for (const SBuildingKind& kind : BuildingKinds())
        files.push_back(
            {BaseBuildingModelPath(kind.type), PlainPartsModelFile(managers, ModelName(kind).c_str(), PartsOf(kind))});
    return files;
}

}  // namespace contentgen
