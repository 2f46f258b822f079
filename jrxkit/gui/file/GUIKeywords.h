/*
 * Builds the keyword ids by expanding two name lists with a macro passed in as X. The enum pastes
 * gk before each name, and the name table in GUIKeywords.cpp turns the same lists into strings in
 * the same order, so an id and its text match by position alone. Readers get an id from a stream
 * and branch on it, while writers pass the id back to have the word written. Several of them also
 * do arithmetic on ids, which makes the order of the lists part of the contract.
 */
#pragma once
// The keyword table of the window files: every keyword a window, a control,
// a graphics-model block or a text block reads or writes, in one table that
// LoadFromFile, LoadFromString and the writer install in their streams. A
// token outside the table reads as -1, which no reader accepts, so unknown
// keywords fail the read. Control classes add their own keywords to the list
// below (ids are given in list order and are never stored in files: the text
// streams write names, the binary streams installed with Install too).
namespace jrx {
// The two stream classes appear below only as references, so declaring them is enough, and a file
// that needs just the ids does not pull in the stream headers.
class CLoadStream;
class CSaveStream;
}  // namespace jrx

// Some runs must stay unbroken and in order, because other code computes with their ids. CONTROL
// to TREE_LOG index the control factory's table, and those before DRAGGING_EDGE make plain
// controls. COLOR_WINDOW to COLOR_3DDKSHADOW give the system colour index, CLIPPING_POSX to
// CLIPPING_HEIGHT the element of the clipping area, and NO_RESIZE to RELMOVE the resize rule 0 to
// 4. For example, COLOR_BTNFACE is two places after COLOR_WINDOW and so means colour 2. A name put
// inside a run shifts the later members and is itself taken for a member; elsewhere a new name
// only renumbers ids.
#define JRX_GUI_KEYWORDS(X)                                                                                            \
    X(WINDOW)                                                                                                          \
    X(PROPERTIES)                                                                                                      \
    X(END_OF_PROPERTIES)                                                                                               \
    X(CONTROLS)                                                                                                        \
    X(END_OF_CONTROLS)                                                                                                 \
    X(END_OF_GUI_COMPONENT)                                                                                            \
    X(DEBUG) X(CONTROL) X(CAPTION) X(CONTAINER) X(LABEL) X(CUSTOM_CONTROL) X(CUSTOM_LABEL) X(DRAGGING_EDGE) X(         \
        BUTTON) X(CHECKBOX) X(LISTBOX) X(COMBOBOX) X(EDIT) X(RADIOBUTTON) X(PROGRESS) X(STACKEDBAR) X(SCROLLBAR)       \
        X(TRACKBAR) X(TABSHEET) X(TIMER) X(SELECTBOX) X(TERMINAL) X(MAINMENU) X(POPUPMENU) X(TREE_VIEW) X(             \
            TEXT_TREE_VIEW) X(TEXT_COMBOBOX) X(FLOAT_EDIT) X(TREE_LOG) X(POSX) X(POSY) X(LAYER) X(WIDTH) X(HEIGHT)     \
            X(SELMANUAL) X(SELPOSX) X(SELPOSY) X(SELWIDTH) X(SELHEIGHT) X(MODEL) X(TEXT) X(CLIPPING_POSX) X(           \
                CLIPPING_POSY) X(CLIPPING_WIDTH) X(CLIPPING_HEIGHT) X(CLIPPING_ENABLED) X(ROOT_FOR_GRAPHICS)           \
                X(NEVER_CLIP) X(DISABLED) X(HIDDEN) X(CLEAR_OFF) X(CLEAR_COLOR) X(COLOR_WINDOW) X(COLOR_HIGHLIGHT) X(  \
                    COLOR_BTNFACE) X(COLOR_BTNSHADOW) X(COLOR_BTNHIGHLIGHT) X(COLOR_3DLIGHT) X(COLOR_3DDKSHADOW)       \
                    X(TOOLTIP) X(LONG_TOOLTIP) X(SOUND_MOUSE_OVER_GAINED) X(SOUND_DROP) X(AUTO_RESIZE) X(              \
                        RESIZE_TYPE_X) X(RESIZE_TYPE_Y) X(DUMMY_STYLE) X(SCALE_TYPE) X(SCALE_SIZE_X) X(SCALE_SIZE_Y)   \
                        X(COMPONENT) X(GENERATE_CODE) X(LOCALIZE) X(DISABLE_LOCALIZATIONS) X(NO_RESIZE)                \
                            X(RESIZE) X(MOVE) X(RELRESIZE) X(RELMOVE) X(CONTROL_TYPE) X(END_OF_MODEL) X(MODEL0) X(     \
                                MODEL1) X(MODEL2) X(UP_DOWN_ORIENTATION)                                               \
                                X(LEFT_RIGHT_ORIENTATION) X(INITIAL_SIZE) X(END_OF_TEXT) X(POSX_RIGHT) X(              \
                                    POSX_CENTER) X(POSX_LEFTRIGHT) X(ALPHA) X(INIT_COLORS_FROM_WIN)                    \
                                    X(HYPERTEXT) X(SCROLLABLE) X(FONT) X(TEXT_COLOR) X(END_OF_TEXT_COLOR) X(           \
                                        TEXT_COLOR_DEFAULT) X(TEXT_COLOR_FOCUSED) X(TEXT_COLOR_ACTIVE)                 \
                                        X(TEXT_COLOR_FOCUSED_AND_ACTIVE) X(TEXT_COLOR_DISABLED) X(TEXT_COLOR_PRESSED)  \
                                            X(TEXT_COLOR_CHECKED_AND_DISABLED) X(TEXT_COLOR_CHECKED) X(                \
                                                TEXT_COLOR_CHECKED_AND_PRESSED) X(TEXT_COLOR_CHECKED_AND_FOCUSED)      \
                                                X(TEXT_COLOR_CHECKED_AND_ACTIVE) X(                                    \
                                                    TEXT_COLOR_CHECKED_AND_FOCUSED_AND_ACTIVE)                         \
                                                    X(TEXT_COLOR_CHECKED_AND_FOCUSED_AND_PRESSED) X(TEXT_COLOR_SHADED) \
                                                        X(TEXT_SHADED) X(END_OF_TEXT_SHADED) X(DEFAULT) X(FOCUSED)     \
                                                            X(ACTIVE) X(FOCUSED_AND_ACTIVE)                            \
                                                                X(PRESSED) X(CHECKED_AND_DISABLED) X(CHECKED)          \
                                                                    X(CHECKED_AND_PRESSED) X(CHECKED_AND_FOCUSED)      \
                                                                        X(CHECKED_AND_ACTIVE)                          \
                                                                            X(CHECKED_AND_FOCUSED_AND_ACTIVE)          \
                                                                                X(CHECKED_AND_FOCUSED_AND_PRESSED)

// The property keywords of the control classes, one a line.
// clang-format off
#define JRX_GUI_CONTROL_KEYWORDS(X) \
    X(FLAT)                         \
    X(AUTO_REPEAT)                  \
    X(SOUND_CLICK)                  \
    X(SOUND_PRESS)                  \
    X(MAX_SIZE_0)                   \
    X(MAX_SIZE_1)                   \
    X(DRAW_NOTHING_WHEN_ZERO)       \
    X(BAR_0)                        \
    X(BAR_1)                        \
    X(BAR)                          \
    X(PERIOD)                       \
    X(BOX_EDGE)                     \
    X(TOP)                          \
    X(BOTTOM)                       \
    X(LEFT)                         \
    X(RIGHT)                        \
    X(TOP_LEFT)                     \
    X(TOP_RIGHT)                    \
    X(BOTTOM_LEFT)                  \
    X(BOTTOM_RIGHT)                 \
    X(ALLOW_SELECTION)              \
    X(ALLOW_OVERWRITE)              \
    X(ALLOW_AUTOENTER)              \
    X(AUTO_CURSOR_POS_Y)            \
    X(VERTICAL)                     \
    X(MENUITEM)                     \
    X(SUBMENU)                      \
    X(AUTO_BUTTON_POSITION)         \
    X(AUTO_BUTTON_WIDTH)            \
    X(AUTO_BUTTON_HEIGHT)           \
    X(AUTO_TEXT_POSITION)           \
    X(AUTO_MENU_WIDTH)              \
    X(AUTO_MENU_HEIGHT)             \
    X(AUTO_MENU_POSITION)           \
    X(SHOW_SHORTCUT)                \
    X(FLAT_BUTTONS)                 \
    X(BUTTONS_OVER_STATE)           \
    X(BUTTONS_PRESS_STATE)          \
    X(NONE)                         \
    X(SELECT)                       \
    X(PRESS)                        \
    X(RAISE)                        \
    X(CANCHECK)                     \
    X(CANPRESS)                     \
    X(SEPARATOR)                    \
    X(SHOWSHORTCUT)                 \
    X(OPTION)                       \
    X(ATTRIBS)                      \
    X(SHORTCUT)                     \
    X(GROUP)                        \
    X(HORIZONTAL)                   \
    X(SCROLL_AREA_LENGTH)           \
    X(SLIDER)                       \
    X(SCROLL_BUTTON0)               \
    X(SCROLL_BUTTON1)               \
    X(PAGE_BUTTON0)                 \
    X(PAGE_BUTTON1)                 \
    X(SCROLL_BUTTONS)               \
    X(FREQUENCY)                    \
    X(MINIMAL_VALUE)                \
    X(MAXIMAL_VALUE)                \
    X(MINIMAL_TRACK_VALUE)          \
    X(MAXIMAL_TRACK_VALUE)          \
    X(SLIDER_WIDTH)                 \
    X(INVERTION)                    \
    X(VISIBLE_TICKS)                \
    X(SCROLLPANEL)                  \
    X(SCROLLBAR_HIDES_WHEN_NOT_NEEDED) \
    X(SBLIST)                       \
    X(PUB_POSX)                     \
    X(PUB_POSY)                     \
    X(ORIENTATION)                  \
    X(LISTBOX_HEIGHT)               \
    X(BUTTON_WIDTH)                 \
    X(SELECTED_ITEMINDEX)           \
    X(TREE_CONTROL)
// clang-format on

// Keyword ids: gk followed by the keyword. gkNone (-1) is what the stream
// answers for a token outside the table and at the end of the text.
enum EGUIKeyword {
    // Starting at -1 makes the next enumerator, gkWINDOW, 0, gkPROPERTIES 1 and so on, which lets
    // an id index the name array directly. Being below the first id, gkNone also falls outside the
    // range checks on keywords: GetGUIKeywordName gives an empty string for it and
    // IsGUIControlKeyword gives false.
    gkNone = -1,
// An operand of ## is not macro-expanded first, so a name such as DEBUG still gives gkDEBUG when a
// build defines DEBUG as a macro. Case matters: the list's NONE becomes gkNONE, an ordinary
// keyword apart from gkNone.
#define JRX_GUI_KEYWORD_ID(name) gk##name,
    // The control keywords follow the first list without a gap, so gkFLAT is one more than the
    // last id of that list, and gkCount, which comes next, equals the number of names.
    // GUIKeywords.cpp must expand the two lists in this same order; its static_assert compares the
    // counts and would not notice a swap. A name may stand only once across both lists, since a
    // repeat would define the same enumerator twice, so classes that share a word share its id.
    JRX_GUI_KEYWORDS(JRX_GUI_KEYWORD_ID) JRX_GUI_CONTROL_KEYWORDS(JRX_GUI_KEYWORD_ID)
#undef JRX_GUI_KEYWORD_ID
        gkCount
};

// The keyword text of `id`; "" outside the table.
const char* GetGUIKeywordName(int id);
// Installs the window-file table in a stream.
void InstallGUIKeywords(jrx::CLoadStream& stream);
// Both overloads install the same table object, so the id a reader gets for a word is the id a
// writer uses for it.
void InstallGUIKeywords(jrx::CSaveStream& stream);
