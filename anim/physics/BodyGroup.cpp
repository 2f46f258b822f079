#include "anim/physics/BodyGroup.h"

#include <algorithm>
#include <cmath>

#include "anim/physics/CashKarp.h"
#include "anim/physics/PhysBodyEntry.h"
#include "anim/physics/PhysSystemBase.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/RagdollBody.h"

CBodyGroupMember::CBodyGroupMember(CRagdollBody* body, CPhysBodyEntry* entry) : body(body), entry(entry)
{
    for (int r = 0; r < kStages; ++r) stageList[r] = &stages[r];
}

bool CBodyGroupMember::Prepare()
{
    const int n = body->DofCount();
    if (prepared && increment.Count() == n) return true;
    prepared = false;
    for (CBodyState& s : stages)
        if (!s.Resize(n, false, true, true)) return false;
    if (!increment.Resize(n, false, true, true)) return false;
    prepared = true;
    return true;
}

CBodyGroup::CBodyGroup(CPhysSystemBase* system)
    : system(system), currentStep(phys::kPhysInitialStep), stepSize(phys::kPhysInitialStep)
{}

int CBodyGroup::FindMember(const CRagdollBody* body) const
{
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i]->body == body) return static_cast<int>(i);
    return -1;
}

bool CBodyGroup::AddMember(CPhysBodyEntry* entry)
{
    if (!entry || !entry->body) return false;
    for (const auto& m : members)
        if (m->entry == entry) return true;
    if (members.empty()) {
        stepSize = entry->stepSize;
        t0 = entry->t0;
        t1 = entry->t1;
    }
    members.push_back(std::make_unique<CBodyGroupMember>(entry->body, entry));
    RemakePairTable();
    return true;
}

bool CBodyGroup::RemoveMember(const CPhysBodyEntry* entry)
{
    const auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m->entry == entry; });
    if (it == members.end()) return false;
    members.erase(it);
    RemakePairTable();
    return true;
}

int CBodyGroup::PairIndex(int i, int j)
{
    if (i > j) std::swap(i, j);
    return j * (j + 1) / 2 + i;
}

void CBodyGroup::RemakePairTable()
{
    const size_t n = members.size();
    pairTable.assign(n * (n + 1) / 2, 0);
}

void CBodyGroup::ClearPairTable() { std::fill(pairTable.begin(), pairTable.end(), 0); }

void CBodyGroup::CollideMember(CRagdollBody& body)
{
    const int a = FindMember(&body);
    if (a < 0) return;
    for (int i = 0; i < MemberCount(); ++i) {
        if (i == a) continue;
        unsigned char& met = pairTable[static_cast<size_t>(PairIndex(a, i))];
        if (met) continue;
        body.CollideWithBody(*members[static_cast<size_t>(i)]->body);
        met = 1;
    }
}

bool CBodyGroup::AnyMemberActive() const
{
    return std::any_of(members.begin(), members.end(), [](const auto& m) { return m->entry->active; });
}

void CBodyGroup::SetMembersT0(float t)
{
    for (auto& m : members)
        if (m->entry->active) m->entry->t0 = t;
}

void CBodyGroup::SetMembersT1(float t)
{
    for (auto& m : members) {
        if (!m->entry->active) continue;
        m->body->SetTimeByInterpolation(t);
        m->body->ArchiveState();
        m->entry->t1 = t;
    }
}

void CBodyGroup::SetMembersStepSize(float h)
{
    for (auto& m : members)
        if (m->entry->active) m->entry->stepSize = h;
}

void CBodyGroup::ArchiveAll()
{
    for (auto& m : members)
        if (m->entry->active) m->body->ArchiveState();
}

void CBodyGroup::RestoreAll()
{
    for (auto& m : members)
        if (m->entry->active) m->body->RestoreArchive();
}

void CBodyGroup::SaveOldStates()
{
    for (auto& m : members)
        if (m->entry->active) m->body->SaveOldState();
}

void CBodyGroup::EvaluateStage(int r)
{
    ClearPairTable();
    for (auto& m : members) {
        if (!m->entry->active) continue;
        m->body->ComputeAccelerations();
        m->stages[r].CopyRange(m->body->GetState());
    }
}

void CBodyGroup::ApplyRow(int row, float h, float fraction)
{
    cash_karp::SScratch& s = cash_karp::Scratch();
    for (auto& m : members) {
        if (!m->entry->active) continue;
        CRagdollBody& body = *m->body;
        const int first = body.FirstDof();
        const int last = body.LastDof();
        if (last > cash_karp::kCapacity) continue;
        m->increment.SetRange(first, last);
        // Row r weighs the stages before it only (a later stage may still
        // hold another step's values).
        m->increment.Combine(std::min(row, cash_karp::kStages), cash_karp::kRows[row], m->stageList);
        for (int i = first; i < last; ++i) {
            s.dq[i] = h * m->increment.Velocities()[i];
            s.dv[i] = h * m->increment.Accelerations()[i];
        }
        body.ApplyIncrement(s.dq, s.dv, fraction * h, cash_karp::kCapacity);
        body.GetState().time = m->entry->t0 + fraction * h;
    }
}

float CBodyGroup::Step(float h)
{
    for (auto& m : members) {
        if (!m->entry->active) continue;
        if (!m->Prepare()) {
            system->abortStep = true;
            return -1.0f;
        }
        // Stage buffers cover the body's simulated range.
        for (CBodyState& s : m->stages) s.SetRange(m->body->FirstDof(), m->body->LastDof());
    }
    currentStep = h;
    SaveOldStates();
    for (auto& m : members)
        if (m->entry->active) m->entry->SetStageTime(m->entry->t0, 0.0f);
    EvaluateStage(0);
    if (system->abortStep) return -1.0f;
    for (auto& m : members)
        if (m->entry->active) system->PreStep(*m->body);
    for (int r = 1; r < cash_karp::kStages; ++r) {
        ApplyRow(r, h, cash_karp::kFractions[r]);
        for (auto& m : members)
            if (m->entry->active) m->entry->SetStageTime(m->entry->t0 + cash_karp::kFractions[r] * h, 0.0f);
        EvaluateStage(r);
        if (system->abortStep) return -1.0f;
    }
    ApplyRow(cash_karp::kStages, h, 1.0f);
    return EstimateError();
}

float CBodyGroup::EstimateError()
{
    cash_karp::SErrorMin minQ;
    cash_karp::SErrorMin minV;
    const float* const e = cash_karp::kErrors;
    const float h = currentStep;
    bool finite = true;
    for (auto& m : members) {
        if (!m->entry->active) continue;
        const CRagdollBody& body = *m->body;
        const int n = body.DofCount();
        const CBodyState* k = m->stages;
        for (int i = body.FirstDof(); i < body.LastDof(); ++i) {
            float errQ = 0.0f;
            float errV = 0.0f;
            for (int r = 0; r < cash_karp::kStages; ++r) {
                if (r == 1) continue;
                errQ += e[r] * k[r].Velocities()[i];
                errV += e[r] * k[r].Accelerations()[i];
            }
            const float tq = i < n && body.CoordinateTolerance() ? body.CoordinateTolerance()[i] : 0.0f;
            const float tv = i < n && body.VelocityTolerance() ? body.VelocityTolerance()[i] : 0.0f;
            minQ.Offer(tq, h * errQ, i);
            minV.Offer(tv, h * errV, i);
            finite = finite && std::isfinite(body.GetState().Coordinates()[i]) &&
                     std::isfinite(body.GetState().Velocities()[i]);
        }
    }
    system->limitingIndexQ = minQ.index;
    system->limitingIndexV = minV.index;
    system->limitedByQ = minQ.ratio < minV.ratio;
    system->limitedByV = !system->limitedByQ;
    ratio = system->limitedByQ ? minQ.ratio : minV.ratio;
    if (!finite || !minQ.finite || !minV.finite) ratio = -1.0f;
    return ratio;
}
