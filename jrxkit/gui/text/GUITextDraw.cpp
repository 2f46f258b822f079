// Drawing of a GUI text: plain text through the desktop's text renderer, and
// hypertext through its rich-text layout model.
#include <algorithm>
#include <cmath>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/draw/BasicMaterialManager.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/richtext/RichTextRoot.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

// The height limit of the multi-line drawing: lines below it are not drawn.
constexpr int kMaxDrawHeight = 768;
constexpr const char* kLayoutModelName = "GUITextModel.txt";

// Switches one GL capability and gives back what it was.
bool Switch(GLenum capability, bool on)
{
    // The state is read before the change, since the caller has to hand it to Restore after
    // drawing.
    const bool was = glIsEnabled(capability) == GL_TRUE;
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
    return was;
}

void Restore(GLenum capability, bool on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

// The model's meshes with their own materials, each material's alpha set to
// `alpha` while it is drawn.
void RenderWithAlpha(jrx::CBasicModel& model, float alpha)
{
    jrx::CBasicMaterialManager* materials = model.GetMaterialManager();
    // Without a material manager there are no colours to fade and nothing to render with, so the
    // model is skipped.
    if (!materials) return;
    for (int i = 0; i < model.GetMeshCount(); ++i) {
        jrx::MeshBase* mesh = model.GetMesh(i);
        if (!mesh) continue;
        const int material = model.GetMaterialId(i);
        float colour[4] = {1, 1, 1, 1};
        // A negative id stands for a mesh without a material, which has no colour to change. At an
        // alpha of exactly 1 the material is not written to at all.
        const bool fade = alpha != 1.0f && material >= 0;
        if (fade) {
            materials->GetColor(material, colour);
            materials->SetColor(material, colour[0], colour[1], colour[2], alpha);
        }
        mesh->Render(*materials, 0, material, nullptr, 0);
        // The material outlives this call and belongs to the desktop's manager, so a faded alpha
        // left in it would show in later drawing with the same material. It goes back to 1
        // whatever it was before.
        if (fade) materials->SetColor(material, colour[0], colour[1], colour[2], 1.0f);
    }
}

}  // namespace

CGUIText::~CGUIText() { ReleaseHypertextLayout(); }

// Null while the text has no owner or the owner no desktop, so callers must test the result.
TextRenderer* CGUIText::Renderer() const
{
    const DesktopWnd* desktop = owner ? owner->GetDesktop() : nullptr;
    return desktop ? desktop->GetTextRenderer() : nullptr;
}

// The text owns its layout model through a raw pointer. The manager gets the first chance to
// release it; without a manager, or when it declines, the model is deleted here. Clearing the
// pointer lets the destructor and a rebuild both call this without releasing twice.
void CGUIText::ReleaseHypertextLayout()
{
    if (!hypertextLayout) return;
    jrx::ModelManager* manager = hypertextLayout->GetManager();
    if (!manager || !manager->ReleaseModel(hypertextLayout, true)) delete hypertextLayout;
    hypertextLayout = nullptr;
}

// An empty caption counts as success with no layout and a size of 0 x 0. False means that the
// renderer or model manager is absent, or that the markup did not parse.
bool CGUIText::RebuildHypertextLayout()
{
    // Cleared before the checks, so a failed build also leaves the flag down and is not repeated
    // on its account at each draw.
    hypertextDirty = 0;
    ReleaseHypertextLayout();
    hypertextWidth = hypertextHeight = 0;
    const tvk::CWString& wide = caption.GetWide();
    if (wide.GetLength() == 0) return true;
    const DesktopWnd* desktop = owner ? owner->GetDesktop() : nullptr;
    TextRenderer* renderer = Renderer();
    jrx::ModelManager* models = desktop ? desktop->GetModelManager() : nullptr;
    if (!renderer || !models) return false;

    CRichTextRoot root;
    // A negative limit means no limit: -1 converts to 4294967295, a width no line reaches.
    root.SetWidth(unsigned(widthLimit));
    root.SetRenderer(renderer);
    root.SetText(wide.CStr(), int(wide.GetLength()));
    SRichTextStyle style;
    style.font = font;
    // The base colour comes from state 0 alone, scaled from 0..255 to 0..1, so 51 becomes 0.2.
    // Hypertext therefore looks the same in each visual state.
    style.red = float(colors[0].r) / 255.0f, style.green = float(colors[0].g) / 255.0f;
    style.blue = float(colors[0].b) / 255.0f;
    style.alignment = raLeft;
    style.styleBits = rsPlain;
    root.SetStyle(style);
    if (alignment == taRight) root.SetAlignment(raJustified);
    // The runs' glyph materials belong to the desktop's material manager,
    // not to the manager's list of dummy-model materials.
    auto* model = new jrx::DummyModel(models, desktop->GetMaterialManager(), models->GetMeshManager());
    model->SetFileName(kLayoutModelName);
    models->Register(model, false);
    // Stored before parsing, so that the early return below leaves the model owned and the next
    // release finds it.
    hypertextLayout = model;
    if (root.Parse(false) < 0) return false;
    root.Layout(false);
    root.Draw(*model, 0, 0);
    if (model->GetMeshCount() > 0) {
        // The runs are drawn from (0, 0), so the box maximum is the text's extent. It is rounded
        // up to cover partly used pixels: 100.2 gives 101.
        hypertextWidth = int(std::ceil(std::max(0.0f, model->GetBoxMax().x)));
        hypertextHeight = int(std::ceil(std::max(0.0f, model->GetBoxMax().y)));
    }
    return true;
}

// Brings the layout up to date on demand and may still answer null. The text keeps ownership, and
// a rebuild replaces the model, so callers should not hold on to the pointer.
jrx::CBasicModel* CGUIText::GetHypertextLayout()
{
    if (!hypertext) return nullptr;
    if (hypertextDirty || layoutDirty) UpdateLayout();
    return hypertextLayout;
}

void CGUIText::Draw(int state, float depth)
{
    if (caption.GetWide().GetLength() == 0) return;
    if (hypertext)
        DrawHypertext(depth);
    else
        DrawPlain(state, depth);
}

void CGUIText::DrawPlain(int state, float depth)
{
    TextRenderer* renderer = Renderer();
    if (!renderer) return;
    if (layoutDirty) UpdateLayout();
    const char16_t* wide = caption.GetWide().CStr();
    TextRenderer::SDrawParams params;
    // A font index the editor set out of range draws in the default font.
    params.font = renderer->GetFontManager()->IsValidFont(font) ? font : 0;
    params.alpha = alpha;
    if (IsShaded(state)) {
        // The shade is drawn first, one pixel right and down, so that the text lands on top of it.
        // Depth is cut to a whole number: 5 gives 4 for the shade and 5 for the text.
        params.x = x + 1, params.y = y + 1, params.z = int(depth - 0.2f);
        params.red = float(shadeR) / 255.0f, params.green = float(shadeG) / 255.0f,
        params.blue = float(shadeB) / 255.0f;
        renderer->DrawMultilineTextW(params, kMaxDrawHeight, wide, scrollOffset);
    }
    // The same parameters serve the second pass: font and alpha carry over, while position and
    // colour are all set anew.
    const SStateColor& colour = GetStateColor(state);
    params.x = x, params.y = y, params.z = int(depth);
    params.red = float(colour.r) / 255.0f, params.green = float(colour.g) / 255.0f,
    params.blue = float(colour.b) / 255.0f;
    renderer->DrawMultilineTextW(params, kMaxDrawHeight, wide, scrollOffset);
}

void CGUIText::DrawHypertext(float depth)
{
    jrx::CBasicModel* model = GetHypertextLayout();
    if (!model) return;
    glPushMatrix();
    // The model is laid out around its own origin, so moving the text needs only another
    // translation and no rebuild.
    glTranslatef(float(x), float(y), depth);
    const bool texturing = Switch(GL_TEXTURE_2D, true);
    const bool blending = Switch(GL_BLEND, true);
    // With the alpha test on, fragments under its reference value would be dropped, and fading
    // lowers the alpha of each one.
    const bool alphaTest = Switch(GL_ALPHA_TEST, false);
    RenderWithAlpha(*model, alpha);
    Restore(GL_ALPHA_TEST, alphaTest);
    Restore(GL_BLEND, blending);
    Restore(GL_TEXTURE_2D, texturing);
    glPopMatrix();
}
