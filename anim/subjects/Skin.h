#pragma once
// The rendered models a subject shows, skinned to the subject's engine
// skeleton so that they move with the animation. The skin holds one
// model-manager reference for each model of `models` and for the two extra
// models; `extraModels` holds none and is only emptied. Models are given
// back to g_animModelManager (without deleting shared ones); a model the
// manager does not list is only forgotten. Main thread only.
#include <vector>

class CMemoryStats;
class CSubject;
namespace jrx {
class Model;
class ModelManager;
}  // namespace jrx

// The model manager of the program's main window, which the skins give
// their models back to; whoever opens the animation system sets it from
// BasicOglWnd::GetModelManager. Without one, Clear forgets the models.
extern jrx::ModelManager* g_animModelManager;

namespace ZYMO {

class CSkin {
public:
    explicit CSkin(CSubject* subject) : owner(subject) {}
    // Clear.
    virtual ~CSkin();
    CSkin(const CSkin&) = delete;
    CSkin& operator=(const CSkin&) = delete;

    // "ZYMO::CSkin" with the skin's size, then the held models' own rows.
    virtual CMemoryStats& AddMemoryStats(CMemoryStats& stats) const;
    // Attaches every held model to the owner's engine skeleton (nothing
    // without one).
    void Bind();
    // Detaches and releases every held model; the lists are emptied and
    // the extra models cleared.
    void Clear();

    CSubject* GetOwner() const { return owner; }

    std::vector<jrx::Model*> models;
    std::vector<jrx::Model*> extraModels;  // no references held
    jrx::Model* extraModelA = nullptr;
    jrx::Model* extraModelB = nullptr;

private:
    void ReleaseHeld(jrx::Model*& model);

    CSubject* owner;
};

}  // namespace ZYMO
