// Buttons, check boxes, radio groups and tab sheets in window files: what
// they read, and that what they write reads back the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/tests/controls/ControlFixture.h"

namespace {

// Loads window text into a plain window on the fixture's desktop and looks at the controls it
// produced. Nothing is drawn or clicked.
class ControlFileTest : public guitest::ControlFixture {
protected:
    // A function that returns a value cannot use the ASSERT macros, so a failed read is reported
    // and the window is returned all the same. Lookups in it may then give null.
    std::unique_ptr<CGUIWnd> Load(const std::string& text)
    {
        auto loaded = std::make_unique<CGUIWnd>(&desktop);
        EXPECT_EQ(loaded->LoadFromString(text.c_str()), 0) << text;
        return loaded;
    }
    // The cast keeps null as null but does not check the type, so `T` must match the keyword that
    // the text gives for that name. Tests can confirm it with IsClass().
    template <class T>
    static T* Find(const CGUIWnd& w, const char* name)
    {
        return static_cast<T*>(w.FindChildRecursive(name));
    }
};

// Both the radio group and the tab row check their second box, so the index expected for each is 1
// and a reader that ignored CHECKED and took the first would be noticed.
const char kEveryKind[] = R"(WINDOW "W" PROPERTIES WIDTH 400 HEIGHT 300 END_OF_PROPERTIES CONTROLS
BUTTON "Repeat" PROPERTIES WIDTH 80 HEIGHT 20 FLAT TRUE AUTO_REPEAT SOUND_CLICK "click.wav" SOUND_PRESS "press.wav"
  END_OF_PROPERTIES END_OF_GUI_COMPONENT "Repeat"
CHECKBOX "Flat box" PROPERTIES CHECKED FLAT TRUE AUTO_REPEAT WIDTH 80 HEIGHT 20 END_OF_PROPERTIES
  END_OF_GUI_COMPONENT "Flat box"
RADIOBUTTON "Group" PROPERTIES WIDTH 80 HEIGHT 40 END_OF_PROPERTIES CONTROLS
  CHECKBOX "A" PROPERTIES WIDTH 80 HEIGHT 20 END_OF_PROPERTIES END_OF_GUI_COMPONENT "A"
  CHECKBOX "B" PROPERTIES CHECKED POSY 20 WIDTH 80 HEIGHT 20 END_OF_PROPERTIES END_OF_GUI_COMPONENT "B"
  END_OF_CONTROLS END_OF_GUI_COMPONENT "Group"
TABSHEET "Tabs" PROPERTIES WIDTH 200 HEIGHT 100 END_OF_PROPERTIES CONTROLS
  RADIOBUTTON "r" PROPERTIES WIDTH 200 HEIGHT 20 END_OF_PROPERTIES CONTROLS
    CHECKBOX "T0" PROPERTIES WIDTH 40 HEIGHT 20 END_OF_PROPERTIES END_OF_GUI_COMPONENT "T0"
    CHECKBOX "T1" PROPERTIES CHECKED POSX 40 WIDTH 40 HEIGHT 20 END_OF_PROPERTIES END_OF_GUI_COMPONENT "T1"
    END_OF_CONTROLS END_OF_GUI_COMPONENT "r"
  CONTROL "s" PROPERTIES WIDTH 200 HEIGHT 100 END_OF_PROPERTIES CONTROLS
    CONTAINER "P0" PROPERTIES WIDTH 200 HEIGHT 80 END_OF_PROPERTIES END_OF_GUI_COMPONENT "P0"
    CONTAINER "P1" PROPERTIES WIDTH 200 HEIGHT 80 END_OF_PROPERTIES END_OF_GUI_COMPONENT "P1"
    END_OF_CONTROLS END_OF_GUI_COMPONENT "s"
  END_OF_CONTROLS END_OF_GUI_COMPONENT "Tabs"
END_OF_CONTROLS END_OF_GUI_COMPONENT "W")";

TEST_F(ControlFileTest, EveryKindReadsAndWritesBackTheSame)
{
    const std::unique_ptr<CGUIWnd> w = Load(kEveryKind);
    const auto* button = Find<CGUIButton>(*w, "Repeat");
    ASSERT_TRUE(button && button->IsClass("CGUIButton"));
    EXPECT_TRUE(button->IsFlat());
    // AUTO_REPEAT carries no numbers in the text; reading the bare word sets 500 and 200.
    EXPECT_EQ(button->GetFirstDelay(), 500);
    EXPECT_EQ(button->GetRepeatPeriod(), 200);
    EXPECT_STREQ(button->GetClickSound().fileName.CStr(), "click.wav");
    EXPECT_EQ(button->GetClickSound().soundId, 0) << "no sound engine: no sound loaded";
    const auto* box = Find<CGUICheckBox>(*w, "Flat box");
    ASSERT_TRUE(box && box->IsClass("CGUICheckBox"));
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(box->IsFlat()) << "the check box reads what it writes";
    EXPECT_EQ(Find<CGUIRadioButton>(*w, "Group")->GetCheckedIndex(), 1);
    EXPECT_EQ(Find<CGUITabSheet>(*w, "Tabs")->GetActiveTab(), 1);

    const std::string written = w->WriteToString().CStr();
    EXPECT_NE(written.find("CHECKBOX \"Flat box\""), std::string::npos) << written;
    // The text calls the tab row "r" and the page holder "s", yet they are written under fixed
    // names. The round trip is therefore compared with the first written text and not with
    // `kEveryKind`.
    EXPECT_NE(written.find("RADIOBUTTON \"_TabList\""), std::string::npos) << written;
    EXPECT_NE(written.find("CONTROL \"_SheetList\""), std::string::npos) << written;
    const std::unique_ptr<CGUIWnd> again = Load(written);
    EXPECT_EQ(again->WriteToString().CStr(), written);
}

// The keyword has no room for values, so writing it for any pair but 500 and 200 would read back
// as different delays. {500, 0} shows that a matching first delay is not enough.
TEST_F(ControlFileTest, OnlyTheFileDelaysAreWritten)
{
    struct SCase {
        int first, period;
        bool written;
    };
    for (const SCase& c : {SCase{500, 200, true}, SCase{300, 100, false}, SCase{500, 0, false}, SCase{0, 0, false}}) {
        // A button needs no parent window or desktop to be written, so each case gets a fresh one.
        CGUIButton button(nullptr);
        button.SetName("b");
        button.SetAutoRepeat(c.first, c.period);
        const std::string written = button.WriteToString().CStr();
        EXPECT_EQ(written.find("AUTO_REPEAT") != std::string::npos, c.written) << c.first << " " << c.period;
    }
}

TEST_F(ControlFileTest, UnknownButtonPropertiesFailTheRead)
{
    // Three ways to fail: CHECKED belongs to the check box and not to its base, the button;
    // SOUND_CLICK ends the text without its file name; and a radio group does not know FLAT,
    // because it is not a button.
    const char* cases[] = {
        R"(WINDOW "W" PROPERTIES END_OF_PROPERTIES CONTROLS BUTTON "b" PROPERTIES CHECKED END_OF_PROPERTIES
           END_OF_GUI_COMPONENT "b" END_OF_CONTROLS END_OF_GUI_COMPONENT "W")",
        R"(WINDOW "W" PROPERTIES END_OF_PROPERTIES CONTROLS BUTTON "b" PROPERTIES SOUND_CLICK)",
        R"(WINDOW "W" PROPERTIES END_OF_PROPERTIES CONTROLS RADIOBUTTON "r" PROPERTIES FLAT TRUE END_OF_PROPERTIES
           END_OF_GUI_COMPONENT "r" END_OF_CONTROLS END_OF_GUI_COMPONENT "W")",
    };
    for (const char* text : cases) {
        // A new target for each text, so that nothing left by a failed read reaches the next case.
        CGUIWnd target(&desktop);
        EXPECT_EQ(target.LoadFromString(text), -1) << text;
    }
}

TEST_F(ControlFileTest, ClassNamesAndKinds)
{
    const std::unique_ptr<CGUIWnd> w = Load(kEveryKind);
    const auto* box = Find<CGUICheckBox>(*w, "Flat box");
    // IsKindOf() accepts the class itself and its bases, while IsClass() accepts only the object's
    // own class: a check box is a kind of CGUIButton but not of class CGUIButton.
    EXPECT_TRUE(box->IsKindOf("CGUIButton"));
    EXPECT_TRUE(box->IsKindOf("CGUIWnd"));
    EXPECT_FALSE(box->IsClass("CGUIButton"));
    EXPECT_FALSE(Find<CGUIRadioButton>(*w, "Group")->IsKindOf("CGUIButton"));
}

}  // namespace
