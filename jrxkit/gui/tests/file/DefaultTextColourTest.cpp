// A caption no window file colours reads on the face behind it: black on a
// light face, light on a dark one; colours a file sets, for the text or an
// ancestor's, stay as they are.
#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "jrxkit/gui/base/ReadableText.h"
#include "jrxkit/gui/tests/GUITestTree.h"
#include "jrxkit/gui/tests/WindowFileText.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace {

using guitest::Component;

const SReadableTextColour kBlack{};
const SReadableTextColour kSetColour{10, 200, 30};

const std::string kLabel = Component("CONTROL", "Label", "CONTROL_TYPE LABEL POSX 4 POSY 4 WIDTH 80 HEIGHT 16");

struct SDefaultColourCase {
    const char* what;
    std::string window;
    SReadableTextColour expected;
};

std::string Face(const char* rgb, const std::string& controls, const std::string& extra = "")
{
    return Component("CONTROL", "Face",
                     "POSX 0 POSY 0 WIDTH 200 HEIGHT 100 DUMMY_STYLE 5 COLOR_BTNFACE " + std::string(rgb) + " " + extra,
                     controls);
}

std::string Window(const std::string& controls, const std::string& extra = "")
{
    return Component("WINDOW", "W", "WIDTH 300 HEIGHT 200 DUMMY_STYLE 4 " + extra, controls);
}

// The control named "Label" at any depth below `window`.
const CGUIWnd* FindLabel(const CGUIWnd& window)
{
    for (int i = 0; i < window.GetChildCount(); ++i) {
        const auto* child = dynamic_cast<const CGUIWnd*>(window.GetChild(i));
        if (!child) continue;
        if (std::string(child->GetName().CStr()) == "Label") return child;
        if (const CGUIWnd* below = FindLabel(*child)) return below;
    }
    return nullptr;
}

void PrintTo(const SDefaultColourCase& c, std::ostream* out) { *out << c.what; }

class DefaultTextColour : public testing::TestWithParam<SDefaultColourCase> {
protected:
    guitest::STree tree;
};

TEST_P(DefaultTextColour, ReadsOnTheFaceBehindTheText)
{
    auto window = std::make_unique<CGUIWnd>(&tree.desktop);
    ASSERT_EQ(window->LoadFromString(GetParam().window.c_str()), 0);
    const CGUIWnd* label = FindLabel(*window);
    ASSERT_NE(label, nullptr);
    // A colour chosen for the face holds in every state; a set one is the
    // file's for the states it names.
    const bool chosen = GetParam().expected.g != kSetColour.g;
    // The states' list lives in a named vector: a braced list picked by ?:
    // would end with the statement that names it.
    const std::vector<int> states = chosen ? std::vector<int>{0, 3, 4} : std::vector<int>{0};
    for (int state : states) {
        const CGUIText::SStateColor& colour = label->GetText().GetStateColor(state);
        EXPECT_EQ(colour.r, GetParam().expected.r) << "state " << state;
        EXPECT_EQ(colour.g, GetParam().expected.g) << "state " << state;
        EXPECT_EQ(colour.b, GetParam().expected.b) << "state " << state;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultTextColour,
    testing::Values(
        SDefaultColourCase{"a label on a dark face", Window(Face("12 20 32", kLabel)), kLightTextColour},
        SDefaultColourCase{"a label on a light face", Window(Face("220 220 210", kLabel)), kBlack},
        // A container and a label draw no face: the one below them counts.
        SDefaultColourCase{
            "a label in a container on a dark face",
            Window(Face("48 56 72", Component("CONTROL", "Box", "CONTROL_TYPE CONTAINER WIDTH 100 HEIGHT 50", kLabel))),
            kLightTextColour},
        // A face that only the slot inherited from the parent colours.
        SDefaultColourCase{
            "a face coloured by its parent's slot",
            Window(Component("CONTROL", "Outer", "WIDTH 200 HEIGHT 100 COLOR_BTNFACE 12 20 32",
                             Component("CONTROL", "Inner", "WIDTH 100 HEIGHT 50 DUMMY_STYLE 4", kLabel))),
            kLightTextColour},
        // The window's own fill is its clear colour.
        SDefaultColourCase{"a label on a dark window", Window(kLabel, "CLEAR_COLOR 0.05 0.08 0.12"), kLightTextColour},
        SDefaultColourCase{
            "a colour set for the text",
            Window(Face("12 20 32", Component("CONTROL", "Label",
                                              "CONTROL_TYPE LABEL WIDTH 80 HEIGHT 16 TEXT \"\" TEXT_COLOR "
                                              "TEXT_COLOR_DEFAULT 10 200 30 TEXT_COLOR_DISABLED 10 200 30 "
                                              "END_OF_TEXT_COLOR END_OF_TEXT"))),
            kSetColour},
        SDefaultColourCase{"a colour set for an ancestor's text",
                           Window(Face("12 20 32", kLabel,
                                       "TEXT \"\" TEXT_COLOR TEXT_COLOR_DEFAULT 10 200 30 END_OF_TEXT_COLOR "
                                       "END_OF_TEXT")),
                           kSetColour}),
    [](const testing::TestParamInfo<SDefaultColourCase>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(ReadableTextColour, PicksTheColourWithTheLargerContrast)
{
    const float black[3] = {0, 0, 0}, white[3] = {1, 1, 1}, midGrey[3] = {0.47f, 0.47f, 0.47f};
    const float navy[3] = {12 / 255.0f, 20 / 255.0f, 32 / 255.0f};
    EXPECT_EQ(ReadableTextColourOn(black).r, kLightTextColour.r);
    EXPECT_EQ(ReadableTextColourOn(navy).r, kLightTextColour.r);
    EXPECT_EQ(ReadableTextColourOn(white).r, 0);
    // Half-way grey reads better in black (luminance about 0.19).
    EXPECT_EQ(ReadableTextColourOn(midGrey).r, 0);
}

}  // namespace
