#pragma once
// The front-end windows over the window harness with the game's own window
// manager, its real profile manager and the real save manager, in a
// temporary working folder (the writable root): a "Profiles" folder with
// two profiles, each made by the profile manager and stamped kProfileTime,
// whose save lists the test writes ("savenfo.txt" and one empty archive
// per save: listing, sorting, selecting and deleting never open them).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "app/flow/GameContext.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/save/SaveListFixture.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "tvk/tests/vfs/VfsTestSupport.h"

namespace frontendtest {

// The profiles' LAST_MODIFIED: a save of this real time is resumable.
inline constexpr int kProfileTime = 1000;

struct SSave {
    std::u16string name;
    int realTime = 0;
    int gameTime = 0;
    std::string file;
    int type = 0;
};

class CFrontEndTest : public vfstest::TempDirTest {
protected:
    void SetUp() override
    {
        vfstest::TempDirTest::SetUp();
        manager = new CGameWndManager(CGameWndManager::kSoundConfig, CGameWndManager::kMusicConfig, nullptr,
                                      [] { return kProfileTime; });
        harness = std::make_unique<wndtest::CWindowHarness>(manager);
        // The start shows the first cinematic; the test begins in the menus.
        manager->GetCinematicsWindow()->Hide();
        // The program's first frame makes the windows the manager keeps
        // from its first frame on (the tutorial window); made later, the
        // first of them would take the activation, and so the typing, from
        // the window under test.
        harness->StepFrames();
        harness->TakeCommands();
        Profiles().Init();
    }
    void TearDown() override
    {
        harness.reset();
        vfstest::TempDirTest::TearDown();
    }

    CProfileManager& Profiles() { return manager->GetProfileManager(); }
    CVyxLoadSave& Saves() { return Profiles().GetLoadSave(); }

    // "Ann" and "Bob"; Ann stays current.
    void MakeTwoProfiles()
    {
        ASSERT_TRUE(Profiles().CreateProfile(savetest::Name(u"Bob"), 1, 1, false));
        ASSERT_TRUE(Profiles().CreateProfile(savetest::Name(u"Ann"), 1, 1, false));
    }
    // The save list of the profile folder `profile`, with an archive each.
    void WriteSaves(const std::string& profile, const std::vector<SSave>& saves)
    {
        const int index = Profiles().FindProfileByName(savetest::Name(std::u16string(profile.begin(), profile.end()).c_str()));
        ASSERT_GE(index, 0) << profile;
        const std::string folder = std::string(Profiles().GetProfile(index).GetDir().CStr()) + "Saves/";
        std::string list = "SAVE_INFOS " + std::to_string(saves.size()) + "\r\n";
        for (const SSave& save : saves) {
            list += savetest::Block(save.name.c_str(), save.realTime, save.gameTime, save.file, 0, save.type);
            vfstest::WritePlain(folder + save.file + ".vfs", "");
        }
        vfstest::WritePlain(folder + "savenfo.txt", list + "END_OF_SAVE_INFOS\r\n");
    }
    // A running game over an empty database, so the save window can save.
    void MakeGame()
    {
        if (HasGameContext()) return;
        CreateSharedData(manager);
        CreateGameContext();
    }
    // The commands posted since the last call.
    std::vector<int> Commands()
    {
        std::vector<int> numbers;
        for (const SGUICommand& command : harness->TakeCommands()) numbers.push_back(command.command);
        return numbers;
    }
    // The names of a list's rows, as their "LabelName" shows them, or the
    // rows' own texts.
    static std::vector<std::string> RowNames(CGUIListBox* list)
    {
        std::vector<std::string> names;
        for (int row = 0; list && row < list->GetItemCount(); ++row) {
            const CGUIWnd* label = FindControl(list->GetItem(row), "LabelName");
            names.push_back(wndtest::ShownText(label ? label : list->GetItem(row)));
        }
        return names;
    }
    // The save manager's questions and messages are answered with `answer`
    // (4 OK, 2 Cancel) without a modal run; each one's caption and text are
    // kept in `shown`.
    void AnswerSaveDialogs(int answer)
    {
        Saves().SetDialog([this, answer](int, const tvk::CMLString& caption, const tvk::CMLString& text, CGUIWnd*) {
            shown.push_back(wndtest::ShownText(caption) + "|" + wndtest::ShownText(text));
            return answer;
        });
    }
    std::vector<std::string> shown;

    // The next message dialog is answered by a click on `button`; `asked`
    // (when given) receives the text its body draws.
    void AnswerDialog(const char* button, std::string* asked = nullptr)
    {
        harness->AnswerWith([this, button, asked] {
            if (asked) {
                auto* dialog = dynamic_cast<CVYXDialogWnd*>(manager->GetDialog(3));
                *asked = dialog ? wndtest::ShownText(dialog->GetBodyLabel()->GetCaption()) : "";
            }
            harness->Click(button);
        });
    }
    // What the message dialog draws for the text `key`.
    std::string DialogText(const char* key) const { return harness->LocalisedText("VYXDialogWnd", key); }
    static bool IsEnabled(CGUIWnd* window, const char* name)
    {
        const CGUIWnd* control = FindControl(window, name);
        return control && !control->IsDisabled();
    }

    CGameWndManager* manager = nullptr;  // the desktop's
    std::unique_ptr<wndtest::CWindowHarness> harness;
};

}  // namespace frontendtest
