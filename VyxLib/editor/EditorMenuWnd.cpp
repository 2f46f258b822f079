/*
 * Builds the menu window from a file, keeps its items in step with the modes and the options, and
 * edits single options through dialogs. Clicks and activation changes arrive in OnNotify, which
 * passes them to the handler table; Update polls the modes and leaves the visible changes to
 * Refresh. The option values live in two places, the variables behind options and the
 * configuration node optionsNode. StoreOptions carries the variables to the node and EditOption
 * loads the node back after a change, so the store has to come before the edit.
 */
#include "VyxLib/editor/EditorMenuWnd.h"

#include <cstdio>
#include <cstring>

#include "VyxLib/options/GameOptions.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/controls/GUIMenu.h"
#include "jrxkit/gui/controls/GUIMenuItem.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "tvk/strings/MLString.h"

namespace {

// Shared by GetClassName and IsClass, so that the name given out is the one recognised.
constexpr const char* kEditorMenuWndClassName = "CEditorMenuWnd";
// Mouse-activation modes: 2 a click activates the window and brings it to
// the front; 0 the manager skips it when it activates windows under the
// mouse.
constexpr int kActivateOnClick = 2;

// The type of the entry at `path`, trying the types in their code order;
// cftNone when there is none.
EConfigType EntryType(const ConfigFile& node, const char* path)
{
    for (const EConfigType type : {cftString, cftFloat, cftAFloat, cftBool, cftInt, cftAInt, cftStruct})
        if (node.HasEntry(path, type) != cftNone) return type;
    return cftNone;
}

tvk::CMLString ReadyText(const char* text)
{
    tvk::CMLString ready(text);
    ready.WidenPlain();
    return ready;
}

}  // namespace

CEditorMenuWnd::CEditorMenuWnd(const char* fileName, DesktopWnd* desktop) : CGUIWnd(desktop)
{
    // A virtual call in a constructor runs this class's version, so a derived menu has to add its
    // own handlers from its own constructor.
    RegisterHandlers();
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    if (CGUIWndManager* manager = GetManager()) manager->RegisterWindow(this);
    SetMouseOverActivation(kActivateOnClick);
    CGUIWnd* found = nullptr;
    // Looks at direct children only and stops at the first one with the name.
    for (int index = 0; index < GetChildCount() && !found; ++index) {
        CGUIWnd* child = dynamic_cast<CGUIWnd*>(GetChild(index));
        if (child && child->GetName() == "MainMenu") found = child;
    }
    // Stays null when no such child exists or it is not a menu; the code that uses the menu tests
    // for that.
    menu = dynamic_cast<CGUIMenu*>(found);
    SetPos(0, 0);
    if (menu) {
        SetWidth(menu->GetWidth(), false);
        SetHeight(menu->GetHeight(), false);
    }
    // With no game options both pointers are null: the modes still work, but nothing is stored,
    // synchronised or edited.
    options = GetGameOptions();
    optionsNode = options ? options->GetNode() : nullptr;
}

// By now the derived part is gone, so this runs this class's DeleteHandlers and not an override.
CEditorMenuWnd::~CEditorMenuWnd() { DeleteHandlers(); }

void CEditorMenuWnd::GetClassName(tvk::CString& name) const { name = kEditorMenuWndClassName; }

bool CEditorMenuWnd::IsClass(const char* name) const { return name && std::strcmp(name, kEditorMenuWndClassName) == 0; }

bool CEditorMenuWnd::IsKindOf(const char* name) const
{
    // Its own class by name: a derived menu answers IsClass for its own only.
    return CEditorMenuWnd::IsClass(name) || CGUIWnd::IsKindOf(name);
}

void CEditorMenuWnd::RegisterHandlers()
{
    handlers.Add(this, &CEditorMenuWnd::OnMainMenuActivated, gnActivated, "MainMenu");
    handlers.Add(this, &CEditorMenuWnd::OnMainMenuDeactivated, gnDeactivated, "MainMenu");
    handlers.Add(this, &CEditorMenuWnd::OnCloseMenus, gnDeactivated, "EditorMenuWnd");
    handlers.Add(this, &CEditorMenuWnd::OnExit, gnMenuItemClicked, "Exit");
    handlers.Add(this, &CEditorMenuWnd::OnEditorMode, gnMenuItemClicked, "EditorMode");
    handlers.Add(this, &CEditorMenuWnd::OnGameMode, gnMenuItemClicked, "GameMode");
    handlers.Add(this, &CEditorMenuWnd::OnSavePersonalOptions, gnMenuItemClicked, "SavePersonalOptions");
    handlers.Add(this, &CEditorMenuWnd::OnWindowMenu, gnMenuItemClicked, "WindowMenu");
    handlers.Add(this, &CEditorMenuWnd::OnOptionItem, gnMenuItemClicked, "");
}

void CEditorMenuWnd::DeleteHandlers() { handlers.DeleteEventHandlers(); }

bool CEditorMenuWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

void CEditorMenuWnd::Update()
{
    const uint32_t now = GetGuiTime();
    // The unsigned subtraction survives the clock wrapping round: with lastRefresh 4294967200 and
    // now 300 it gives 396, which is not yet due. PollStates comes last so that the modes are read
    // only when due.
    if ((pollNow || now - lastRefresh >= kRefreshMs) && PollStates()) itemsDirty = true;
    // The refresh has to be forced, because PollStates has already kept the new modes and a second
    // poll would report no change.
    if (itemsDirty) Refresh(true);
}

bool CEditorMenuWnd::StoreOptions() { return options && options->SaveToConfig(nullptr, false) > 0; }

void CEditorMenuWnd::Refresh(bool force)
{
    // Comes first, so that SyncCheckMarks below reads values already written to the node.
    const bool optionsChanged = StoreOptions();
    bool itemsChanged = false;
    if (force || PollStates()) {
        itemsChanged = ApplyItemConditions(nullptr);
        itemsDirty = false;
    }
    // SyncCheckMarks stands left of the || so that it runs even when the conditions have already
    // changed an item.
    if (optionsChanged) itemsChanged = SyncCheckMarks(nullptr) || itemsChanged;
    // The layout is redone only after a real change. Hidden or shown items alter the bar's width,
    // which the window then takes over; its height is left alone.
    if (itemsChanged && menu) {
        menu->Relayout(true);
        SetWidth(menu->GetWidth(), false);
    }
    lastRefresh = GetGuiTime();
}

// ---- Option items ----

void CEditorMenuWnd::ShowError(const char* text)
{
    if (CGUIWndManager* manager = GetManager())
        manager->MessageBox(gdConfirm, CGUIWndManager::kMessageDialog, "Error", text, this, nullptr, false);
}

bool CEditorMenuWnd::AskValue(const char* prompt, tvk::CString& value)
{
    CGUIWndManager* manager = GetManager();
    if (!manager) return false;
    const int answer = manager->ShowDialog(gdConfirm | gdCancel, CGUIWndManager::kInputDialog, ReadyText("Input"),
                                           ReadyText(prompt), this, &value);
    // The answer is tested as a bit mask. Empty text counts as a cancel, so a string option cannot
    // be emptied this way.
    return (answer & gdConfirm) != 0 && value.GetLength() != 0;
}

int CEditorMenuWnd::OnOptionItem(CGUICmdTarget* sender)
{
    if (!sender || !sender->IsClass("CGUIMenuItem")) return 0;
    // Writes pending variable changes to the node first. The dialog then starts from the current
    // value, and the load at the end of EditOption does not bring older values back into the
    // variables.
    if (StoreOptions()) pollNow = true;
    EditOption(*static_cast<CGUIMenuItem*>(sender));
    return 0;
}

void CEditorMenuWnd::EditOption(CGUIMenuItem& item)
{
    const char* path = item.GetOption().CStr();
    if (!*path) {
        // An item that opens a submenu needs no option, so only one without a submenu is reported.
        if (!item.GetSubmenu())
            ShowError("Menu item has no set option string,\nor serve function is not implemented.");
        return;
    }
    if (!optionsNode) return;
    // Large enough for any finite float in %f: a sign, 39 digits, the point, 6 decimals and the
    // terminator make 48 characters.
    char text[64];
    tvk::CString value;
    switch (EntryType(*optionsNode, path)) {
    case cftNone: ShowError("Option doesn't exist"); return;
    case cftString:
        value = optionsNode->GetString(path);
        if (!AskValue("Type the new value", value)) return;
        optionsNode->SetString(path, value.CStr());
        break;
    case cftFloat: {
        std::snprintf(text, sizeof text, "%f", double(optionsNode->GetFloat(path)));
        value = text;
        if (!AskValue("Type the new float value", value)) return;
        float number = 0;
        // Only the start has to be a number: "1.5x" is taken as 1.5, while "x" leaves the option
        // unchanged.
        if (std::sscanf(value.CStr(), "%f", &number) != 1) {
            ShowError("Bad float value! Option was not set.");
            return;
        }
        optionsNode->SetFloat(path, number);
        break;
    }
    case cftInt: {
        std::snprintf(text, sizeof text, "%d", optionsNode->GetInt(path));
        value = text;
        if (!AskValue("Type the new integer value", value)) return;
        int number = 0;
        if (std::sscanf(value.CStr(), "%d", &number) != 1) {
            ShowError("Bad integer value! Option was not set.");
            return;
        }
        optionsNode->SetInt(path, number);
        break;
    }
    // Needs no dialog: the option takes the item's check mark as it stands when the click is
    // handled.
    case cftBool: optionsNode->SetBool(path, item.IsChecked()); break;
    // The array and struct types end here and are left unchanged.
    default: ShowError("Unknown option type. Cannot process"); return;
    }
    // Carries the edit from the node into the variables; otherwise the next StoreOptions would
    // write the old value over it. The returns above skip this because they changed nothing.
    if (options) options->LoadFromConfig(nullptr, true);
}
