// Template panels: the children a panel is loaded with become templates
// that later changes to the children do not reach.
#include <gtest/gtest.h>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIControlPanel.h"
#include "jrxkit/gui/tests/controls/ControlFileFixture.h"

namespace {

// Loads `children` into a panel attached to a loaded window.
CGUIControlPanel* LoadPanel(guitest::SLoaded& loaded, const std::string& children)
{
    auto* panel = new CGUIControlPanel(loaded.window.get());
    const std::string text = "\"Panel\" PROPERTIES WIDTH 100 HEIGHT 80 END_OF_PROPERTIES " +
                             (children.empty() ? "" : "CONTROLS " + children + " END_OF_CONTROLS ") +
                             "END_OF_GUI_COMPONENT \"Panel\"";
    EXPECT_EQ(panel->LoadFromString(text.c_str()), 0);
    loaded.window->AddChild(panel, true);
    return panel;
}

TEST(ControlPanel, TemplatesAreCopiesOfTheChildrenAsLoaded)
{
    guitest::SLoaded loaded("");
    CGUIControlPanel* panel = LoadPanel(loaded, R"(
        CONTROL "A" PROPERTIES WIDTH 10 END_OF_PROPERTIES END_OF_GUI_COMPONENT "A"
        BUTTON "B" PROPERTIES WIDTH 30 HEIGHT 12 TEXT "Go" FLAT TRUE END_OF_PROPERTIES END_OF_GUI_COMPONENT "B"
        LABEL "C" PROPERTIES END_OF_PROPERTIES END_OF_GUI_COMPONENT "C")");
    ASSERT_EQ(panel->GetTemplateCount(), 3);
    auto* child = static_cast<CGUIControl*>(panel->GetChild(1));
    const tvk::CString asLoaded = child->WriteToString();
    child->SetWidth(99, true);
    child->SetName("Renamed");

    std::unique_ptr<CGUIControl> clone(panel->CreateFromTemplate(1));
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(dynamic_cast<CGUIButton*>(clone.get()), nullptr);
    EXPECT_STREQ(clone->WriteToString().CStr(), asLoaded.CStr());
    EXPECT_EQ(clone->GetParent(), loaded.window.get()) << "clones have the panel's context";
    EXPECT_EQ(panel->GetChildCount(), 3) << "the caller attaches the clone";

    EXPECT_EQ(panel->FindTemplate("B"), panel->GetTemplate(1));
    EXPECT_EQ(panel->FindTemplate("Renamed"), nullptr);
    EXPECT_EQ(panel->FindTemplate("b"), nullptr) << "names compare exactly";
    EXPECT_EQ(panel->CreateFromTemplate(3), nullptr);
    EXPECT_EQ(panel->CreateFromTemplate(-1), nullptr);

    std::unique_ptr<CGUIControl> copy(panel->Clone());
    auto* copiedPanel = static_cast<CGUIControlPanel*>(copy.get());
    ASSERT_EQ(copiedPanel->GetTemplateCount(), 3);
    EXPECT_NE(copiedPanel->GetTemplate(0), panel->GetTemplate(0));
    EXPECT_STREQ(copiedPanel->GetTemplate(1)->GetName().CStr(), "B");
}

TEST(ControlPanel, EmptyPanelHasNoTemplatesAndOnlyItsOwnMemoryRow)
{
    guitest::SLoaded loaded("");
    CGUIControlPanel* panel = LoadPanel(loaded, "");
    EXPECT_EQ(panel->GetTemplateCount(), 0);
    EXPECT_EQ(panel->FindTemplate(""), nullptr);
    CMemoryStats stats;
    panel->ReportMemory(stats);
    const CMemoryStats::SEntry* row = stats.Find("GUIControlPanel");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->bytes, int32_t(sizeof(CGUIControlPanel) - sizeof(CGUIControl)));
}

}  // namespace
