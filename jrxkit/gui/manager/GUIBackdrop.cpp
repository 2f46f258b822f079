/*
 * Loads a tiled texture on demand and draws it over rectangles of the window. FillAround and
 * FillBars reduce an inner box to four bands, Fill draws them, and Bind supplies the texture. The
 * texture index belongs to the manager of the desktop in loadedFor, so both are set and cleared
 * together. The GL context must be current for the fills.
 */
#include "jrxkit/gui/manager/GUIBackdrop.h"

#include <algorithm>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/render/textures/TextureManager.h"

// Release goes through loadedFor, so that desktop must still exist here if a texture is loaded.
CGUIBackdrop::~CGUIBackdrop() { Release(); }

void CGUIBackdrop::SetTexture(const std::string& name)
{
    // Setting the same name again keeps the loaded texture, and also the failed mark: a file that
    // failed is tried again only after another name was set.
    if (name == file) return;
    Release();
    file = name;
    failed = false;
}

void CGUIBackdrop::Release()
{
    jrx::CTextureManager* textures = loadedFor ? loadedFor->GetTextureManager() : nullptr;
    if (textures && texture >= 0) textures->Release(texture, false);
    texture = -1;
    loadedFor = nullptr;
}

bool CGUIBackdrop::Bind(DesktopWnd& desktop)
{
    jrx::CTextureManager* textures = desktop.GetTextureManager();
    if (file.empty() || !textures) return false;
    // A different desktop has its own texture manager: the old texture is given back and the file
    // loaded anew.
    if (loadedFor != &desktop) {
        Release();
        if (failed) return false;
        // Tiled one texel a pixel: repeated, never filtered or shrunk.
        jrx::STexParams params;
        params.minFilter = params.magFilter = 0;
        params.wrapS = params.wrapT = 1;
        texture = textures->LoadTexture(file.c_str(), jrx::kmImmutable, false, 0, params, false, false, true);
        const jrx::CTextureManager::STexture* record = textures->GetTexture(texture);
        if (!record || record->width <= 0 || record->height <= 0) {
            // One report from the texture manager is enough: the clear colour shows.
            failed = true;
            // loadedFor is still null at this point, so Release() would not free this texture.
            if (texture >= 0) textures->Release(texture, false);
            texture = -1;
            return false;
        }
        loadedFor = &desktop;
        textureWidth = record->width, textureHeight = record->height;
    }
    textures->UploadTexture(texture);
    return true;
}

void CGUIBackdrop::FillAround(DesktopWnd& desktop, const int drawn[4])
{
    const int width = desktop.GetWidth(), height = desktop.GetHeight();
    // Limiting right to at least left keeps widths from going negative. A 1000 x 600 window with
    // drawn {100, 0, 800, 600} gives left 100 and right 900: two side bands 100 wide, and empty
    // ones below and above.
    const int left = std::clamp(drawn[0], 0, width), right = std::clamp(drawn[0] + drawn[2], left, width);
    const int bottom = std::clamp(drawn[1], 0, height), top = std::clamp(drawn[1] + drawn[3], bottom, height);
    const int bands[4][4] = {
        {0, 0, left, height},                     // left
        {right, 0, width - right, height},        // right
        {left, 0, right - left, bottom},          // below
        {left, top, right - left, height - top},  // above
    };
    Fill(desktop, bands, 4);
}

void CGUIBackdrop::FillBars(DesktopWnd& desktop)
{
    int view[4] = {};
    desktop.GetGuiViewport(view);
    FillAround(desktop, view);
}

void CGUIBackdrop::Fill(DesktopWnd& desktop, const int (*rects)[4], int count)
{
    bool any = false;
    // Checked before Bind, so a fully covered window neither loads the texture nor touches GL
    // state.
    for (int i = 0; i < count; ++i) any = any || (rects[i][2] > 0 && rects[i][3] > 0);
    if (!any || !Bind(desktop)) return;
    const int width = desktop.GetWidth(), height = desktop.GetHeight();
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Window pixels, y from the bottom.
    glOrtho(0.0, double(width), 0.0, double(height), -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Texel rows counted from the window's top, so the tiling does not
    // depend on the window's height.
    const auto u = [this](int x) { return float(x) / float(textureWidth); };
    // With height 600 and a texture 256 high, y 600 gives 0 and y 344 gives 1, one full tile down.
    const auto v = [this, height](int y) { return float(height - y) / float(textureHeight); };
    glBegin(GL_QUADS);
    for (int i = 0; i < count; ++i) {
        const int x0 = rects[i][0], y0 = rects[i][1], x1 = x0 + rects[i][2], y1 = y0 + rects[i][3];
        if (x1 <= x0 || y1 <= y0) continue;
        glTexCoord2f(u(x0), v(y0)), glVertex2i(x0, y0);
        glTexCoord2f(u(x1), v(y0)), glVertex2i(x1, y0);
        glTexCoord2f(u(x1), v(y1)), glVertex2i(x1, y1);
        glTexCoord2f(u(x0), v(y1)), glVertex2i(x0, y1);
    }
    glEnd();
    desktop.GetTextureManager()->UnbindTexture(texture);
    // The texture environment is not among the attribute groups pushed above, so glPopAttrib would
    // leave GL_REPLACE set.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDepthMask(GL_TRUE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
