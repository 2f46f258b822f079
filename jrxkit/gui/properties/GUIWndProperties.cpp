// The window table of named properties and the by-name operations of
// windows.
#include <algorithm>
#include <iterator>

#include "jrxkit/gui/properties/GUIPropertyDesc.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace {

// One line of a static table shared by all windows. Building a window's list turns each line into
// a descriptor bound to that window; enumText is null except for enumerations.
struct SEntry {
    const char* name;
    int32_t type;
    SGUIPropertyAccess access;
    const char* enumText;
};

// Serves ptInteger and ptEnum entries alike, since both go through the integer pair; the type in
// the table line tells them apart.
SGUIPropertyAccess Int(void (*set)(CGUIWnd&, int32_t), int32_t (*get)(CGUIWnd&))
{
    SGUIPropertyAccess access;
    access.setInt = set;
    access.getInt = get;
    return access;
}

SGUIPropertyAccess Float(void (*set)(CGUIWnd&, float), float (*get)(CGUIWnd&))
{
    SGUIPropertyAccess access;
    access.setFloat = set;
    access.getFloat = get;
    return access;
}

SGUIPropertyAccess Text(void (*set)(CGUIWnd&, const tvk::CString&), tvk::CString (*get)(CGUIWnd&))
{
    SGUIPropertyAccess access;
    access.setString = set;
    access.getString = get;
    return access;
}

SGUIPropertyAccess Bool(void (*set)(CGUIWnd&, bool), bool (*get)(CGUIWnd&))
{
    SGUIPropertyAccess access;
    access.setBool = set;
    access.getBool = get;
    return access;
}

// The text colour of visual state N.
template <int N>
SGUIPropertyAccess TextColour()
{
    // The state is a template argument because the accessors are plain function pointers and could
    // not capture it.
    SGUIPropertyAccess access;
    // Alpha is dropped here, and the getter answers 255 for it, so an alpha written by name does
    // not come back.
    access.setColour = [](CGUIWnd& w, int r, int g, int b, int) { w.SetTextColor(N, r, g, b, true); };
    access.getColour = [](CGUIWnd& w, int* r, int* g, int* b, int* a) {
        int cr = 0, cg = 0, cb = 0;
        // Receives the last result of GetTextColor, which the property does not pass on.
        bool set = false;
        w.GetTextColor(N, cr, cg, cb, set);
        *r = cr;
        *g = cg;
        *b = cb;
        *a = 255;
    };
    return access;
}

// One side of the clipping area: 0 x, 1 y, 2 width, 3 height.
template <int Side>
SGUIPropertyAccess ClipSide()
{
    // The window sets its clipping area as a whole, so one side is changed by reading all four,
    // replacing one and writing all four back. Setting Width to 50 on (5, 6, 100, 40) gives (5, 6,
    // 50, 40).
    return Int(
        [](CGUIWnd& w, int32_t value) {
            // The array starts without values and relies on GetClippingArea filling all four.
            int area[4];
            w.GetClippingArea(area[0], area[1], area[2], area[3]);
            area[Side] = value;
            w.SetClippingArea(area[0], area[1], area[2], area[3]);
        },
        [](CGUIWnd& w) {
            int area[4];
            w.GetClippingArea(area[0], area[1], area[2], area[3]);
            return int32_t(area[Side]);
        });
}

// Only the getter needs a template: the selection area has a setter for each side, which the table
// calls directly.
template <int Side>
int32_t SelectionSide(CGUIWnd& w)
{
    int area[4];
    w.GetSelectionArea(area[0], area[1], area[2], area[3]);
    return area[Side];
}

// The slot is fixed at compile time, so Model0, Model1 and Model2 each get their own pair of
// functions.
template <int Slot>
SGUIPropertyAccess ModelFile()
{
    return Text([](CGUIWnd& w, const tvk::CString& name) { w.SetModelSlot(Slot, name.CStr()); },
                [](CGUIWnd& w) { return tvk::CString(w.GetModelName(Slot)); });
}

tvk::CMLString Multi(const tvk::CString& text) { return tvk::CMLString(text.CStr()); }

// Read by both Caption and CaptionText. The two properties differ only in how they write, so
// reading either gives the same string.
tvk::CString CaptionKey(CGUIWnd& w) { return tvk::CString(w.GetCaption().CStr()); }

tvk::CString TooltipText(CGUIWnd& w) { return tvk::CString(w.GetTooltip()->CStr()); }

// Shared by both axes. The values follow the position: NoResize 0, Resize 1, Move 2, RelResize 3,
// RelMove 4.
const char kResizeTypes[] = "NoResize Resize Move RelResize RelMove";

// The order here is the order in which tools see the properties, and the names are the keys of the
// by-name calls. Enumeration items without numbers take their position as value, so a new item
// belongs at the end unless the setter's values shift too. "Localize" is the inverse of the
// window's flag: true stores 0. "Text Alignment" must keep its name, because InsertFontProperties
// looks for it.
const SEntry kWindowTable[] = {
    {"Name", ptString,
     Text([](CGUIWnd& w, const tvk::CString& t) { w.SetName(t); }, [](CGUIWnd& w) { return w.GetName(); }), nullptr},
    {"Component", ptString,
     Text([](CGUIWnd& w, const tvk::CString& t) { w.SetComponentName(t); },
          [](CGUIWnd& w) { return w.GetComponentName(); }),
     nullptr},
    {"DummyStyle", ptEnum,
     Int([](CGUIWnd& w, int32_t v) { w.SetDummyStyle(v); }, [](CGUIWnd& w) { return int32_t(w.GetDummyStyle()); }),
     "Empty Border Caption BorderAndCption Full FullAndBorder FullAndCaption FullAndBorderAndCaption NoDummy"},
    {"PosX", ptInteger, Int([](CGUIWnd& w, int32_t v) { w.SetPosX(v); }, [](CGUIWnd& w) { return w.GetPosX(); }),
     nullptr},
    {"PosY", ptInteger, Int([](CGUIWnd& w, int32_t v) { w.SetPosY(v); }, [](CGUIWnd& w) { return w.GetPosY(); }),
     nullptr},
    {"Layer", ptInteger, Int([](CGUIWnd& w, int32_t v) { w.SetLayer(v); }, [](CGUIWnd& w) { return w.GetLayer(); }),
     nullptr},
    {"Width", ptInteger,
     Int([](CGUIWnd& w, int32_t v) { w.SetWidth(v, true); }, [](CGUIWnd& w) { return w.GetWidth(); }), nullptr},
    {"Height", ptInteger,
     Int([](CGUIWnd& w, int32_t v) { w.SetHeight(v, true); }, [](CGUIWnd& w) { return w.GetHeight(); }), nullptr},
    {"AutoResize", ptBool,
     Bool([](CGUIWnd& w, bool v) { w.SetAutoResize(v, false); }, [](CGUIWnd& w) { return w.GetAutoResize(); }),
     nullptr},
    {"Resize type X", ptEnum,
     Int([](CGUIWnd& w, int32_t v) { w.SetResizeTypeX(v); }, [](CGUIWnd& w) { return int32_t(w.GetResizeTypeX()); }),
     kResizeTypes},
    {"Resize type Y", ptEnum,
     Int([](CGUIWnd& w, int32_t v) { w.SetResizeTypeY(v); }, [](CGUIWnd& w) { return int32_t(w.GetResizeTypeY()); }),
     kResizeTypes},
    {"Localize", ptBool,
     Bool([](CGUIWnd& w, bool v) { w.SetNoLocalize(v ? 0 : 1); }, [](CGUIWnd& w) { return w.GetNoLocalize() == 0; }),
     nullptr},
    {"Caption", ptString, Text([](CGUIWnd& w, const tvk::CString& t) { w.SetCaption(Multi(t), true); }, CaptionKey),
     nullptr},
    {"CaptionText", ptString, Text([](CGUIWnd& w, const tvk::CString& t) { w.SetCaptionText(t.CStr()); }, CaptionKey),
     nullptr},
    {"Tooltip", ptString,
     Text(
         [](CGUIWnd& w, const tvk::CString& t) {
             w.SetTooltip(Multi(t));
             // Called after SetTooltip so that it works on the new text.
             w.LocalizeTooltip(false);
         },
         TooltipText),
     nullptr},
    {"TooltipText", ptString,
     Text(
         [](CGUIWnd& w, const tvk::CString& t) {
             w.SetTooltip(Multi(t));
             // This also changes what the "Localize" property reads, as both use the same flag:
             // after "TooltipText" is written, it reads false.
             w.SetNoLocalize(1);
             w.LocalizeTooltip(true);
         },
         TooltipText),
     nullptr},
    {"TextX", ptInteger, Int([](CGUIWnd& w, int32_t v) { w.SetTextX(v); }, [](CGUIWnd& w) { return w.GetTextX(); }),
     nullptr},
    {"TextY", ptInteger, Int([](CGUIWnd& w, int32_t v) { w.SetTextY(v); }, [](CGUIWnd& w) { return w.GetTextY(); }),
     nullptr},
    {"Text Width", ptInteger,
     Int([](CGUIWnd& w, int32_t v) { w.GetText().SetWidthLimit(v); },
         [](CGUIWnd& w) { return int32_t(w.GetText().GetWidthLimit()); }),
     nullptr},
    {"Text Height", ptInteger,
     Int([](CGUIWnd& w, int32_t v) { w.GetText().SetHeightLimit(v); },
         [](CGUIWnd& w) { return int32_t(w.GetText().GetHeightLimit()); }),
     nullptr},
    {"Text Alignment", ptEnum,
     Int([](CGUIWnd& w, int32_t v) { w.SetTextAlignment(v); },
         [](CGUIWnd& w) { return int32_t(w.GetTextAlignment()); }),
     "Left Centered Right"},
    {"Hypertext", ptBool,
     Bool([](CGUIWnd& w, bool v) { w.SetHypertext(v); }, [](CGUIWnd& w) { return w.GetHypertext(); }), nullptr},
    {"InitFromWinColors", ptBool,
     Bool([](CGUIWnd& w, bool v) { w.GetText().SetInitColorsFromWindow(v); },
          [](CGUIWnd& w) { return w.GetText().GetInitColorsFromWindow(); }),
     nullptr},
    {"TC Default", ptColour, TextColour<0>(), nullptr},
    {"TC Focused", ptColour, TextColour<1>(), nullptr},
    {"TC Active", ptColour, TextColour<2>(), nullptr},
    {"TC Focused & Active", ptColour, TextColour<3>(), nullptr},
    {"TC Pressed", ptColour, TextColour<4>(), nullptr},
    {"TC Disabled", ptColour, TextColour<5>(), nullptr},
    {"TC Checked & Disabled", ptColour, TextColour<6>(), nullptr},
    {"TC Checked", ptColour, TextColour<7>(), nullptr},
    {"TC Checked & Pressed", ptColour, TextColour<8>(), nullptr},
    {"TC Checked & Focused", ptColour, TextColour<9>(), nullptr},
    {"TC Checked & Active", ptColour, TextColour<10>(), nullptr},
    {"TC Checked & Focused & Active", ptColour, TextColour<11>(), nullptr},
    {"ClippingAreaPosX", ptInteger, ClipSide<0>(), nullptr},
    {"ClippingAreaPosY", ptInteger, ClipSide<1>(), nullptr},
    {"ClippingAreaWidth", ptInteger, ClipSide<2>(), nullptr},
    {"ClippingAreaHeight", ptInteger, ClipSide<3>(), nullptr},
    {"ClippingAreaEnabled", ptBool,
     Bool([](CGUIWnd& w, bool v) { w.SetClippingAreaEnabled(v); },
          [](CGUIWnd& w) { return w.IsClippingAreaEnabled(); }),
     nullptr},
    {"SelectionAreaPosX", ptInteger, Int([](CGUIWnd& w, int32_t v) { w.SetSelectionAreaPosX(v); }, SelectionSide<0>),
     nullptr},
    {"SelectionAreaPosY", ptInteger, Int([](CGUIWnd& w, int32_t v) { w.SetSelectionAreaPosY(v); }, SelectionSide<1>),
     nullptr},
    {"SelectionAreaWidth", ptInteger, Int([](CGUIWnd& w, int32_t v) { w.SetSelectionAreaWidth(v); }, SelectionSide<2>),
     nullptr},
    {"SelectionAreaHeight", ptInteger,
     Int([](CGUIWnd& w, int32_t v) { w.SetSelectionAreaHeight(v); }, SelectionSide<3>), nullptr},
    {"ModelSelectionArea", ptBool,
     Bool([](CGUIWnd& w, bool v) { w.SetModelSelectionArea(v); }, [](CGUIWnd& w) { return w.GetModelSelectionArea(); }),
     nullptr},
    {"Model0", ptString, ModelFile<0>(), nullptr},
    {"Model1", ptString, ModelFile<1>(), nullptr},
    {"Model2", ptString, ModelFile<2>(), nullptr},
    {"ComponentSize", ptInteger,
     Int([](CGUIWnd& w, int32_t v) { w.SetComponentSize(v); },
         [](CGUIWnd& w) { return int32_t(w.GetComponentSize()); }),
     nullptr},
    {"ModelOrientation", ptEnum,
     Int([](CGUIWnd& w, int32_t v) { w.SetModelOrientation(v); },
         [](CGUIWnd& w) { return int32_t(w.GetModelOrientation()); }),
     "None TopDown LeftRight"},
    {"ModelScaleType", ptEnum,
     Int([](CGUIWnd& w, int32_t v) { w.SetModelScaleType(v); },
         [](CGUIWnd& w) { return int32_t(w.GetModelScaleType()); }),
     "None Fit"},
    {"ModelScaleX", ptFloat,
     Float([](CGUIWnd& w, float v) { w.SetModelScaleX(v); }, [](CGUIWnd& w) { return w.GetModelScaleX(); }), nullptr},
    {"ModelScaleY", ptFloat,
     Float([](CGUIWnd& w, float v) { w.SetModelScaleY(v); }, [](CGUIWnd& w) { return w.GetModelScaleY(); }), nullptr},
    {"RootForGraphics", ptBool,
     Bool([](CGUIWnd& w, bool v) { w.SetRootForGraphics(v); }, [](CGUIWnd& w) { return w.IsGraphicsRoot(); }), nullptr},
    {"Selected", ptBool, Bool([](CGUIWnd& w, bool v) { w.SetSelected(v); }, [](CGUIWnd& w) { return w.IsSelected(); }),
     nullptr},
    {"Hidden", ptBool, Bool([](CGUIWnd& w, bool v) { w.SetHidden(v); }, [](CGUIWnd& w) { return w.IsHidden(); }),
     nullptr},
    {"Disabled", ptBool,
     Bool(
         [](CGUIWnd& w, bool v) {
             if (v)
                 w.Disable(false);
             else
                 w.Enable();
         },
         [](CGUIWnd& w) { return w.IsDisabled(); }),
     nullptr},
    {"SoundOverGained", ptString,
     Text([](CGUIWnd& w, const tvk::CString& t) { w.SetSoundFile(w.GetMouseOverSound(), t); },
          [](CGUIWnd& w) { return w.GetMouseOverSound().fileName; }),
     nullptr},
    {"SoundDrop", ptString,
     Text([](CGUIWnd& w, const tvk::CString& t) { w.SetSoundFile(w.GetDropSound(), t); },
          [](CGUIWnd& w) { return w.GetDropSound().fileName; }),
     nullptr},
};

// The editor's font entries, inserted after "Text Alignment": the font
// index (set explicitly) and whether it was set explicitly (false makes it
// inherited again).
const SEntry kFontTable[] = {
    {"Font", ptInteger,
     Int([](CGUIWnd& w, int32_t v) { w.SetFont(v); }, [](CGUIWnd& w) { return int32_t(w.GetFont()); }), nullptr},
    {"Font changed", ptBool,
     Bool([](CGUIWnd& w, bool v) { w.SetFontChanged(v); }, [](CGUIWnd& w) { return w.GetFontChanged(); }), nullptr},
};

}  // namespace

// Builds at once, whatever the state. It therefore also brings back a list that
// DeletePropertyDescs has emptied.
void CGUIWnd::RegisterProperties() { BuildWindowProperties(); }

// Const because the const lookups build the list on first use; the list and its state are a cache
// inside the window.
void CGUIWnd::BuildWindowProperties() const
{
    // The descriptors call the window's setters.
    auto* self = const_cast<CGUIWnd*>(this);
    // Destroys the descriptors of an earlier build, so pointers obtained from FindPropertyDesc do
    // not survive a rebuild.
    properties.clear();
    // Room for both tables, so inserting the font entries afterwards moves elements but does not
    // reallocate.
    properties.reserve(std::size(kWindowTable) + std::size(kFontTable));
    for (const SEntry& entry : kWindowTable)
        properties.push_back(
            std::make_unique<CGUIPropertyDesc>(self, entry.name, entry.type, entry.access, entry.enumText));
    propertiesState = plsBuilt;
    // Has to follow the loop, since it searches the finished list for its place.
    InsertFontProperties();
}

void CGUIWnd::InsertFontProperties() const
{
    // The null test matters because a list can hold emptied pointers.
    const auto alignment = std::find_if(properties.begin(), properties.end(), [](const auto& desc) {
        return desc && desc->GetName().Equals("Text Alignment");
    });
    // Without the anchor entry the font properties are left out and the rest of the list stays
    // usable.
    if (alignment == properties.end()) return;
    auto* self = const_cast<CGUIWnd*>(this);
    auto at = alignment + 1;
    // An insert invalidates the old position, so the loop continues from the iterator it returns,
    // one past the new entry. With "Text Alignment" at index 20, "Font" lands at 21, "Font
    // changed" at 22, and "Hypertext" moves from 21 to 23.
    for (const SEntry& entry : kFontTable)
        at = properties.insert(at, std::make_unique<CGUIPropertyDesc>(self, entry.name, entry.type, entry.access)) + 1;
}

const std::vector<std::unique_ptr<CGUIPropertyDesc>>& CGUIWnd::WindowProperties() const
{
    // The deleted state does not build again, so a lookup during or after teardown cannot create
    // new descriptors.
    if (propertiesState == plsWanted) BuildWindowProperties();
    return properties;
}

void CGUIWnd::DeletePropertyDescs()
{
    // Frees the descriptors but keeps the vector's length. FindIn and ListIn skip the null
    // entries, so later by-name calls find nothing.
    for (auto& desc : properties) desc.reset();
    propertiesState = plsDeleted;
}

const CGUIPropertyDesc* CGUIWnd::FindIn(const std::vector<std::unique_ptr<CGUIPropertyDesc>>& list,
                                        const tvk::CString& name) const
{
    // A linear search in list order, where the first match wins. The result still belongs to the
    // list.
    for (const auto& desc : list)
        if (desc && desc->GetName().EqualsString(name)) return desc.get();
    return nullptr;
}

const CGUIPropertyDesc* CGUIWnd::FindPropertyDesc(const tvk::CString& name) const
{
    return FindIn(WindowProperties(), name);
}

void CGUIWnd::ListIn(const std::vector<std::unique_ptr<CGUIPropertyDesc>>& list, GUIPropertyList& out)
{
    // The listed form copies name, type and items, so it remains valid after the descriptors are
    // deleted. Accessors and owner are not handed out.
    for (const auto& desc : list)
        if (desc) out.push_back(SGUIPropertyInfo{desc->GetName(), desc->GetType(), desc->GetItems()});
}

// Appends to whatever the list already holds; CGUIControl relies on this to put its own entries in
// front.
GUIPropertyList& CGUIWnd::ListProperties(GUIPropertyList& list)
{
    ListIn(WindowProperties(), list);
    return list;
}

namespace {

// The descriptor when it exists and has the wanted type: a call of another
// type finds no accessor and is ignored.
const CGUIPropertyDesc* OfType(const CGUIPropertyDesc* desc, int32_t type)
{
    // The type must match exactly: an integer call on an enumeration gives null although both use
    // the integer pair. The owner is tested here so that callers can dereference it.
    return desc && desc->GetType() == type && desc->GetOwner() ? desc : nullptr;
}

}  // namespace

// An unknown name or a property of another type is ignored without any report to the caller. The
// other setters by name behave the same way.
void CGUIWnd::SetBoolProperty(const tvk::CString& name, bool value)
{
    if (const CGUIPropertyDesc* desc = OfType(FindPropertyDesc(name), ptBool))
        desc->GetAccess().setBool(*desc->GetOwner(), value);
}

void CGUIWnd::SetStringProperty(const tvk::CString& name, const tvk::CString& text)
{
    if (const CGUIPropertyDesc* desc = OfType(FindPropertyDesc(name), ptString))
        desc->GetAccess().setString(*desc->GetOwner(), text);
}

void CGUIWnd::SetColourProperty(const tvk::CString& name, int r, int g, int b, int a)
{
    if (const CGUIPropertyDesc* desc = OfType(FindPropertyDesc(name), ptColour))
        desc->GetAccess().setColour(*desc->GetOwner(), r, g, b, a);
}

void CGUIWnd::SetFloatProperty(const tvk::CString& name, float value)
{
    if (const CGUIPropertyDesc* desc = OfType(FindPropertyDesc(name), ptFloat))
        desc->GetAccess().setFloat(*desc->GetOwner(), value);
}

void CGUIWnd::SetIntProperty(const tvk::CString& name, int32_t value)
{
    // Enumerations are not reachable here, even by number; they are set by item name through
    // SetEnumProperty.
    if (const CGUIPropertyDesc* desc = OfType(FindPropertyDesc(name), ptInteger))
        desc->GetAccess().setInt(*desc->GetOwner(), value);
}

bool CGUIWnd::GetBoolProperty(const tvk::CString& name, bool* out)
{
    const CGUIPropertyDesc* desc = OfType(FindPropertyDesc(name), ptBool);
    if (desc && out) *out = desc->GetAccess().getBool(*desc->GetOwner());
    // When the property is not found, the answer is what the caller had put into out, which thus
    // serves as the default: out holding true and an unknown name give true. It has to be
    // initialised before the call. A null out gives false.
    return out ? *out : false;
}

tvk::CString& CGUIWnd::GetStringProperty(const tvk::CString& name, tvk::CString& out)
{
    if (const CGUIPropertyDesc* desc = OfType(FindPropertyDesc(name), ptString))
        out = desc->GetAccess().getString(*desc->GetOwner());
    // Unchanged when nothing was found, so the caller's text acts as the default.
    return out;
}

void CGUIWnd::GetColourProperty(const tvk::CString& name, int* r, int* g, int* b, int* a)
{
    const CGUIPropertyDesc* desc = OfType(FindPropertyDesc(name), ptColour);
    // All four or nothing: with one null pointer none of the colours is written.
    if (!desc || !r || !g || !b || !a) return;
    desc->GetAccess().getColour(*desc->GetOwner(), r, g, b, a);
}

float CGUIWnd::GetFloatProperty(const tvk::CString& name, float* out)
{
    const CGUIPropertyDesc* desc = OfType(FindPropertyDesc(name), ptFloat);
    if (desc && out) *out = desc->GetAccess().getFloat(*desc->GetOwner());
    // The same default rule as for booleans: the caller's value comes back when no float property
    // has the name, and 0 when out is null.
    return out ? *out : 0.0f;
}

int32_t CGUIWnd::GetIntProperty(const tvk::CString& name, int32_t* out)
{
    const CGUIPropertyDesc* desc = OfType(FindPropertyDesc(name), ptInteger);
    if (desc && out) *out = desc->GetAccess().getInt(*desc->GetOwner());
    // A value of 0 can mean a null out, a property that is 0 or a default of 0; a caller who must
    // tell them apart can put an unlikely number into out first.
    return out ? *out : 0;
}

void CGUIWnd::SetEnumProperty(const tvk::CString& name, const tvk::CString& text)
{
    // An existing property with an unknown item name is still written, with 0: "Middle" for "Text
    // Alignment" sets the value of Left.
    if (const CGUIPropertyDesc* desc = OfType(FindPropertyDesc(name), ptEnum)) desc->SetEnumByName(text);
}

tvk::CString& CGUIWnd::GetEnumProperty(const tvk::CString& name, tvk::CString& out)
{
    // The result is not needed, as GetEnumName answers the same out. A value without an item
    // leaves out as it was.
    if (const CGUIPropertyDesc* desc = OfType(FindPropertyDesc(name), ptEnum)) desc->GetEnumName(out);
    return out;
}

void CGUIWnd::SetHidden(bool flag)
{
    // Gives the "Hidden" property a setter taking a flag, by way of the window's own Hide and
    // Show. Either one is called even if the window is already in that state.
    if (flag)
        Hide();
    else
        Show();
}

void CGUIWnd::SetSoundFile(SGUISound& sound, const tvk::CString& fileName)
{
    CNewSoundEngine* engine = GetSoundEngine();
    // The old sound is released while the structure still describes it, before the name is
    // replaced.
    ReleaseGUISound(sound, engine);
    sound.fileName = fileName;
    // Comes last because the file to load is known only through sound.fileName, set just above.
    LoadGUISound(sound, engine);
}
