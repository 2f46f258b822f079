// Named, typed properties of windows and controls.
#include <gtest/gtest.h>

#include <array>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/properties/GUIPropertyDesc.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

struct SCountingWnd : CGUIWnd {
    explicit SCountingWnd(DesktopWnd* desktop) : CGUIWnd(desktop) {}
    void Hide() override
    {
        ++hides;
        CGUIWnd::Hide();
    }
    int hides = 0;
};

struct SDesk {
    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
};

}  // namespace

TEST(Properties, EnumerationTexts)
{
    const auto items = CGUIPropertyDesc::ParseEnumText("A B=5 C");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_STREQ(items[0].name.CStr(), "A");
    EXPECT_EQ(items[0].value, 0);
    EXPECT_STREQ(items[1].name.CStr(), "B");
    EXPECT_EQ(items[1].value, 5);
    EXPECT_EQ(items[2].value, 6);
    EXPECT_TRUE(CGUIPropertyDesc::ParseEnumText("").empty());
    EXPECT_TRUE(CGUIPropertyDesc::ParseEnumText(nullptr).empty());
}

TEST(Properties, AControlListsItsOwnEntriesThenTheWindowTable)
{
    SDesk desk;
    CGUIWnd parent(&desk.desktop);
    CGUIControl control(&parent);
    GUIPropertyList list;
    control.ListProperties(list);
    ASSERT_EQ(list.size(), 2u + 61u);
    EXPECT_STREQ(list[0].name.CStr(), "Control Type");
    EXPECT_EQ(list[0].type, ptEnum);
    EXPECT_EQ(list[0].items.size(), 6u);
    EXPECT_STREQ(list[1].name.CStr(), "Custom type");
    const char* const windowOrder[] = {"Name", "Component", "DummyStyle", "PosX", "PosY", "Layer", "Width", "Height"};
    for (int i = 0; i < 8; ++i) EXPECT_STREQ(list[2 + i].name.CStr(), windowOrder[i]);
    const char* const fontOrder[] = {"Text Alignment", "Font", "Font changed", "Hypertext"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(list[2 + 20 + i].name.CStr(), fontOrder[i]);
    EXPECT_EQ(list[2 + 21].type, ptInteger);
    EXPECT_EQ(list[2 + 22].type, ptBool);
    EXPECT_STREQ(list[2 + 25].name.CStr(), "TC Default");
    EXPECT_EQ(list[2 + 25].type, ptColour);
    EXPECT_STREQ(list[2 + 37].name.CStr(), "ClippingAreaPosX");
    EXPECT_STREQ(list[2 + 47].name.CStr(), "Model0");
    EXPECT_STREQ(list[62].name.CStr(), "SoundDrop");

    GUIPropertyList windowOnly;
    parent.ListProperties(windowOnly);
    EXPECT_EQ(windowOnly.size(), 61u);

    tvk::CString type;
    control.SetEnumProperty("Control Type", "CustomLabel");
    EXPECT_EQ(control.GetControlType(), CGUIControl::ctCustomLabel);
    EXPECT_STREQ(control.GetEnumProperty("Control Type", type).CStr(), "CustomLabel");
    control.SetIntProperty("PosX", 17);
    EXPECT_EQ(control.GetPosX(), 17) << "the window table behind the control's";
}

TEST(Properties, SettersReachTheirMembers)
{
    SDesk desk;
    CGUIWnd window(&desk.desktop);
    tvk::CString text;
    window.SetEnumProperty("DummyStyle", "NoDummy");
    EXPECT_EQ(window.GetDummyStyle(), 8);
    window.SetEnumProperty("DummyStyle", "NoSuchStyle");
    EXPECT_EQ(window.GetDummyStyle(), 0) << "an unknown item sets 0";
    window.SetResizeTypeX(4);
    EXPECT_STREQ(window.GetEnumProperty("Resize type X", text).CStr(), "RelMove");

    window.SetIntProperty("Width", 120);
    window.SetFloatProperty("ModelScaleX", 2.5f);
    window.SetStringProperty("Name", "Panel");
    window.SetColourProperty("TC Pressed", 10, 20, 30, 40);
    window.SetIntProperty("ClippingAreaHeight", 33);
    window.SetIntProperty("SelectionAreaWidth", 44);
    window.SetBoolProperty("Localize", false);
    int32_t value = 0;
    float scale = 0;
    int r = 0, g = 0, b = 0, a = 0;
    bool flag = true;
    EXPECT_EQ(window.GetIntProperty("Width", &value), 120);
    EXPECT_EQ(window.GetFloatProperty("ModelScaleX", &scale), 2.5f);
    EXPECT_STREQ(window.GetStringProperty("Name", text).CStr(), "Panel");
    window.GetColourProperty("TC Pressed", &r, &g, &b, &a);
    EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{10, 20, 30, 255}));
    EXPECT_EQ(window.GetIntProperty("ClippingAreaHeight", &value), 33);
    EXPECT_EQ(window.GetIntProperty("SelectionAreaWidth", &value), 44);
    EXPECT_FALSE(window.GetBoolProperty("ModelSelectionArea", &flag)) << "a selection side clears the model area";
    EXPECT_EQ(window.GetNoLocalize(), 1);
    window.SetStringProperty("TooltipText", "Hint");
    EXPECT_STREQ(window.GetStringProperty("TooltipText", text).CStr(), "Hint");
    EXPECT_FALSE(window.GetBoolProperty("Localize", &flag));
}

TEST(Properties, LayerAndHiddenGoThroughTheirOperations)
{
    SDesk desk;
    auto* window = new SCountingWnd(&desk.desktop);
    window->SetRect(0, 0, 100, 100);
    CGUIWndManager& gui = *desk.desktop.GetGUI();
    gui.RegisterWindow(window);
    gui.UpdateDepths();
    EXPECT_FALSE(gui.IsDepthOrderDirty());
    window->SetIntProperty("Layer", 3);
    int32_t layer = 0;
    EXPECT_EQ(window->GetIntProperty("Layer", &layer), 3);
    EXPECT_TRUE(gui.IsDepthOrderDirty());
    window->SetBoolProperty("Hidden", true);
    EXPECT_EQ(window->hides, 1);
    EXPECT_TRUE(window->IsHidden());
    window->SetBoolProperty("Hidden", false);
    EXPECT_FALSE(window->IsHidden());
    gui.UnregisterWindow(window);
    delete window;
}

TEST(Properties, FontIsSetExplicitlyAndFontChangedFalseInheritsItAgain)
{
    SDesk desk;
    CGUIWnd parent(&desk.desktop);
    auto* control = new CGUIControl(&parent);
    parent.AddChild(control, false);
    parent.SetIntProperty("Font", 3);
    control->SetIntProperty("Font", 5);
    int32_t font = 0;
    bool changed = false;
    EXPECT_EQ(control->GetIntProperty("Font", &font), 5);
    EXPECT_TRUE(control->GetBoolProperty("Font changed", &changed));
    EXPECT_EQ(control->GetText().GetFontState(), CGUIText::fsExplicit);

    control->SetBoolProperty("Font changed", false);
    EXPECT_EQ(control->GetIntProperty("Font", &font), 3) << "the parent's font comes back";
    EXPECT_FALSE(control->GetBoolProperty("Font changed", &changed));
    EXPECT_EQ(control->GetText().GetFontState(), CGUIText::fsInherited);

    control->SetBoolProperty("Font changed", true);
    parent.SetIntProperty("Font", 4);
    control->ApplyTextLayout();
    EXPECT_EQ(control->GetIntProperty("Font", &font), 3) << "marked explicit, the font no longer follows the parent";
}

TEST(Properties, TablesAreBuiltOnFirstUseAndStayGoneOnceDeleted)
{
    SDesk desk;
    CGUIWnd parent(&desk.desktop);
    CGUIControl original(&parent);
    original.SetControlType(CGUIControl::ctContainer);
    CGUIControl copy(original);
    tvk::CString type;
    EXPECT_STREQ(copy.GetEnumProperty("Control Type", type).CStr(), "Container")
        << "a copy's descriptors call the copy";
    copy.SetIntProperty("PosX", 9);
    EXPECT_EQ(copy.GetPosX(), 9);
    EXPECT_EQ(original.GetPosX(), 0);

    CGUIControl unused(&parent);
    unused.DeletePropertyDescs();
    unused.CGUIWnd::DeletePropertyDescs();
    GUIPropertyList list;
    EXPECT_TRUE(unused.ListProperties(list).empty()) << "tables deleted before any use are not built later";
    unused.RegisterProperties();
    EXPECT_EQ(unused.ListProperties(list).size(), 2u) << "registering builds the control table again";
}

TEST(Properties, UnknownNamesAndOtherTypesChangeNothing)
{
    SDesk desk;
    CGUIWnd window(&desk.desktop);
    window.SetRect(5, 6, 70, 80);
    window.SetIntProperty("Hidden", 1);
    window.SetBoolProperty("PosX", true);
    window.SetStringProperty("Width", "1");
    window.SetFloatProperty("PosY", 9.0f);
    window.SetEnumProperty("PosX", "Left");
    window.SetIntProperty("posx", 1);  // names are case-sensitive
    window.SetIntProperty("NoSuchProperty", 1);
    EXPECT_FALSE(window.IsHidden());
    EXPECT_EQ(window.GetPosX(), 5);
    EXPECT_EQ(window.GetPosY(), 6);
    EXPECT_EQ(window.GetWidth(), 70);
    int32_t out = -7;
    bool flag = true;
    tvk::CString text("kept");
    EXPECT_EQ(window.GetIntProperty("NoSuchProperty", &out), -7);
    EXPECT_EQ(window.GetIntProperty("Hidden", &out), -7);
    EXPECT_TRUE(window.GetBoolProperty("PosX", &flag));
    EXPECT_STREQ(window.GetStringProperty("PosX", text).CStr(), "kept");
    window.DeletePropertyDescs();
    window.SetIntProperty("PosX", 50);
    EXPECT_EQ(window.GetPosX(), 5) << "deleted descriptors are gone";
}
