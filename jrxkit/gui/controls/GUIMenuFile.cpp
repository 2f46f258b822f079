// Menus and menu items in window files, and their memory rows.
#include <memory>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/controls/GUIMenu.h"
#include "jrxkit/gui/controls/GUIMenuItem.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "tvk/report/LogFacility.h"

namespace {

// Menus and items nest by recursion: a file nesting deeper than any menu
// needs fails instead of exhausting the stack.
constexpr int kMaxMenuNesting = 64;
// Counts the menus and items being read right now. Both ReadControl methods raise it, so each
// level of submenu costs two: one for the item and one for the menu inside it. Siblings don't add
// up, because the count falls again when each of them is finished.
int menuNesting = 0;

// The destructor lowers the count on every way out of a ReadControl, the early -1 returns
// included. Copying is deleted because a copy would lower the count a second time for a single
// raise.
struct SMenuNestingGuard {
    SMenuNestingGuard() { ++menuNesting; }
    ~SMenuNestingGuard() { --menuNesting; }
    SMenuNestingGuard(const SMenuNestingGuard&) = delete;
    SMenuNestingGuard& operator=(const SMenuNestingGuard&) = delete;
};

// The looks by keyword; RAISE only for the over state. 0 for any other word.
int ReadLook(jrx::CLoadStream& stream, bool over)
{
    switch (stream.ReadKeyword()) {
    case gkNONE: return ilNone;
    case gkSELECT: return ilSelect;
    case gkPRESS: return ilPress;
    // RAISE as a press look gives 0, which makes CGUIMenu::ReadProperty refuse the property.
    case gkRAISE: return over ? ilRaise : 0;
    default: return 0;
    }
}

// The reverse of ReadLook. ilSelect has no case of its own: it shares the default with values that
// are no look at all.
int LookKeyword(int look)
{
    switch (look) {
    case ilNone: return gkNONE;
    case ilPress: return gkPRESS;
    case ilRaise: return gkRAISE;
    default: return gkSELECT;
    }
}

// A quoted string property; false at the end of the input.
bool ReadText(jrx::CLoadStream& stream, tvk::CString& target)
{
    // The null test comes before the assignment, so a failed read leaves the target's old text in
    // place.
    const char* text = stream.ReadString();
    if (!text) return false;
    target = text;
    return true;
}

}  // namespace

// Menu -----------------------------------------------------------------------------

int CGUIMenu::ReadControl(jrx::CLoadStream& stream)
{
    if (stream.ReadKeyword() != gkMENUITEM) return 0;
    // Raised before the test, so the count includes this item: with 64 levels already open it
    // becomes 65 and the read fails.
    const SMenuNestingGuard guard;
    if (menuNesting > kMaxMenuNesting) return -1;
    // The pointer owns the item until AddChild takes it over; a failed Read destroys the half-read
    // item on return.
    auto item = std::make_unique<CGUIMenuItem>(this);
    // Must come before Read, so that properties written in the item itself override the menu's
    // defaults.
    item->TakeDefaults(*this);
    if (item->Read(stream) == -1) return -1;
    AddChild(item.release(), true);
    return 1;
}

// The switch only picks the flag a keyword stands for, and one ReadBool at the end fills it. The
// two look properties are followed by a word instead, so they return from inside the switch.
int CGUIMenu::ReadProperty(jrx::CLoadStream& stream)
{
    const int keyword = stream.ReadKeyword();
    bool* flag = nullptr;
    switch (keyword) {
    case gkVERTICAL: flag = &layout.vertical; break;
    case gkAUTO_BUTTON_POSITION: flag = &layout.autoButtonPosition; break;
    case gkAUTO_BUTTON_WIDTH: flag = &layout.autoButtonWidth; break;
    case gkAUTO_BUTTON_HEIGHT: flag = &layout.autoButtonHeight; break;
    case gkAUTO_TEXT_POSITION: flag = &layout.autoTextPosition; break;
    case gkAUTO_MENU_WIDTH: flag = &layout.autoMenuWidth; break;
    case gkAUTO_MENU_HEIGHT: flag = &layout.autoMenuHeight; break;
    case gkAUTO_MENU_POSITION: flag = &layout.autoMenuPosition; break;
    // Items copy these defaults when their MENUITEM is reached, so a value that follows an item in
    // the file doesn't change that item.
    case gkSHOW_SHORTCUT: flag = &itemDefaults.showShortcut; break;
    case gkFLAT_BUTTONS: flag = &itemDefaults.flat; break;
    case gkBUTTONS_OVER_STATE:
    case gkBUTTONS_PRESS_STATE: {
        const bool over = keyword == gkBUTTONS_OVER_STATE;
        const int look = ReadLook(stream, over);
        // The old look stays when the word is refused. The test relies on no look constant having
        // the value 0.
        if (look == 0) return 0;
        (over ? itemDefaults.overState : itemDefaults.pressState) = look;
        return 1;
    }
    // The keyword goes back to the stream because the base method reads it again for itself.
    default: stream.UnreadToken(); return CGUIControl::ReadProperty(stream);
    }
    *flag = stream.ReadBool();
    return 1;
}

void CGUIMenu::WriteTypeKeyword(jrx::CSaveStream& stream)
{
    // Indexed by the menu type itself, so the order must follow the values of mtMain to mtSub,
    // counted from 0. A type outside that range is written as a popup.
    static constexpr int kKeywords[] = {gkMAINMENU, gkPOPUPMENU, gkSUBMENU};
    stream.WriteKeyword(menuType >= mtMain && menuType <= mtSub ? kKeywords[menuType] : gkPOPUPMENU);
}

int CGUIMenu::WriteProperties(jrx::CSaveStream& stream)
{
    // The same keywords ReadProperty accepts. A new flag has to be added in both places to survive
    // saving and loading.
    const std::pair<int, bool> flags[] = {
        {gkVERTICAL, layout.vertical},
        {gkAUTO_BUTTON_POSITION, layout.autoButtonPosition},
        {gkAUTO_BUTTON_WIDTH, layout.autoButtonWidth},
        {gkAUTO_BUTTON_HEIGHT, layout.autoButtonHeight},
        {gkAUTO_TEXT_POSITION, layout.autoTextPosition},
        {gkAUTO_MENU_WIDTH, layout.autoMenuWidth},
        {gkAUTO_MENU_HEIGHT, layout.autoMenuHeight},
        {gkAUTO_MENU_POSITION, layout.autoMenuPosition},
        {gkSHOW_SHORTCUT, itemDefaults.showShortcut},
        {gkFLAT_BUTTONS, itemDefaults.flat},
    };
    for (const auto& [keyword, on] : flags) stream.WriteKeywordBoolLine(keyword, on);
    stream.WriteKeyword(gkBUTTONS_OVER_STATE);
    stream.WriteKeywordLine(LookKeyword(itemDefaults.overState));
    stream.WriteKeyword(gkBUTTONS_PRESS_STATE);
    stream.WriteKeywordLine(LookKeyword(itemDefaults.pressState));
    return CGUIControl::WriteProperties(stream);
}

// Item -------------------------------------------------------------------------------

int CGUIMenuItem::ReadControl(jrx::CLoadStream& stream)
{
    if (stream.ReadKeyword() != gkSUBMENU) {
        // Put back so that the button's reader meets the same word and can make an ordinary child
        // of it.
        stream.UnreadToken();
        return CGUIButton::ReadControl(stream);
    }
    // Any child read earlier triggers this, so a second SUBMENU in the same item fails as well.
    if (GetChildCount() > 0) return TVK_REPORT("SUBMENU must be first control in MENUITEM\n");
    const SMenuNestingGuard guard;
    if (menuNesting > kMaxMenuNesting) return -1;
    auto submenu = std::make_unique<CGUIMenu>(this);
    // Inherited before Read, so the submenu's own properties win over those of the menu around it.
    if (const CGUIMenu* menu = GetMenu()) submenu->TakeSettingsFrom(*menu);
    if (submenu->Read(stream) == -1) return -1;
    // Set after Read, so the type doesn't depend on what the file says.
    submenu->SetMenuType(mtSub);
    AddChild(submenu.release(), true);
    return 1;
}

int CGUIMenuItem::ReadProperty(jrx::CLoadStream& stream)
{
    bool* flag = nullptr;
    tvk::CString* text = nullptr;
    switch (stream.ReadKeyword()) {
    case gkCHECKED: flag = &checked; break;
    case gkCANCHECK: flag = &canCheck; break;
    case gkCANPRESS: flag = &canPress; break;
    case gkSEPARATOR: flag = &separator; break;
    case gkSHOWSHORTCUT: flag = &showShortcut; break;
    case gkOPTION: text = &option; break;
    case gkATTRIBS: text = &attributes; break;
    case gkSHORTCUT: text = &shortcut; break;
    case gkGROUP: {
        bool failed = false;
        // Read into a local first: a malformed number leaves the group unchanged.
        const int value = stream.ReadInt(&failed);
        if (failed) return 0;
        group = value;
        return 1;
    }
    default: stream.UnreadToken(); return CGUIButton::ReadProperty(stream);
    }
    // At this point exactly one of the two pointers is set, so a property that isn't text must be
    // a flag.
    if (text) return ReadText(stream, *text) ? 1 : 0;
    *flag = stream.ReadBool();
    return 1;
}

void CGUIMenuItem::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkMENUITEM); }

int CGUIMenuItem::WriteProperties(jrx::CSaveStream& stream)
{
    // FLAT has no case in ReadProperty above; on loading it is passed on to
    // CGUIButton::ReadProperty.
    const std::pair<int, bool> flags[] = {
        {gkCHECKED, checked}, {gkCANCHECK, canCheck},   {gkCANPRESS, canPress},
        {gkFLAT, IsFlat()},   {gkSEPARATOR, separator}, {gkSHOWSHORTCUT, showShortcut},
    };
    for (const auto& [keyword, on] : flags) stream.WriteKeywordBoolLine(keyword, on);
    // A negative group means none and is left out; the reloaded item then keeps its initial -1.
    if (group >= 0) stream.WriteKeywordIntLine(gkGROUP, group);
    if (option.GetLength() > 0) stream.WriteKeywordQuotedLine(gkOPTION, option.CStr());
    if (attributes.GetLength() > 0) stream.WriteKeywordQuotedLine(gkATTRIBS, attributes.CStr());
    stream.WriteKeywordQuotedLine(gkSHORTCUT, shortcut.CStr());
    return CGUIButton::WriteProperties(stream);
}

CMemoryStats& CGUIMenuItem::ReportMemory(CMemoryStats& stats) const
{
    CGUIButton::ReportMemory(stats);
    // Counts only what this class adds to the button, since the base call has already reported the
    // button's part. The texts count by length: an option of six characters adds 6.
    const size_t own =
        sizeof(CGUIMenuItem) - sizeof(CGUIButton) + option.GetLength() + attributes.GetLength() + shortcut.GetLength();
    stats.Add(int32_t(own), "GUIMenuItem");
    return stats;
}
