/*
 * Draws the grid's cells, links, ceilings and reservations with immediate-mode OpenGL as coloured
 * squares, lines and cylinders. The Draw methods set up a CViewState, choose colours and emit
 * geometry, largely through the shared square and line helpers, with small lifts that keep it from
 * coinciding with the floor. The grid itself is only read. A current GL context is needed, and no
 * view may be started between glBegin and glEnd.
 */
#include <GL/gl.h>

#include <cmath>

#include "TactGameLib/debug/DebugVertex.h"
#include "TactGameLib/debug/DrawCylinder.h"
#include "TactGameLib/map/FieldMng.h"

namespace {

// Squares 46 units wide leave a gap of 4 between neighbouring 50-unit columns.
constexpr float kHalfSquare = 23.0f;
constexpr float kSquareLift = 2.0f;  // filled squares above the floor
constexpr float kLinkLift = 7.0f;    // link lines above the floors
constexpr float kLevelLift = 6.0f;   // DrawLevelNumbers
constexpr float kSearchLift = 5.0f;  // DrawSearchMarks
constexpr float kStepShift = 5.0f;   // DrawStepLengths: ends pulled in and shifted aside
constexpr float kEndlessHeight = 200.0f;
constexpr float kCylinderRadius = 25.0f;
constexpr int kCylinderSides = 12;

const jrx::SVec3 kWhite{1.0f, 1.0f, 1.0f};
const jrx::SVec3 kDarkBlue{0.0f, 0.0f, 0.6f};
const jrx::SVec3 kGreen{0.0f, 1.0f, 0.0f};
const jrx::SVec3 kRed{1.0f, 0.0f, 0.0f};
const jrx::SVec3 kPaleRed{1.0f, 0.2f, 0.2f};
const jrx::SVec3 kPaleBlue{0.2f, 0.2f, 1.0f};

// Material codes 1..12.
const jrx::SVec3 kMaterialColours[] = {
    {0.0f, 0.0f, 0.6f}, {0.3f, 0.3f, 0.3f}, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f},
    {1.0f, 0.3f, 0.7f}, {0.6f, 0.6f, 1.0f}, {0.7f, 0.7f, 0.7f}, {0.2f, 0.4f, 1.0f},
    {1.0f, 0.0f, 0.0f}, {0.4f, 1.0f, 0.4f}, {1.0f, 1.0f, 0.5f}, {0.0f, 0.0f, 1.0f},
};
// Levels 0..5.
const jrx::SVec3 kLevelColours[] = {
    {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f},
    {1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f},
};
// Link codes 0..2.
const jrx::SVec3 kLinkColours[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};

// Returns a reference to static storage, so callers may keep its address. An index past the
// palette, such as 12 in the twelve material colours, gives white, and so does a negative one.
template <size_t N>
const jrx::SVec3& PaletteColour(const jrx::SVec3 (&palette)[N], int index)
{
    return index >= 0 && index < static_cast<int>(N) ? palette[index] : kWhite;
}

bool IsShapeWord(int shape) { return shape >= 0 && shape < Field::kShapeWords; }

void Colour(const jrx::SVec3& c) { glColor3f(c.x, c.y, c.z); }

// Saves the enable, line and colour state when asked and leaves culling,
// texturing and lighting off; the state comes back when it goes.
class CViewState {
public:
    // Push and pop have to pair up, so the choice is remembered for the destructor, and the object
    // must be a named local that lives until the drawing ends. With `setState` false nothing is
    // saved, and a line width or colour set afterwards stays in force for the caller.
    explicit CViewState(bool setState) : saved(setState)
    {
        if (!saved) return;
        glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
        glDisable(GL_CULL_FACE);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
    }
    ~CViewState()
    {
        if (saved) glPopAttrib();
    }
    CViewState(const CViewState&) = delete;
    CViewState& operator=(const CViewState&) = delete;

private:
    bool saved;
};

// The four corners of a cell's square at height z, counter-clockwise.
void SquareCorners(const jrx::SVec3& centre, float z)
{
    glVertex3f(centre.x - kHalfSquare, centre.y - kHalfSquare, z);
    glVertex3f(centre.x + kHalfSquare, centre.y - kHalfSquare, z);
    glVertex3f(centre.x + kHalfSquare, centre.y + kHalfSquare, z);
    glVertex3f(centre.x - kHalfSquare, centre.y + kHalfSquare, z);
}

void FilledSquare(const jrx::SVec3& centre, float z)
{
    glBegin(GL_QUADS);
    SquareCorners(centre, z);
    glEnd();
}

void Outline(const jrx::SVec3& centre, float z)
{
    glBegin(GL_LINE_LOOP);
    SquareCorners(centre, z);
    glEnd();
}

// A square per cell that `colourOf` gives a colour (a pointer, null: the
// cell is left out) at its floor + lift, then, unless `outline` is null, the
// same squares outlined.
template <typename ColourOf>
void DrawSquares(const FieldMng& grid, float lift, ColourOf colourOf, const jrx::SVec3* (*outline)(const Field&))
{
    // `colourOf` is asked in both passes and must leave out the same cells each time. Its pointer
    // is read before the next call, so it may point at one variable reused for each cell.
    for (const Field& cell : grid.Cells()) {
        const jrx::SVec3* colour = colourOf(cell);
        if (!colour) continue;
        Colour(*colour);
        FilledSquare(grid.GetFieldPosition(cell), cell.height + lift);
    }
    if (!outline) return;
    for (const Field& cell : grid.Cells()) {
        if (!colourOf(cell)) continue;
        Colour(*outline(cell));
        Outline(grid.GetFieldPosition(cell), cell.height + lift);
    }
}

const jrx::SVec3* DarkBlueOutline(const Field&) { return &kDarkBlue; }

// A line per existing link, both ends `lift` above their floors, in the
// colour `colourOf` gives the link.
template <typename ColourOf>
void DrawLinkLines(const FieldMng& grid, float lift, ColourOf colourOf)
{
    // One glBegin covers all the lines, so `colourOf` must make no GL call that is illegal inside
    // it. A link stored at both ends gets a line from each.
    glBegin(GL_LINES);
    for (const Field& cell : grid.Cells())
        for (int d = 0; d < kDirectionCount; ++d) {
            // Tests the raw pointer and not GetNeighbour, so obstructed links are drawn as well.
            if (!cell.neighb[d]) continue;
            Colour(colourOf(cell, d));
            Vertex(grid.GetFieldPosition(cell) + jrx::SVec3{0.0f, 0.0f, lift});
            Vertex(grid.GetFieldPosition(*cell.neighb[d]) + jrx::SVec3{0.0f, 0.0f, lift});
        }
    glEnd();
}

}  // namespace

void FieldMng::DrawLevels() const
{
    const CViewState state(true);
    glLineWidth(5.0f);
    static const jrx::SVec3 kMarked{1.0f, 0.5f, 0.3f};
    // Floors 0..3 by their red part, higher ones by their green part.
    jrx::SVec3 floorColour;
    // The lambda returns a pointer, so the mixed colour has to live outside it. Impassable cells
    // are decided first, then marked ones.
    DrawSquares(
        *this, kSquareLift,
        [&floorColour](const Field& cell) -> const jrx::SVec3* {
            if (!cell.passable) return &kPaleRed;
            if (cell.targetMark > 0.0f) return &kMarked;
            // Floors 0 to 3 give 0.2 to 0.8 in red; floor 4 gives 1.0 in green, and higher ones
            // exceed 1 and are clamped by GL to the same colour.
            const float shade = (1 + cell.posInList) * 0.2f;
            floorColour = cell.posInList <= 3 ? jrx::SVec3{shade, 0.2f, 1.0f} : jrx::SVec3{0.2f, shade, 1.0f};
            return &floorColour;
        },
        DarkBlueOutline);
}

void FieldMng::DrawCeilings() const
{
    const CViewState state(true);
    static const jrx::SVec3 kCeiling{1.0f, 1.0f, 0.1f};
    static const jrx::SVec3 kCeilingOutline{0.6f, 0.6f, 0.0f};
    for (const Field& cell : cells) {
        if (cell.ceil == 0) continue;
        Colour(kCeiling);
        // The square sits just under the ceiling: floor 100 with ceil 180 draws at 278.
        FilledSquare(GetFieldPosition(cell), cell.height + cell.ceil - kSquareLift);
        Colour(kCeilingOutline);
        Outline(GetFieldPosition(cell), cell.height + cell.ceil - kSquareLift);
    }
}

void FieldMng::DrawLinks() const
{
    const CViewState state(true);
    glLineWidth(2.0f);
    DrawLinkLines(*this, kLinkLift, [](const Field& cell, int d) { return PaletteColour(kLinkColours, cell.pass[d]); });
}

void FieldMng::DrawMaterials() const
{
    const CViewState state(true);
    DrawSquares(
        *this, kSquareLift,
        [](const Field& cell) { return &PaletteColour(kMaterialColours, (cell.mat & ~Field::kStairsBit) - 1); },
        [](const Field& cell) -> const jrx::SVec3* {
            static const jrx::SVec3 kStairs{0.8f, 0.0f, 0.0f};
            static const jrx::SVec3 kFloor{0.0f, 0.0f, 0.8f};
            return (cell.mat & Field::kStairsBit) != 0 ? &kStairs : &kFloor;
        });
}

void FieldMng::DrawStepLengths(const jrx::UScene* scene) const
{
    if (!scene) return;
    const CViewState state(true);
    glLineWidth(2.0f);
    glBegin(GL_LINES);
    for (const Field& cell : cells)
        for (int d = 0; d < kDirectionCount; ++d) {
            if (!cell.neighb[d]) continue;
            jrx::SVec3 from = GetFieldPosition(cell) + jrx::SVec3{0.0f, 0.0f, kLinkLift};
            jrx::SVec3 to = GetFieldPosition(*cell.neighb[d]) + jrx::SVec3{0.0f, 0.0f, kLinkLift};
            jrx::SVec3 along = to - from;
            along.SetLength(1.0f);
            // The two directions of a link lie side by side.
            const jrx::SVec3 aside{-along.y * kStepShift, along.x * kStepShift, 0.0f};
            // `aside` is `along` turned a quarter left, so it flips with the direction: eastward
            // it is (0, 5, 0), westward (0, -5, 0), and the two lines run 10 units apart. Pulling
            // in both ends shortens a flat 50-unit link to 40.
            from = from + along * kStepShift + aside;
            to = to - along * kStepShift + aside;
            // Doubled, so a step length of 64 gives about 0.5 and lengths from 128 up clamp to
            // full yellow.
            const float shade = 2.0f * cell.stepLength[d] / 255.0f;
            glColor3f(shade, shade, 0.0f);
            Vertex(from);
            Vertex(to);
        }
    glEnd();
}

void FieldMng::DrawShapeDirections(int shape) const
{
    if (!IsShapeWord(shape)) return;
    const CViewState state(true);
    DrawLinkLines(*this, kLinkLift, [shape](const Field& cell, int d) {
        // Colours by the pass word alone: a link that exists but is closed to this shape shows
        // red.
        return (cell.passWord[shape] & (1u << d)) != 0 ? kGreen : kRed;
    });
}

void FieldMng::DrawShapeStand(int shape) const
{
    if (!IsShapeWord(shape)) return;
    const CViewState state(true);
    DrawSquares(
        *this, kSquareLift,
        [shape](const Field& cell) { return (cell.passWord[shape] & Field::kStandBit) != 0 ? &kPaleBlue : &kPaleRed; },
        DarkBlueOutline);
}

void FieldMng::DrawLevelNumbers() const
{
    const CViewState state(true);
    // The null outline leaves out the second pass; levels above 5 show white.
    DrawSquares(
        *this, kLevelLift, [](const Field& cell) { return &PaletteColour(kLevelColours, cell.level); }, nullptr);
}

void FieldMng::DrawSearchMarks() const
{
    const CViewState state(true);
    // Only an estimate of exactly 1 is blue; the idle -1 and other values are red.
    DrawSquares(
        *this, kSearchLift, [](const Field& cell) { return cell.searchEstimate == 1 ? &kPaleBlue : &kPaleRed; },
        nullptr);
}

void FieldMng::DrawReservations(const jrx::SVec3& colour, float baseZ, TTick nowTick) const
{
    const CViewState state(true);
    // Height stands for time here, one world unit per tick. With nowTick 1000, an entry starting
    // at 1300 with length 200 has its base at baseZ + 300 and a height of 200; one that began
    // before nowTick starts below baseZ.
    for (const Field& cell : cells) {
        if (!cell.Reservations()) continue;
        const jrx::SVec3 position = GetFieldPosition(cell);
        for (const SReservation& entry : cell.Reservations()->Entries()) {
            // Subtracting in 64 bits before the float conversion lets past starts come out
            // negative.
            const float bottom = baseZ + static_cast<float>(int64_t{entry.start} - int64_t{nowTick});
            const float height = entry.length == kTickNever ? kEndlessHeight : static_cast<float>(entry.length);
            DrawCylinder({position.x, position.y, bottom}, kCylinderRadius, height, colour, kCylinderSides, true);
        }
    }
}

void FieldMng::DrawCell(const Field& cell, const jrx::SVec3& colour, float zOffset, bool setState) const
{
    const CViewState state(setState);
    const jrx::SVec3 centre = GetFieldPosition(cell);
    Colour(colour);
    FilledSquare(centre, cell.height + zOffset);
    glLineWidth(5.0f);
    Colour(colour * 0.5f);
    Outline(centre, cell.height + zOffset);
}

void FieldMng::DrawLink(const Field& cell, int direction, const jrx::SVec3& colour, float zOffset, float width,
                        bool setState) const
{
    // The check keeps out -1, for which GetNeighbour answers the cell itself. Obstructed links
    // give null, so only walkable ones are drawn.
    const Field* next = IsDirection(direction) ? cell.GetNeighbour(direction) : nullptr;
    if (!next) return;
    const CViewState state(setState);
    glLineWidth(width);
    Colour(colour);
    glBegin(GL_LINES);
    Vertex(GetFieldPosition(cell) + jrx::SVec3{0.0f, 0.0f, zOffset});
    Vertex(GetFieldPosition(*next) + jrx::SVec3{0.0f, 0.0f, zOffset});
    glEnd();
}

void FieldMng::DrawCellList(std::span<const Field* const> list, const jrx::SVec3& colour, float heightBand,
                            const jrx::SVec3& bandColour, bool atOverlay) const
{
    const CViewState state(true);
    auto base = [atOverlay](const Field& cell) { return (atOverlay ? cell.overlayHeight : cell.height) + kSquareLift; };
    // Runs one kind of drawing over the whole list, so the two calls below lay all fills first and
    // the darker outlines after them. Null entries are skipped.
    auto eachSquare = [&](void (*draw)(const jrx::SVec3&, float), float shade) {
        for (const Field* cell : list) {
            if (!cell) continue;
            const jrx::SVec3 centre = GetFieldPosition(*cell);
            Colour(colour * shade);
            draw(centre, base(*cell));
            if (heightBand <= 0.0f) continue;
            Colour(bandColour * shade);
            // Taking kSquareLift off again puts the band exactly `heightBand` above the surface:
            // floor 100 and band 50 give 102 for the lower square and 150 for the upper.
            draw(centre, base(*cell) + heightBand - kSquareLift);
        }
    };
    eachSquare(FilledSquare, 1.0f);
    eachSquare(Outline, 0.5f);
}
