#pragma once
// jrx::Canvas: flat-coloured 2D primitives (triangles, quads, one-pixel lines,
// frames) drawn with one indexed call per colour, plus a list of quads with a
// colour per corner. A control fills its canvas when its look changes,
// uploads it into a vertex-array manager and draws it every frame until it
// clears it. Main thread only, with the manager's context current.
//
// On the manager's system-memory path the uploaded blocks point at the
// canvas's own arrays, which stay in place until the next add to that list
// or the clear.
#include <cstddef>
#include <cstdint>
#include <vector>

class CMemoryStats;

namespace jrx {

class CVertexArrayManager;

class Canvas {
public:
    struct SPoint {
        float x, y, z;
    };
    struct SColor {
        float r, g, b;
    };

    // Uses the vertex-array manager of the application's main window (none
    // without an application: Upload then makes no blocks and Draw draws nothing).
    Canvas();
    // Uses `manager`, which must outlive the canvas.
    explicit Canvas(CVertexArrayManager* manager);
    // Copies colour, lists and gradient list into arrays of the same
    // capacities, then uploads the copy.
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    // Selects the first list of exactly this colour (or none yet).
    void SetColor(const SColor& rgb);
    void AddTriangle(const SPoint& p0, const SPoint& p1, const SPoint& p2);
    void AddQuad(const SPoint& p0, const SPoint& p1, const SPoint& p2, const SPoint& p3);
    // A quad one pixel thick covering both end pixels.
    void AddLine(const SPoint& p0, const SPoint& p1);
    // Left and top edges in color1, right and bottom edges in color2; the
    // current colour stays color2.
    void AddFrame(float left, float right, float top, float bottom, float z, const SColor& color1,
                  const SColor& color2);
    void AddGradientQuad(const SPoint& p0, const SColor& c0, const SPoint& p1, const SColor& c1, const SPoint& p2,
                         const SColor& c2, const SPoint& p3, const SColor& c3);

    // Creates the missing vertex-array blocks.
    void Upload();
    // Draws every list, GL_TEXTURE_2D switched off meanwhile. The vertex
    // array stays enabled; the colour ends white. An empty canvas touches no
    // OpenGL state.
    void Draw();
    // Releases every block and array. Returns 0.
    int Clear();
    // Empties the canvas as Clear does but keeps the arrays for the lists
    // added next, so a look rebuilt often does not allocate again.
    void Rewind();

    // "Canvas": own size, one list record per allocated slot, every array.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const;

    // Inspection for tests and tools.
    int GetListCount() const { return static_cast<int>(lists.size()); }
    int GetCurrentList() const { return currentList; }

    struct SList {
        SPoint* vertices = nullptr;   // malloc
        uint32_t* indices = nullptr;  // malloc
        int32_t indexCount = 0;
        int32_t vertexCount = 0;
        int32_t indexCapacity = 0;
        int32_t vertexCapacity = 0;
        int32_t verticesMem = -1;
        int32_t indicesMem = -1;
        SColor color{1, 1, 1};
    };
    const SList& GetList(int index) const { return lists[static_cast<size_t>(index)]; }

private:
    // Room for `vertices` more vertices and `indices` more indices in the
    // current list (made when missing); its uploaded blocks are released.
    SList& MakeRoom(int vertices, int indices);
    void MakeGradientRoom(int vertices, int indices);
    void ReleaseBlock(int32_t& memId);
    int Allocate(int32_t& memId, int bytes, const void* data, bool isIndex);
    static void AppendQuad(SList& list, const SPoint (&corners)[4]);

    CVertexArrayManager* manager = nullptr;
    SColor color{1, 1, 1};
    int32_t currentList = 0;
    std::vector<SList> lists;
    std::vector<SList> spareLists;        // emptied by Rewind, arrays kept
    SPoint* gradientPositions = nullptr;  // malloc
    SColor* gradientColors = nullptr;     // malloc
    uint32_t* gradientIndices = nullptr;  // malloc
    int32_t gradientIndexCount = 0;
    int32_t gradientVertexCount = 0;
    int32_t gradientIndexCapacity = 0;
    int32_t gradientVertexCapacity = 0;
    int32_t gradientPositionsMem = -1;
    int32_t gradientColorsMem = -1;
    int32_t gradientIndicesMem = -1;
};

}  // namespace jrx
