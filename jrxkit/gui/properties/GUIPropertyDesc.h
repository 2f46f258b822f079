#pragma once
// Named, typed properties of windows and controls: the descriptor that binds
// a name and a value type to a setter and a getter of its owner, the
// enumeration items, and the listed form of a property. Tools list the
// properties of a window and read or set them by name (see the by-name
// operations of CGUIWnd). Main thread only.
#include <cstdint>
#include <vector>

#include "tvk/strings/String.h"

class CGUIWnd;

// Value types.
enum EGUIPropertyType : int32_t {
    ptInteger = 0,
    ptFloat = 1,
    ptColour = 2,  // red, green, blue, alpha
    ptString = 3,
    ptBool = 4,
    ptEnum = 5,  // an int32 value named by an item
};

struct SGUIEnumItem {
    int32_t value = 0;
    tvk::CString name;
};

// The listed form of a property; the items are copies.
struct SGUIPropertyInfo {
    tvk::CString name;
    int32_t type = ptInteger;
    std::vector<SGUIEnumItem> items;
};

// The accessors are plain functions of the owner, so a table of them can be
// written with captureless lambdas. Only the pair of the descriptor's type
// is set; the others stay null.
struct SGUIPropertyAccess {
    void (*setInt)(CGUIWnd&, int32_t) = nullptr;
    int32_t (*getInt)(CGUIWnd&) = nullptr;
    void (*setFloat)(CGUIWnd&, float) = nullptr;
    float (*getFloat)(CGUIWnd&) = nullptr;
    void (*setColour)(CGUIWnd&, int, int, int, int) = nullptr;
    void (*getColour)(CGUIWnd&, int*, int*, int*, int*) = nullptr;
    void (*setString)(CGUIWnd&, const tvk::CString&) = nullptr;
    tvk::CString (*getString)(CGUIWnd&) = nullptr;
    void (*setBool)(CGUIWnd&, bool) = nullptr;
    bool (*getBool)(CGUIWnd&) = nullptr;
};

// A class level's descriptor list is built on its first use: most windows
// are never inspected, and building every table in every constructor made
// loading a window file several times slower.
enum EGUIPropertyListState : uint8_t { plsWanted = 0, plsBuilt = 1, plsDeleted = 2 };

class CGUIPropertyDesc {
public:
    // `owner` is borrowed: the descriptor must not outlive it. For type 5
    // the accessors are the integer pair and `enumText` lists the items.
    CGUIPropertyDesc(CGUIWnd* owner, const char* name, int32_t type, const SGUIPropertyAccess& access,
                     const char* enumText = nullptr);

    const tvk::CString& GetName() const { return name; }
    int32_t GetType() const { return type; }
    const std::vector<SGUIEnumItem>& GetItems() const { return items; }
    CGUIWnd* GetOwner() const { return owner; }
    const SGUIPropertyAccess& GetAccess() const { return access; }

    // The value of the last item named `text` (0 when none) goes to the
    // setter.
    void SetEnumByName(const tvk::CString& text) const;
    // The name of the last item with the getter's value into `out` (out
    // unchanged when none); answers out.
    tvk::CString& GetEnumName(tvk::CString& out) const;

    // Items separated by single blanks: NAME or NAME=NUMBER (decimal). Values
    // count up from 0; NAME=NUMBER gives that value and the next item
    // continues from NUMBER + 1. Empty or null text: no items.
    static std::vector<SGUIEnumItem> ParseEnumText(const char* text);

private:
    SGUIPropertyAccess access;
    CGUIWnd* owner;
    tvk::CString name;
    int32_t type;
    std::vector<SGUIEnumItem> items;
};
