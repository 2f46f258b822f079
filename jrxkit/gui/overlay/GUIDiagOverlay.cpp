/*
 * Keeps each piece of text as alpha pixels in an image and draws the images as blended quads with
 * fixed-function OpenGL. Setters and toggles only record state and raise flags; the pixels follow
 * in Render. There the title, centre and frame-rate updates each clear and redraw their own span
 * of one shared image, while every row has an image of its own, redrawn when it is dirty and
 * visible. Rows are found by key, but their slot decides where they stand on the screen.
 */
#include "jrxkit/gui/overlay/GUIDiagOverlay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/FontManager.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/RawImageBase.h"
#include "jrxkit/core/render/textures/TextureManager.h"

#ifndef VYX_BUILD_MARKER
#define VYX_BUILD_MARKER "000000"
#endif

namespace {

// Rasterised glyphs may reach a few pixels beyond the measured width
// (bearings); a cleared area takes them along.
constexpr int kClearSlack = 4;

int PowerOfTwoAtLeast(int value)
{
    // The search starts at 2, so 0 and 1 also give 2; 20 gives 32, and 32 stays 32. The limit of 1
    // << 30 ends the doubling before an int would overflow.
    int size = 2;
    while (size < value && size < (1 << 30)) size *= 2;
    return size;
}

std::u16string Widen(const char* text)
{
    std::u16string out;
    // Each byte becomes one code unit, with no UTF-8 decoding. The cast to unsigned char keeps
    // bytes above 127 from being sign-extended into values near 0xFFFF.
    for (const char* p = text; *p; ++p) out += char16_t(static_cast<unsigned char>(*p));
    return out;
}

int CreateAlphaTexture(jrx::CTextureManager& textures, const char* name, int width, int height)
{
    jrx::STexParams params;
    params.minFilter = 0;
    params.magFilter = 0;
    return textures.CreateTexture(name, width, height, 0, GL_ALPHA8, jrx::kmMutable, false, params, false);
}

// A quad from (left, top) to (right, bottom) in the current colour, with
// texture coordinates (0, 0) to (u, v) when textured.
void DrawQuad(float left, float top, float right, float bottom, float u, float v)
{
    glBegin(GL_QUADS);
    // The texture coordinate goes first in each pair, because glVertex2f takes whatever coordinate
    // is current when it is called.
    glTexCoord2f(0, 0), glVertex2f(left, top);
    glTexCoord2f(0, v), glVertex2f(left, bottom);
    glTexCoord2f(u, v), glVertex2f(right, bottom);
    glTexCoord2f(u, 0), glVertex2f(right, top);
    glEnd();
}

}  // namespace

CGUIDiagOverlay::CGUIDiagOverlay(DesktopWnd* desktop) : desktop(desktop)
{
    fonts = desktop ? desktop->GetFontManager() : nullptr;
    textures = desktop ? desktop->GetTextureManager() : nullptr;
    // Read once and kept. The 0 used without fonts makes AddRow refuse every row.
    lineHeight = fonts ? fonts->GetLineHeight(0) : 0;
    rowTextureHeight = PowerOfTwoAtLeast(lineHeight);
    if (textures) infoTexture = CreateAlphaTexture(*textures, "diag msgs", kInfoWidth, kInfoHeight);
}

CGUIDiagOverlay::~CGUIDiagOverlay()
{
    // The managers are borrowed from the desktop, so the texture manager has to be alive still
    // when the overlay is destroyed.
    for (auto& entry : rows) ReleaseRowTexture(entry.second);
    if (textures && infoTexture >= 0) textures->Release(infoTexture, true);
}

const char* CGUIDiagOverlay::GetBuildMarker() { return VYX_BUILD_MARKER; }

void CGUIDiagOverlay::ReleaseRowTexture(CGUIDiagRow& row)
{
    if (textures && row.texture >= 0) textures->Release(row.texture, true);
    // With -1 stored, a second call releases nothing and UpdateRow and DrawRow pass over the
    // texture.
    row.texture = -1;
}

const CGUIDiagRow* CGUIDiagOverlay::GetRow(int key) const
{
    const auto it = rows.find(key);
    return it == rows.end() ? nullptr : &it->second;
}

int CGUIDiagOverlay::AddRow(const std::u16string& text, int alignment, int width)
{
    if (!desktop || !fonts || !textures || lineHeight <= 0) return -1;
    if (desktop->GetGuiHeight() < lineHeight * (rowCount + 1)) return -1;
    CGUIDiagRow row;
    row.slot = rowCount;
    // With a line height of 20, slot 1 lies at y 44 and slot 2 at y 66.
    row.y = (rowCount + 1) * (lineHeight + 2);
    row.text = text;
    row.alignment = alignment;
    // Negative widths other than -1 become 0. Width and texture size are settled here: SetRowText
    // changes neither, so a longer text later still gets this width.
    row.width = width == -1 ? fonts->GetTextWidthRange(0, text.c_str(), 0, -1) : std::max(width, 0);
    widestRow = std::max(widestRow, row.width);
    row.textureWidth = PowerOfTwoAtLeast(row.width);
    ++rowCount;
    char name[32];
    std::snprintf(name, sizeof name, "di row %d", rowCount);
    row.texture = CreateAlphaTexture(*textures, name, row.textureWidth, rowTextureHeight);
    // Keys count up from 0 and are not handed out again after a removal, so an old key finds no
    // row instead of a newer one.
    rows[++lastKey] = std::move(row);
    return lastKey;
}

bool CGUIDiagOverlay::SetRowVisible(int key, bool visible)
{
    const auto it = rows.find(key);
    if (it == rows.end()) return false;
    // The dirty flag is left alone: text set while the row is hidden is rasterised once the row is
    // shown.
    it->second.visible = visible;
    return true;
}

bool CGUIDiagOverlay::SetRowText(int key, const std::u16string& text)
{
    const auto it = rows.find(key);
    if (it == rows.end()) return false;
    it->second.text = text;
    it->second.dirty = true;
    return true;
}

bool CGUIDiagOverlay::RemoveRow(int key)
{
    const auto it = rows.find(key);
    if (it == rows.end()) return false;
    // Read before the erase, which invalidates the iterator.
    const bool highest = it->second.slot == rowCount - 1;
    ReleaseRowTexture(it->second);
    rows.erase(it);
    if (highest) {
        // With slots 1, 2 and 3 in use, removing 2 leaves a gap and the count at 4; removing 3
        // next finds slot 1 as the highest and sets the count to 2. With no rows left it returns
        // to 1, its starting value.
        int top = 0;
        for (const auto& entry : rows) top = std::max(top, entry.second.slot);
        rowCount = top + 1;
    }
    return true;
}

void CGUIDiagOverlay::SetTitleText(const std::u16string& text)
{
    titleText = text;
    titleDirty = true;
}

void CGUIDiagOverlay::SetCentreText(const std::u16string& text)
{
    centreText = text;
    centreDirty = true;
}

void CGUIDiagOverlay::SetTitleShown(bool on)
{
    titleOn = on;
    (on ? titleDirty : titleClear) = true;
}

void CGUIDiagOverlay::SetCentreShown(bool on)
{
    centreOn = on;
    (on ? centreDirty : centreClear) = true;
}

void CGUIDiagOverlay::ToggleFps()
{
    // Switching on needs no flag, since UpdateFps compares the value with the last one drawn and a
    // clear resets that one to 0.
    if (fpsOn) fpsClear = true;
    fpsOn = !fpsOn;
}

void CGUIDiagOverlay::ToggleTitle()
{
    // Switching on raises no flag here either: the clearing pass in UpdateTitle has left
    // titleDirty set.
    if (titleOn) titleClear = true;
    titleOn = !titleOn;
}

void CGUIDiagOverlay::ToggleCentre()
{
    if (centreOn) centreClear = true;
    centreOn = !centreOn;
}

uint8_t* CGUIDiagOverlay::InfoPixels(int& pitch) const
{
    jrx::RawImageBase* image = textures && infoTexture >= 0 ? textures->GetImage(infoTexture) : nullptr;
    if (!image || !image->data) return nullptr;
    // The pitch is written only on success, so callers test the pointer first.
    pitch = int(image->pitch);
    return image->data.get();
}

void CGUIDiagOverlay::ClearArea(const SArea& area)
{
    int pitch = 0;
    uint8_t* pixels = InfoPixels(pitch);
    if (!pixels || area.width <= 0) return;
    // An area at x 10 with width 100 is cleared from 6 up to 114. The clamp keeps the span inside
    // the image's rows.
    const int left = std::clamp(area.x - kClearSlack, 0, kInfoWidth);
    const int right = std::clamp(area.x + area.width + kClearSlack, 0, kInfoWidth);
    // Areas record only a horizontal span, so the full height is cleared; one byte is one pixel in
    // this alpha format.
    for (int y = 0; y < kInfoHeight && left < right; ++y)
        std::memset(pixels + size_t(y) * size_t(pitch) + size_t(left), 0, size_t(right - left));
}

int CGUIDiagOverlay::RasteriseInfo(const std::u16string& text, int alignment)
{
    // A width of 0 gives the caller an empty area, which ClearArea later ignores.
    if (!fonts || infoTexture < 0) return 0;
    return fonts->RenderTextToImage(0, text.c_str(), infoTexture, alignment, kInfoMargin, kInfoWidth);
}

std::u16string CGUIDiagOverlay::ComposeTitle() const
{
    std::u16string line = titleText;
    const BasicApp* app = BasicApp::GetApp();
    ConfigFile* config = app ? app->GetConfig() : nullptr;
    // The type is tested before the value is read. With the default marker, the title "Demo"
    // becomes "Demo 000000", or "Demo (with data patch) 000000" when the entry is true.
    if (config && config->IsBool("ispatch") && config->GetBool("ispatch")) line += u" (with data patch)";
    return line + u" " + Widen(GetBuildMarker());
}

bool CGUIDiagOverlay::UpdateTitle()
{
    if (!((titleOn && !titleText.empty() && titleDirty) || titleClear)) return false;
    // The old span must be erased before titleArea is overwritten, as nothing else records where
    // the old pixels lie.
    ClearArea(titleArea);
    titleArea = SArea();
    // A pending clear uses up this pass and leaves the text dirty, so a title switched off and on
    // again between two frames is cleared in the first and drawn in the second.
    if (titleClear) {
        titleClear = false;
        titleDirty = true;
        return true;
    }
    composedTitle = ComposeTitle();
    titleArea = {kInfoMargin, RasteriseInfo(composedTitle, 0)};
    titleDirty = false;
    return true;
}

bool CGUIDiagOverlay::UpdateCentre()
{
    if (!((centreOn && !centreText.empty() && centreDirty) || centreClear)) return false;
    ClearArea(centreArea);
    centreArea = SArea();
    if (centreClear) {
        centreClear = false;
        centreDirty = true;
        return true;
    }
    const int width = RasteriseInfo(centreText, 1);
    // A width of 300 gives x = 512 - 150 = 362, the left edge of the centred text.
    centreArea = {kInfoWidth / 2 - width / 2, width};
    centreDirty = false;
    return true;
}

bool CGUIDiagOverlay::UpdateFps()
{
    if (!((fpsOn && fpsValue != fpsDrawn) || fpsClear)) return false;
    ClearArea(fpsArea);
    fpsArea = SArea();
    if (fpsClear) {
        fpsClear = false;
        fpsDrawn = 0.0f;
        return true;
    }
    char text[48];
    std::snprintf(text, sizeof text, "FPS: %.1f", double(fpsValue));
    const int width = RasteriseInfo(Widen(text), 2);
    // A width of 80 gives x = 1024 - 80 - 10 = 934, which keeps the margin at the right.
    fpsArea = {kInfoWidth - width - kInfoMargin, width};
    fpsDrawn = fpsValue;
    return true;
}

void CGUIDiagOverlay::UpdateRow(CGUIDiagRow& row)
{
    jrx::RawImageBase* image = row.texture >= 0 ? textures->GetImage(row.texture) : nullptr;
    if (image && image->data) {
        // The whole image is zeroed because a shorter text would leave the end of the previous one
        // visible.
        std::memset(image->data.get(), 0, size_t(image->pitch) * size_t(image->height));
        fonts->RenderTextToImage(0, row.text.c_str(), row.texture, row.alignment, 0, row.width);
        textures->MarkChanged(row.texture);
    }
    // Cleared even when there was no image, so such a row is not tried again in every frame.
    row.dirty = false;
}

void CGUIDiagOverlay::DrawRow(const CGUIDiagRow& row)
{
    const float x = float(row.x), y = float(row.y), w = float(row.width), h = float(lineHeight);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
    // The box is as high as the distance between slots, so neighbouring rows touch without
    // overlapping and the half-transparent black is not blended twice.
    DrawQuad(x, y, x + w + 4, y + h + 2, 0, 0);
    if (row.texture < 0 || row.textureWidth <= 0) return;
    glEnable(GL_TEXTURE_2D);
    textures->UploadTexture(row.texture);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Only the used part of the power-of-two texture is mapped: width 100 in 128 gives u =
    // 0.78125, height 20 in 32 gives v = 0.625.
    DrawQuad(x + 2, y + 1, x + 2 + w, y + 1 + h, w / float(row.textureWidth), h / float(rowTextureHeight));
}

void CGUIDiagOverlay::DrawInfoLine()
{
    const float width = float(desktop->GetGuiWidth());
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
    DrawQuad(0, 6, width, 24, 0, 0);
    glEnable(GL_TEXTURE_2D);
    textures->UploadTexture(infoTexture);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The full image is stretched to the desktop's width but keeps its height of 64, so on a
    // desktop 2048 wide the text appears twice as wide.
    DrawQuad(0, 10, width, 10 + kInfoHeight, 1, 1);
}

void CGUIDiagOverlay::Render()
{
    if (!desktop || !fonts || !textures) return;
    const bool rowsDrawn = showRows && !rows.empty();
    const bool infoDrawn = titleOn || centreOn || fpsOn;
    // Switching a part off still clears its pixels, drawn or not.
    bool infoChanged = UpdateTitle();
    // The update stands left of the || so that it runs even when an earlier part has already
    // changed.
    infoChanged = UpdateCentre() || infoChanged;
    infoChanged = UpdateFps() || infoChanged;
    if (infoChanged && infoTexture >= 0) textures->MarkChanged(infoTexture);
    if (!rowsDrawn && !(infoDrawn && infoTexture >= 0)) return;

    // The pushed bits cover the enables, colour, blend function and texture environment changed
    // below. Matrices are not among them, hence the separate pushes.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(desktop->GetOrthoLeft(), desktop->GetOrthoRight(), desktop->GetOrthoBottom(), desktop->GetOrthoTop(), -1.0,
            1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (rowsDrawn)
        for (auto& entry : rows) {
            CGUIDiagRow& row = entry.second;
            // Skipped before the dirty test, so hidden rows cost no rasterising.
            if (!row.visible) continue;
            if (row.dirty) UpdateRow(row);
            DrawRow(row);
        }
    if (infoDrawn && infoTexture >= 0) DrawInfoLine();
    // Each stack is popped in its own matrix mode; modelview is the mode left current, whichever
    // one the caller had.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
