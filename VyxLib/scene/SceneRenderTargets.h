#pragma once
// The eleven off-screen targets that every game scene draws into: made by
// the first living scene, shared by all of them, destroyed with the last.
// Each target is a framebuffer-object window of the main window's context
// with 8-bit red, green, blue and alpha, registered with the main window's
// texture animation manager under its name, so materials can show it.
//
// | target          | size              | depth/stencil |
// | RT_A            | W x 1024          | 24 / 8        |
// | RT_B            | W/2 x 512         | 16 / 0        |
// | RT_C, RT_D      | W/2 x 512         | none          |
// | RT_G0X/G0A/G0B  | 1 x 1             | none          |
// | RT_G1           | 4 x 4             | none          |
// | RT_G2           | 16 x 16           | none          |
// | RT_GLocal, G3   | 64 x 64           | none          |
// W is 2048 for a screen wider than 1360 pixels, else 1024. A new target
// holds zeros: some frames read a target before they first draw into it.
// Main thread only, with the main window's context current.
class BasicOglWnd;
class DesktopWnd;

namespace jrx {
class TexAnimBasic;
}

class CSceneRenderTargets {
public:
    enum ETarget { kA, kB, kC, kD, kG0X, kG0A, kG0B, kG1, kG2, kGLocal, kG3, kCount };

    static int BaseWidth(int screenWidth) { return screenWidth > 1360 ? 2048 : 1024; }

    // Counts a scene in. The first makes the targets in `window`'s context
    // for `screenWidth` (none without a window; a target that cannot be made
    // stays null) and leaves `window` current.
    static void AddScene(BasicOglWnd* window, int screenWidth);
    // Counts a scene out. The last releases the eleven textures, then
    // destroys the targets, both in table order.
    static void RemoveScene();
    static int GetSceneCount();

    // Clears the target's colour (all four channels) to 0, depth to 1 and
    // stencil to 0, then makes the main window current again with the
    // viewport it had. Nothing for a target that was not made.
    static void ClearTarget(int target);

    // Null for an index outside the table or a target that was not made.
    static DesktopWnd* GetTarget(int target);
    static jrx::TexAnimBasic* GetTexture(int target);
    // "RT_A" ... "RT_G3"; null outside the table.
    static const char* GetName(int target);
};
