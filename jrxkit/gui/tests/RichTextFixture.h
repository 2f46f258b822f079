#pragma once
// Fonts for the rich-text tests: DejaVu Sans Mono, whose equal advances make
// expected geometry arithmetic, as the default font and as "Mono" (16
// pixels, bold variant "MonoBold"), "Big" (24 pixels) and "Sans" (no
// variants), measured without a window (no textures).
#include <memory>
#include <string>

#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/core/tests/fonts/FontFixture.h"
#include "jrxkit/gui/richtext/RichTextRoot.h"

namespace richtext_test {

inline const char* const kTable = R"(FONT_TABLE
  FONT "Mono" FILE "interface/fonts/mono.ttf" CHAR_RANGE 32 126 CHAR_HEIGHT 16 VARIANT_BOLD "MonoBold" END_OF_FONT
  FONT "MonoBold" FILE "interface/fonts/monobold.ttf" CHAR_RANGE 32 126 CHAR_HEIGHT 16 END_OF_FONT
  FONT "Big" FILE "interface/fonts/mono.ttf" CHAR_RANGE 32 126 CHAR_HEIGHT 24 END_OF_FONT
  FONT "Sans" FILE "interface/fonts/sans.ttf" CHAR_RANGE 32 126 CHAR_HEIGHT 16 END_OF_FONT
END_OF_FONT_TABLE
)";

inline bool MonoInstalled()
{
    return font_test::FontFiles::Installed() &&
           std::filesystem::exists(font_test::DejaVuFace("DejaVuSansMono.ttf")) &&
           std::filesystem::exists(font_test::DejaVuFace("DejaVuSansMono-Bold.ttf"));
}

class Fonts {
public:
    Fonts()
    {
        font_test::FontFiles::CopyFace("DejaVuSansMono.ttf", FontManager::kDefaultFontFile);
        font_test::FontFiles::CopyFace("DejaVuSansMono.ttf", "interface/fonts/mono.ttf");
        font_test::FontFiles::CopyFace("DejaVuSansMono-Bold.ttf", "interface/fonts/monobold.ttf");
        font_test::FontFiles::CopyFace("DejaVuSans.ttf", "interface/fonts/sans.ttf");
        files.Write(TextRenderer::kFontTableFile, kTable);
        SFontDevice device;
        device.maxTextureSize = 4096;
        renderer = std::make_unique<TextRenderer>(device);
        renderer->Init();
    }

    int Font(const char* name) const { return renderer->FindFont(name); }
    const ::Font& Face(const char* name) const { return *renderer->GetFontManager()->GetFont(Font(name)); }

    // A root over `markup` in font `font`, parsed (the result in `parsed`).
    std::unique_ptr<CRichTextRoot> Parse(const std::u16string& markup, int& parsed, unsigned width = 1000,
                                         const char* font = "Mono", int alignment = raLeft) const
    {
        auto root = std::make_unique<CRichTextRoot>();
        root->SetWidth(width);
        root->SetRenderer(renderer.get());
        root->SetText(markup.data(), int(markup.size()));
        SRichTextStyle style;
        style.font = Font(font);
        style.alignment = alignment;
        root->SetStyle(style);
        parsed = root->Parse(false);
        return root;
    }

    font_test::FontFiles files;
    std::unique_ptr<TextRenderer> renderer;
};

}  // namespace richtext_test

#define SKIP_WITHOUT_MONO() \
    if (!richtext_test::MonoInstalled()) GTEST_SKIP() << "fonts-dejavu-core is not installed"
