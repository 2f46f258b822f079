#pragma once
// The game's single entry to skeletal animation. While a game context
// exists one front end exists: it opens the animation system on
// "Units/Anims/" with "AnimParams.txt", owns the ragdoll physics system the
// animation system uses by default, keeps the two shared humanoid skeleton
// types ("VyxHumanoid/computed.txt", "VyxWoman/computed.txt") referenced
// and resolves animParamIndex (StartupState.h) by name. Unless one was
// installed before, the application's main window's skeleton manager
// becomes the one skeleton types take their engine skeletons from, so that
// body models follow their animated skeletons. A parameter that
// the file does not define keeps index -1; writes through such an index are
// left out, so they touch no parameter slot. Main thread only.
#include <array>
#include <memory>

class CAnimSystemHandle;
namespace jrx {
class SkeletonManager;
}
class CPhysSystem;
class CSkeletonType;
class PhysicsScene;

class CBasicAnimSystem {
public:
    // The folder and parameter file the system is opened on.
    static constexpr const char* kFolder = "Units/Anims/";
    static constexpr const char* kParamFile = "AnimParams.txt";
    static constexpr const char* kHumanoidType = "VyxHumanoid/computed.txt";
    static constexpr const char* kWomanType = "VyxWoman/computed.txt";

    // Deletes the current front end, then makes a new one current (with
    // its own physics system when `withPhysics`).
    static void Create(bool withPhysics);
    // Deletes the current front end, if any; the current one is null after.
    static void Destroy();
    // The current front end, null when none exists.
    static CBasicAnimSystem* Get() { return current; }

    // Opens the animation system. When it cannot be opened (no folder or
    // no readable parameter file) this is the fatal report
    // "CBasicAnimSystem::CBasicAnimSystem - can not initialize ZYMO
    // animation system!"; without a report sink the front end goes on with
    // a closed system, holding no skeleton types.
    explicit CBasicAnimSystem(bool withPhysics);
    virtual ~CBasicAnimSystem();
    CBasicAnimSystem(const CBasicAnimSystem&) = delete;
    CBasicAnimSystem& operator=(const CBasicAnimSystem&) = delete;

    // Releases both humanoid types and takes them again from the registry
    // (loaded when needed, each made ready); a type file that cannot be
    // read leaves its reference null. Nothing when the pair does not exist.
    void ReloadSkeletonTypes();
    void ReleaseSkeletonTypes();
    // With an active physics system: its terrain becomes `scene` (not
    // owned; null removes the terrain and makes none).
    void SetPhysicsTerrain(PhysicsScene* scene);
    // `system` becomes the active physics system (not owned); null restores
    // the front end's own, which is none without physics.
    void SetActivePhysics(CPhysSystem* system);

    CAnimSystemHandle* GetHandle() const { return handle.get(); }
    CPhysSystem* GetOwnPhysics() const { return ownPhysics.get(); }
    // 0: the humanoid type, 1: the woman type; null when not loaded.
    CSkeletonType* GetSkeletonType(int which) const;

private:
    std::unique_ptr<std::array<CSkeletonType*, 2>> skeletonTypes;
    std::unique_ptr<CAnimSystemHandle> handle;
    std::unique_ptr<CPhysSystem> ownPhysics;
    // The main window's skeleton manager when this front end installed it
    // as the one skeleton types take their engine skeletons from; it is
    // removed again with the front end.
    jrx::SkeletonManager* linkedSkeletons = nullptr;

    static CBasicAnimSystem* current;
};
