/*
 * Collects shapes into one growable vertex and index array per colour, turns the arrays into
 * blocks of a vertex-array manager and draws from those blocks. SetColor picks the list, and an
 * add first makes room, which releases the blocks of the data about to change. Upload makes the
 * missing blocks, so it has to run after the last add and before Draw, which only reads block ids.
 * An id of -1 means not uploaded. Rewind parks the arrays for reuse, while Clear, which the
 * destructor also runs, frees them.
 */
#include "jrxkit/core/draw/Canvas.h"

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "tvk/report/LogFacility.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace jrx {

namespace {

// Capacities grow in steps of 100 with 100 to spare.
int32_t RoundedCapacity(int32_t wanted) { return (wanted / 100) * 100 + 100; }

// Reallocates `array` to `capacity` elements; false (array unchanged) when
// memory runs out.
template <typename T>
bool Reallocate(T*& array, int32_t capacity)
{
    // The result goes into a separate pointer because a failed realloc returns null and leaves the
    // old block allocated; assigning it straight to `array` would lose that block. A null `array`
    // makes this a plain first allocation.
    T* grown = static_cast<T*>(std::realloc(array, sizeof(T) * static_cast<size_t>(capacity)));
    if (!grown) {
        TVK_REPORT("ErrorMemoryAlloc");
        return false;
    }
    array = grown;
    return true;
}

// Allocates the full capacity but copies only the used elements, so the capacity recorded beside
// the source array holds for the copy too. Elements past `used` are uninitialised.
template <typename T>
T* CopyArray(const T* source, int32_t capacity, int32_t used)
{
    if (!source || capacity <= 0) return nullptr;
    T* copy = static_cast<T*>(std::malloc(sizeof(T) * static_cast<size_t>(capacity)));
    if (copy) std::memcpy(copy, source, sizeof(T) * static_cast<size_t>(used));
    return copy;
}

// Components are compared exactly, so 0.5 and 0.501 end up in two lists and cost two draw calls.
bool SameColor(const Canvas::SColor& a, const Canvas::SColor& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

CVertexArrayManager* MainWindowVertexArrays()
{
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    return window ? window->GetVertexArrayManager() : nullptr;
}

}  // namespace

// The manager is looked up once, here. A canvas built before the main window exists keeps a null
// manager.
Canvas::Canvas() : manager(MainWindowVertexArrays()) {}

Canvas::Canvas(CVertexArrayManager* manager) : manager(manager) {}

Canvas::Canvas(const Canvas& other)
    : manager(other.manager), color(other.color), currentList(other.currentList), lists(other.lists)
{
    // At this point the copied records still hold the other canvas's pointers and block ids. Both
    // must be replaced: shared arrays would be freed twice, and a kept id would make Upload skip
    // the block and later free one that the other canvas owns.
    for (SList& list : lists) {
        list.vertices = CopyArray(list.vertices, list.vertexCapacity, list.vertexCount);
        list.indices = CopyArray(list.indices, list.indexCapacity, list.indexCount);
        list.verticesMem = list.indicesMem = -1;
    }
    gradientPositions = CopyArray(other.gradientPositions, other.gradientVertexCapacity, other.gradientVertexCount);
    gradientColors = CopyArray(other.gradientColors, other.gradientVertexCapacity, other.gradientVertexCount);
    gradientIndices = CopyArray(other.gradientIndices, other.gradientIndexCapacity, other.gradientIndexCount);
    gradientIndexCount = other.gradientIndexCount;
    gradientVertexCount = other.gradientVertexCount;
    gradientIndexCapacity = other.gradientIndexCapacity;
    gradientVertexCapacity = other.gradientVertexCapacity;
    Upload();
}

Canvas::~Canvas() { Clear(); }

void Canvas::SetColor(const SColor& rgb)
{
    color = rgb;
    // An index equal to the list count means that no list has this colour yet. MakeRoom creates it
    // on the first add, so choosing a colour without drawing leaves no empty list behind.
    currentList = static_cast<int32_t>(lists.size());
    for (size_t i = 0; i < lists.size(); ++i) {
        if (SameColor(lists[i].color, rgb)) {
            currentList = static_cast<int32_t>(i);
            return;
        }
    }
}

// Does nothing for an id of -1, so it may be called repeatedly on the same block.
void Canvas::ReleaseBlock(int32_t& memId)
{
    if (memId != -1 && manager) manager->FreeMem(memId);
    memId = -1;
}

Canvas::SList& Canvas::MakeRoom(int vertices, int indices)
{
    if (currentList >= static_cast<int32_t>(lists.size())) {
        SList list;
        if (!spareLists.empty()) {
            // A spare list comes with counts of 0 and ids of -1 but keeps its arrays and
            // capacities. Only its old colour has to be overwritten.
            list = spareLists.back();
            spareLists.pop_back();
        }
        list.color = color;
        lists.push_back(list);
        currentList = static_cast<int32_t>(lists.size()) - 1;
    }
    SList& list = lists[static_cast<size_t>(currentList)];
    // Released before the arrays can move, because a block may point straight at them. The reset
    // to -1 is also what makes the next Upload send the new contents.
    ReleaseBlock(list.verticesMem);
    ReleaseBlock(list.indicesMem);
    if (!list.indices || list.indexCount + indices > list.indexCapacity) {
        // Adds to the capacity, not to the count, which always leaves enough room. With 16 quads a
        // list holds 96 indices of 100; the next quad needs 102, so the new capacity is 106
        // rounded to 200.
        const int32_t capacity = RoundedCapacity(indices + list.indexCapacity);
        if (Reallocate(list.indices, capacity)) list.indexCapacity = capacity;
    }
    if (!list.vertices || list.vertexCount + vertices > list.vertexCapacity) {
        const int32_t capacity = RoundedCapacity(vertices + list.vertexCapacity);
        if (Reallocate(list.vertices, capacity)) list.vertexCapacity = capacity;
    }
    return list;
}

void Canvas::MakeGradientRoom(int vertices, int indices)
{
    ReleaseBlock(gradientPositionsMem);
    ReleaseBlock(gradientColorsMem);
    ReleaseBlock(gradientIndicesMem);
    if (!gradientIndices || gradientIndexCount + indices > gradientIndexCapacity) {
        const int32_t capacity = RoundedCapacity(indices + gradientIndexCapacity);
        if (Reallocate(gradientIndices, capacity)) gradientIndexCapacity = capacity;
    }
    if (!gradientPositions || gradientVertexCount + vertices > gradientVertexCapacity) {
        const int32_t capacity = RoundedCapacity(vertices + gradientVertexCapacity);
        // Positions and colours share one capacity, so it rises only when both arrays have grown.
        // If the second fails, the first is merely larger than recorded, and the next add that
        // lacks room tries again.
        if (Reallocate(gradientPositions, capacity) && Reallocate(gradientColors, capacity))
            gradientVertexCapacity = capacity;
    }
}

void Canvas::AddTriangle(const SPoint& p0, const SPoint& p1, const SPoint& p2)
{
    SList& list = MakeRoom(3, 3);
    // When memory ran out the capacity is still the old one, and the shape is dropped whole with
    // the counts untouched.
    if (list.vertexCount + 3 > list.vertexCapacity || list.indexCount + 3 > list.indexCapacity) return;
    const uint32_t base = static_cast<uint32_t>(list.vertexCount);
    const uint32_t indices[] = {base, base + 1, base + 2};
    std::memcpy(list.indices + list.indexCount, indices, sizeof(indices));
    list.vertices[list.vertexCount++] = p0;
    list.vertices[list.vertexCount++] = p1;
    list.vertices[list.vertexCount++] = p2;
    list.indexCount += 3;
}

// Splits the quad along the diagonal from corner 0 to corner 2, so the corners must follow each
// other round the outline. Indices count from the start of this list: the second quad has base 4
// and gets 4, 5, 6, 4, 6, 7.
void Canvas::AppendQuad(SList& list, const SPoint (&corners)[4])
{
    if (list.vertexCount + 4 > list.vertexCapacity || list.indexCount + 6 > list.indexCapacity) return;
    const uint32_t base = static_cast<uint32_t>(list.vertexCount);
    const uint32_t indices[] = {base, base + 1, base + 2, base, base + 2, base + 3};
    std::memcpy(list.indices + list.indexCount, indices, sizeof(indices));
    std::memcpy(list.vertices + list.vertexCount, corners, sizeof(corners));
    list.indexCount += 6;
    list.vertexCount += 4;
}

void Canvas::AddQuad(const SPoint& p0, const SPoint& p1, const SPoint& p2, const SPoint& p3)
{
    const SPoint corners[4] = {p0, p1, p2, p3};
    AppendQuad(MakeRoom(4, 6), corners);
}

void Canvas::AddLine(const SPoint& p0, const SPoint& p1)
{
    SPoint corners[4];
    // A mostly horizontal line is made one unit thick in y, any other in x. Exact diagonals and
    // single points take the second branch. Sorting the end points first keeps the corners going
    // round the same way whichever end is given first.
    if (std::fabs(p1.y - p0.y) < std::fabs(p1.x - p0.x)) {
        const SPoint& l = p1.x < p0.x ? p1 : p0;
        const SPoint& r = p1.x < p0.x ? p0 : p1;
        // From (2, 5) to (6, 5) the corners are (2, 5), (2, 6), (7, 6) and (7, 5): five pixels
        // wide and one high, the +1 taking in the last pixel.
        corners[0] = {l.x, l.y, l.z};
        corners[1] = {l.x, l.y + 1, l.z};
        corners[2] = {r.x + 1, r.y + 1, r.z};
        corners[3] = {r.x + 1, r.y, r.z};
    } else {
        const SPoint& t = p1.y < p0.y ? p1 : p0;
        const SPoint& b = p1.y < p0.y ? p0 : p1;
        corners[0] = {t.x, t.y, t.z};
        corners[1] = {b.x, b.y + 1, b.z};
        corners[2] = {b.x + 1, b.y + 1, b.z};
        corners[3] = {t.x + 1, t.y, t.z};
    }
    AppendQuad(MakeRoom(4, 6), corners);
}

// Neighbouring edges both cover their shared corner pixel. Which colour shows there can depend on
// the order of the two lists, not just on the order of these calls.
void Canvas::AddFrame(float left, float right, float top, float bottom, float z, const SColor& color1,
                      const SColor& color2)
{
    SetColor(color1);
    AddLine({left, bottom, z}, {left, top, z});
    AddLine({left, top, z}, {right, top, z});
    SetColor(color2);
    AddLine({right, top, z}, {right, bottom, z});
    AddLine({right, bottom, z}, {left, bottom, z});
}

void Canvas::AddGradientQuad(const SPoint& p0, const SColor& c0, const SPoint& p1, const SColor& c1, const SPoint& p2,
                             const SColor& c2, const SPoint& p3, const SColor& c3)
{
    MakeGradientRoom(4, 6);
    if (gradientVertexCount + 4 > gradientVertexCapacity || gradientIndexCount + 6 > gradientIndexCapacity) return;
    const uint32_t base = static_cast<uint32_t>(gradientVertexCount);
    const uint32_t indices[] = {base, base + 1, base + 2, base, base + 2, base + 3};
    const SPoint points[] = {p0, p1, p2, p3};
    const SColor colors[] = {c0, c1, c2, c3};
    std::memcpy(gradientIndices + gradientIndexCount, indices, sizeof(indices));
    std::memcpy(gradientPositions + gradientVertexCount, points, sizeof(points));
    std::memcpy(gradientColors + gradientVertexCount, colors, sizeof(colors));
    gradientIndexCount += 6;
    gradientVertexCount += 4;
}

int Canvas::Allocate(int32_t& memId, int bytes, const void* data, bool isIndex)
{
    // An existing block is kept as it is, which makes a repeated Upload cheap. Without a manager
    // the id stays -1.
    if (memId != -1 || !manager) return memId;
    memId = isIndex ? manager->AllocIndexMem(bytes, data, 3) : manager->AllocVertexMem(bytes, data, 3);
    return memId;
}

void Canvas::Upload()
{
    for (SList& list : lists) {
        Allocate(list.verticesMem, list.vertexCount * int(sizeof(SPoint)), list.vertices, false);
        Allocate(list.indicesMem, list.indexCount * 4, list.indices, true);
    }
    // The count is tested, not the pointer, because Rewind leaves the gradient arrays allocated
    // while they hold nothing.
    if (gradientIndexCount > 0) {
        Allocate(gradientPositionsMem, gradientVertexCount * int(sizeof(SPoint)), gradientPositions, false);
        Allocate(gradientColorsMem, gradientVertexCount * int(sizeof(SColor)), gradientColors, false);
        Allocate(gradientIndicesMem, gradientIndexCount * 4, gradientIndices, true);
    }
}

void Canvas::Draw()
{
    if (!manager || (lists.empty() && gradientIndexCount == 0)) return;
    const bool texturing = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
    glDisable(GL_TEXTURE_2D);
    // Lists draw in the order in which their colours first received a shape, which may differ from
    // the order of the adds. Gradient quads come after all of them.
    for (const SList& list : lists) {
        glColor4f(list.color.r, list.color.g, list.color.b, 1.0f);
        // The block is bound before its pointer is set, because OpenGL ties an array pointer to
        // the buffer bound at that moment. The stride of 12 is three packed floats.
        manager->BindVertexBuffer(list.verticesMem);
        manager->SetArrayPointer(GL_VERTEX_ARRAY, 3, GL_FLOAT, 12, list.verticesMem, 0, 0);
        manager->DrawElements(GL_TRIANGLES, list.indexCount, GL_UNSIGNED_INT, list.indicesMem, 0);
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (gradientIndexCount > 0) {
        manager->BindVertexBuffer(gradientColorsMem);
        manager->SetArrayPointer(GL_COLOR_ARRAY, 3, GL_FLOAT, 12, gradientColorsMem, 0, 0);
        manager->BindVertexBuffer(gradientPositionsMem);
        manager->SetArrayPointer(GL_VERTEX_ARRAY, 3, GL_FLOAT, 12, gradientPositionsMem, 0, 0);
        manager->DrawElements(GL_TRIANGLES, gradientIndexCount, GL_UNSIGNED_INT, gradientIndicesMem, 0);
        // Left enabled, the colour array would override glColor4f in whatever is drawn next.
        manager->DisableArray(GL_COLOR_ARRAY, 0);
    }
    // The vertex blocks stay bound as array buffers otherwise, and later
    // client-memory pointers would be read as offsets into them.
    if (manager->GetMode() == 1) glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    // Switched back on only if it was on at entry.
    if (texturing) glEnable(GL_TEXTURE_2D);
}

void Canvas::Rewind()
{
    for (SList& list : lists) {
        ReleaseBlock(list.verticesMem);
        ReleaseBlock(list.indicesMem);
        list.vertexCount = list.indexCount = 0;
        // Copying the record hands its arrays over to the spare list. SList has no destructor, so
        // clearing `lists` afterwards frees none of them.
        spareLists.push_back(list);
    }
    lists.clear();
    currentList = 0;
    ReleaseBlock(gradientPositionsMem);
    ReleaseBlock(gradientColorsMem);
    ReleaseBlock(gradientIndicesMem);
    gradientIndexCount = gradientVertexCount = 0;
}

int Canvas::Clear()
{
    // Moves every list to the spares first, so the single loop below frees the arrays of used and
    // unused lists alike.
    Rewind();
    for (SList& list : spareLists) {
        std::free(list.vertices);
        std::free(list.indices);
    }
    spareLists.clear();
    currentList = 0;
    if (gradientIndexCount > 0 || gradientPositions) {
        ReleaseBlock(gradientPositionsMem);
        ReleaseBlock(gradientColorsMem);
        ReleaseBlock(gradientIndicesMem);
        std::free(gradientPositions);
        std::free(gradientColors);
        std::free(gradientIndices);
        // Null pointers and zero capacities let the canvas be filled again after a clear, as the
        // next add then allocates anew.
        gradientPositions = nullptr;
        gradientColors = nullptr;
        gradientIndices = nullptr;
        gradientIndexCount = gradientVertexCount = gradientIndexCapacity = gradientVertexCapacity = 0;
    }
    return 0;
}

// Arrays count by capacity, not by use: a list holding one quad has room for 100 vertices and 100
// indices, which adds 1200 + 400 bytes.
CMemoryStats& Canvas::ReportMemory(CMemoryStats& stats) const
{
    size_t bytes = sizeof(*this) + sizeof(SList) * lists.capacity();
    for (const std::vector<SList>* group : {&lists, &spareLists})
        for (const SList& list : *group)
            bytes += sizeof(SPoint) * size_t(list.vertexCapacity) + 4 * size_t(list.indexCapacity);
    bytes += (sizeof(SPoint) + sizeof(SColor)) * size_t(gradientVertexCapacity) + 4 * size_t(gradientIndexCapacity);
    stats.Add(static_cast<int32_t>(bytes), "Canvas");
    return stats;
}

}  // namespace jrx
