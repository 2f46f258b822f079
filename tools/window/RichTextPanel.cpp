/*
 * Shows two localised texts that are laid out once, in the constructor, into a model of text
 * meshes. Render draws those meshes each frame and does no layout, so a later change of size or
 * language does not alter them.
 */
#include "tools/window/RichTextPanel.h"

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/richtext/RichTextRoot.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "tools/window/WindowOrtho.h"

namespace {

constexpr int kMargin = 12;

class RichTextPanel : public CGUIWnd {
public:
    RichTextPanel(DesktopWnd* desktop, int x, int y, int width, int height) : CGUIWnd(desktop)
    {
        SetName("RichTextPanel");
        model = std::make_unique<jrx::DummyModel>(nullptr, desktop->GetMaterialManager(), desktop->GetMeshManager());
        TextRenderer* renderer = desktop->GetTextRenderer();
        // The margin comes off both sides: a width of 300 leaves 276. The value is unsigned, so
        // the panel must be wider than 24 pixels.
        const unsigned textWidth = unsigned(width - 2 * kMargin);
        // The plain line, then the paragraph below it.
        const int lineHeight = AddText("ID_WELCOME", true, renderer, textWidth, kMargin);
        // With a first text 20 high the paragraph starts at 12 + 20 + 12 = 44; if the first text
        // fails, its height is 0 and the paragraph starts at 24.
        AddText("ID_BRIEFING", false, renderer, textWidth, kMargin + lineHeight + kMargin);
        SetRect(x, y, width, height);
    }

    void Render() override
    {
        BeginWindowOrtho(*GetDesktop());
        // The meshes are placed relative to the panel's corner, so a moved panel needs only
        // another translation.
        glTranslatef(float(GetAbsoluteX()), float(GetAbsoluteY()), 0.0f);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        for (int i = 0; i < model->GetMeshCount(); ++i)
            model->GetMesh(i)->Render(*model->GetMaterialManager(), 0, model->GetMaterialId(i), nullptr, 0);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
    }

private:
    // Lays out the pack's text `identifier` of the package "RichTextDemo"
    // at (kMargin, top) into the model; the height it takes.
    int AddText(const char* identifier, bool plain, TextRenderer* renderer, unsigned width, int top)
    {
        // Kept in a named local because text may refer into it and is used until SetText below.
        const tvk::CMLString localized = jrx::LocalizeString(identifier, "RichTextDemo");
        const tvk::CWString& text = localized.GetWide();
        CRichTextRoot root;
        root.SetWidth(width);
        root.SetRenderer(renderer);
        root.SetText(text.CStr(), int(text.GetLength()));
        SRichTextStyle style;
        style.font = renderer->FindFont("Normal");
        style.red = 0.95f, style.green = 0.9f, style.blue = 0.75f;
        root.SetStyle(style);
        // Each step needs the one before it, and the || stops at the first that fails. The text
        // then counts as having no height.
        if (root.Parse(plain) < 0 || !root.Layout(false) || !root.Draw(*model, float(kMargin), float(top))) return 0;
        return root.GetHeight() + root.GetSize().y;
    }

    std::unique_ptr<jrx::DummyModel> model;
};

}  // namespace

CGUIWnd* CreateRichTextPanel(DesktopWnd* desktop, int x, int y, int width, int height)
{
    // Tested before construction because AddText uses the renderer without a test of its own.
    if (!desktop || !desktop->GetTextRenderer()) return nullptr;
    return new RichTextPanel(desktop, x, y, width, height);
}
