#pragma once
// CUnitInfoPanel: the small status panel of one battle unit (window-file
// keyword "UNIT_INFO" inside a unit panel): the unit's nick, its animated
// portrait, the items in its hands with ammunition bars, the time of its
// current action, its squad colour, a health bar split into health and the
// stun, temporary and permanent damage, its trainings and effects as icon
// rows, the number of enemies it sees and the icons of its planned stance,
// movement, attack mode and the fire mode of its weapon.
//
// The panel is refreshed from its unit (borrowed, null for none) on every
// frame: the portrait, health, counts and icons each frame, the effect
// icons at most every kEffectsPeriodMs and the hand items at most every
// kWeaponsPeriodMs of GUI time. Its controls are looked up by name with the
// shared getters, so a window file may leave any of them out (a hidden
// placeholder stands in); "HealthBar" of another kind than a stacked bar
// only disables the segments. A cleared panel keeps what it showed until it
// is hidden or bound again. The panel's integer value belongs to its owner.
// Main thread only.
#include <cstdint>

#include "jrxkit/gui/window/GUIControl.h"

class CGUIButton;
class CGUIStackedBar;
class CItem;
class CUnitHealth;
class TactUnit;
struct SubTraining;

class CUnitInfoPanel : public CGUIControl {
public:
    static constexpr int32_t kEffectsPeriodMs = 500;
    static constexpr int32_t kWeaponsPeriodMs = 200;
    // Portrait kinds: the unit's situation videos shown for its state.
    enum EPortraitKind : int32_t {
        kPortraitNone = 0,
        kPortraitConscious = 1,
        kPortraitUnconscious = 6,
        kPortraitDead = 9,
        kPortraitNoCharacter = 24,
    };
    static constexpr const char* kStandIcon = "Interface/Models/Opt/Tactical/Taktical/cIkonaTakStand.txt";
    static constexpr const char* kCrouchIcon = "Interface/Models/Opt/Tactical/Taktical/cIkonaTakCrouch.txt";
    static constexpr const char* kLyingIcon = "Interface/Models/Opt/Tactical/Taktical/cIkonaTakLying.txt";
    static constexpr const char* kRunIcon = "Interface/Models/Opt/Tactical/Taktical/cIkonaTakRun.txt";
    static constexpr const char* kCrawlIcon = "Interface/Models/Opt/Tactical/Taktical/cIkonaTakCrawl.txt";
    static constexpr const char* kWalkIcon = "Interface/Models/Opt/Tactical/Taktical/cIkonaTakJednotkaWalk.txt";
    static constexpr const char* kNormalAttackIcon = "Interface/Models/Opt/Tactical/Taktical/cIkonaTakNormalAttack.txt";
    static constexpr const char* kGroundAttackIcon = "Interface/Models/Opt/Tactical/Taktical/cIkonaTakGroundAttack.txt";
    static constexpr const char* kDelayAttackIcon = "Interface/Models/Opt/Tactical/Taktical/cIkonaTakDelayAttack.txt";

    // The icon of a planned stand stance (0 stand, 1 crouch, 2 lying),
    // move stance (2 run, 4 crawl, any other walk) and attack mode (0
    // normal, 1 ground, 2 delayed); null where the value keeps the icon.
    static const char* StanceIcon(int32_t standStance);
    static const char* MovementIcon(int32_t moveStance);
    static const char* AttackIcon(int32_t attackMode);

    // The parts "BarGreen", "BarBlue", "BarRed" and "BarBlack" of `bar`
    // (null: nothing) take the shared health-bar colours.
    static void ColourHealthParts(CGUIWnd* bar);
    // `bar` (null: nothing) shows the current health and the stun, temporary
    // and permanent damage of `health` against its maximum; a maximum of 0
    // or less shows no segments.
    static void ShowHealthSegments(CGUIStackedBar* bar, const CUnitHealth& health);

    explicit CUnitInfoPanel(CGUIWnd* parent);
    // The copy shows the source's unit with its own controls; both clocks 0.
    CUnitInfoPanel(const CUnitInfoPanel& other);
    // The portrait's model is dropped first.
    ~CUnitInfoPanel() override;
    CUnitInfoPanel& operator=(const CUnitInfoPanel&) = delete;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    CGUIControl* Clone() const override;
    // The controls are fetched after the window file was read.
    void PostLoad() override;
    // Refresh(false).
    void UpdateHook() override;

    // Shows `unit` (null for none): the portrait dropped, then Refresh(true).
    void SetUnit(TactUnit* unit);
    // The portrait dropped and no unit; the other pictures stay.
    void Clear();
    void DropPortraitModel();
    // The refresh of one frame; `full` also sets the nick, the squad colour
    // and the trainings. Nothing without a unit.
    void Refresh(bool full);
    TactUnit* GetUnit() const { return unit; }

    // The detailed view switch and the page shown, which the battle's
    // controller turns; the panel has kPageCount pages, so a step past the
    // last or before the first keeps the page.
    static constexpr int32_t kPageCount = 1;
    void SetDetailedView(bool on) { detailedView = on; }
    bool IsDetailedView() const { return detailedView; }
    void ShowNextPage();
    void ShowPreviousPage();
    int32_t GetPage() const { return page; }

    // The trainings shown for the completed ones among `completed` (in list
    // order) with `places` icon places: a later stage of a chain replaces
    // the earlier one in its place; when the places run out, one needing
    // more points replaces the entry needing the fewest. At most `places`.
    static int ChooseTrainings(const SubTraining* const* completed, int count, int places, const SubTraining** chosen);

private:
    void FetchControls();
    void ShowIdentity();
    void ShowTrainings();
    void UpdatePortrait();
    void RebuildEffects();
    void RebuildWeapons();
    void ShowHealth();
    void ShowCounts();
    void ShowIcons();
    // The picture and tooltip of `item` in `control`, or none without an item.
    static void ShowItem(CGUIControl* control, const CItem* item);
    // The bar shows the rounds of `item`'s magazine as its picture's height,
    // keeping its bottom edge; hidden without a weapon with a magazine.
    static void ShowAmmo(CGUIControl* bar, const CItem* item);
    // The model of `kind` from the unit record, prepared and playing.
    void ShowPortraitKind(int32_t kind);

    TactUnit* unit = nullptr;  // not owned
    bool detailedView = false;
    int32_t page = 0;
    int32_t lastEffectsUpdate = 0;
    int32_t lastWeaponsUpdate = 0;
    CGUIControl* nameLabel = nullptr;
    CGUIControl* portrait = nullptr;
    CGUIControl* twoHandedWeapon = nullptr;
    CGUIControl* rightWeapon = nullptr;
    CGUIControl* leftWeapon = nullptr;
    CGUIControl* leftAmmoBar = nullptr;
    CGUIControl* rightAmmoBar = nullptr;
    CGUIControl* currentAction = nullptr;
    CGUIControl* colourMark = nullptr;
    CGUIStackedBar* healthBar = nullptr;
    // "HealthBar" of whatever kind: it takes the tooltip even when it is no
    // stacked bar.
    CGUIWnd* healthControl = nullptr;
    CGUIControl* trainingsContainer = nullptr;
    CGUIControl* effectsContainer = nullptr;
    CGUIButton* aliensButton = nullptr;
    CGUIControl* stanceIcon = nullptr;
    CGUIControl* movementIcon = nullptr;
    CGUIControl* actionIcon = nullptr;
    CGUIControl* weaponModeIcon = nullptr;
};
