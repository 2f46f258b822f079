/*
 * Reads a skeleton type record, prepares its animation types for use and writes the record back.
 * Load repeats LoadBody, which hands each keyword to ReadField until one is not its own. The first
 * MASKS or ANIM_TYPES block loads the skeleton, so NAME and the skeleton's file name must come
 * before either. Nested records may install their own keyword table in the stream, so this code
 * installs its table again before reading or writing further keywords. Prepare works on the loaded
 * animation types and runs once until they are cleared.
 */
#include "anim/types/SkeletonType.h"

#include <algorithm>

#include "anim/io/RelativePath.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/system/AnimSystem.h"
#include "anim/types/AnimType.h"
#include "anim/types/SkeletonTypeKeywords.h"
#include "anim/types/TreeKeywords.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/Bone.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

CSkeletonType::CSkeletonType() : pool(std::make_unique<CAnimPool>(this)), skeletonCopy(new ZYMO::CSkeleton) {}

// The order matters: masks were built on the address of the skeleton, and the engine skeleton's
// bones point at its world matrices, so both go before the skeleton is cleared.
CSkeletonType::~CSkeletonType()
{
    ClearAnimTypes();
    masks.clear();
    if (engineSkeleton && engineSkeleton->GetManager()) engineSkeleton->GetManager()->ReleaseSkeleton(engineSkeleton);
    bodyTemplate.reset();
    skeletonCopy.reset();
    skeleton.Clear();
    pool.reset();
}

void CSkeletonType::ClearAnimTypes()
{
    animTypes.clear();
    // Lets Prepare run again for types added later.
    prepared = false;
}

// Nothing is put between the two parts, so the system folder must end with a slash: "anims/" and
// NAME man give "anims/man/".
tvk::CString CSkeletonType::GetAnimFolder() const
{
    tvk::CString folder(systemFolder);
    folder.AppendString(name);
    folder.AppendCStr("/");
    return folder;
}

int CSkeletonType::Init(const tvk::CString& file, const tvk::CString* second)
{
    if ((second ? skeleton.LoadJointTree(*second) : skeleton.LoadExport(file)) != 0) return -1;
    skeletonCopy = std::make_unique<ZYMO::CSkeleton>(skeleton);
    // Without a manager or an engine skeleton the type still counts as loaded; it just has no
    // model skeleton to drive.
    if (!g_animSkeletonManager) return 0;
    if (engineSkeleton) g_animSkeletonManager->ReleaseSkeleton(engineSkeleton);
    engineSkeleton = g_animSkeletonManager->GetSkeleton(file.CStr(), false);
    if (!engineSkeleton) return 0;
    // The two skeletons may differ in bone count: with 60 and 55 bones, only 0 to 54 are linked.
    // The links are raw addresses into this type's skeleton, so its bones must stay in place while
    // the engine skeleton uses them.
    const int count = std::min(skeleton.GetBoneCount(), engineSkeleton->GetBoneCount());
    for (int i = 0; i < count; ++i) engineSkeleton->GetBone(i)->SetMatrixSource(&skeleton.GetBone(i)->worldMatrix);
    return 0;
}

CStdAnimType* CSkeletonType::CreateAnimType(jrx::CLoadStream& stream)
{
    anim_tree::gKeywords.Install(stream);
    if (stream.ReadKeyword() == anim_tree::kAnimType) return new CAnimType(this, nullptr);
    stream.UnreadToken();
    return nullptr;
}

int CSkeletonType::EndKeyword() const { return skeleton_type::kEndOfSkeletonType; }
int CSkeletonType::HeadKeyword() const { return skeleton_type::kSkeletonType; }

int CSkeletonType::Load(jrx::CLoadStream& stream)
{
    using namespace skeleton_type;
    for (;;) {
        gKeywords.Install(stream);
        if (stream.ReadKeyword() == EndKeyword()) return PostLoad();
        stream.UnreadToken();
        const int64_t before = stream.BytesLeft();
        // Catches words nobody knows. ReadField returns 1 for such a word, LoadBody pushes it back
        // and reports success, and the byte count has not dropped; without this test the loop
        // would never end.
        if (LoadBody(stream) != 0 || stream.BytesLeft() >= before) return -1;
    }
}

int CSkeletonType::LoadBody(jrx::CLoadStream& stream)
{
    using namespace skeleton_type;
    for (;;) {
        gKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        const int result = ReadField(stream, keyword);
        if (result == 1) {
            stream.UnreadToken();
            return 0;
        }
        if (result < 0) return -1;
    }
}

// Returns 0 when the keyword was handled, -1 on an error, and 1 when it is not a field, in which
// case LoadBody pushes it back for Load or a derived class.
int CSkeletonType::ReadField(jrx::CLoadStream& stream, int keyword)
{
    using namespace skeleton_type;
    auto readPath = [&stream](tvk::CString& into) {
        const char* text = stream.ReadString();
        if (!text || !ZYMO::IsRelativePath(text)) return -1;
        into.Assign(text);
        return 0;
    };
    switch (keyword) {
    case kName:
        if (readPath(name) != 0) return -1;
        // The pool's folder follows from the name, so it is set before any animation type can ask
        // the pool for files.
        pool->SetFolder(GetAnimFolder());
        return 0;
    case kFileName: return readPath(fileName);
    case kJrxFileName: return readPath(jrxFileName);
    case kPhysBodyFileName: return readPath(physBodyFileName);
    case kAnimTypes: return ReadAnimTypes(stream);
    case kMasks: return ReadMasks(stream);
    // ReadAnimTypes consumes this keyword itself, so seeing it here means there was no opening
    // ANIM_TYPES.
    case kEndOfAnimTypes: return -1;
    default: return 1;
    }
}

int CSkeletonType::LoadSkeleton()
{
    if (skeletonLoaded) return 0;
    skeletonLoaded = true;
    tvk::CString path = GetAnimFolder();
    path.AppendString(jrxFileName);
    // The name moves to fileName, replacing any FILENAME read earlier, and SaveBody writes it back
    // under JRXFILENAME. The path must be built first, while jrxFileName still holds it.
    fileName = jrxFileName;
    jrxFileName = tvk::CString();
    return Init(path, nullptr);
}

int CSkeletonType::ReadAnimTypes(jrx::CLoadStream& stream)
{
    using namespace skeleton_type;
    if (LoadSkeleton() != 0) return -1;
    for (;;) {
        std::unique_ptr<CStdAnimType> type(CreateAnimType(stream));
        // Null means the next token opens no animation type; it was pushed back and must be the
        // end keyword. A type whose Read fails is freed by the unique_ptr, while those already
        // stored remain.
        if (!type) break;
        if (type->Read(stream) != 0) return -1;
        animTypes.push_back(std::move(type));
    }
    gKeywords.Install(stream);
    return stream.ReadKeyword() == kEndOfAnimTypes ? 0 : -1;
}

int CSkeletonType::ReadMasks(jrx::CLoadStream& stream)
{
    using namespace skeleton_type;
    // A record may hold only one MASKS block; a second one fails the load.
    if (masksRead) return -1;
    masksRead = true;
    if (LoadSkeleton() != 0) return -1;
    for (;;) {
        gKeywords.Install(stream);
        const int keyword = stream.ReadKeyword();
        if (keyword == kEndOfMasks) return 0;
        if (keyword != kMask) return -1;
        const char* text = stream.ReadString();
        if (!text || !ZYMO::IsRelativePath(text)) return -1;
        auto mask = std::make_unique<CSkeletonMask>(&skeleton);
        mask->name.Assign(text);
        tvk::CString path = GetAnimFolder();
        // With NAME man, MASK arms reads "man/_Masks/arms.txt" below the system folder. The name
        // was checked as a relative path before it is used here.
        path.AppendCStr("_Masks/").AppendString(mask->name).AppendCStr(".txt");
        if (mask->LoadFromFile(path) != 0) return -1;
        masks.push_back(std::move(mask));
    }
}

int CSkeletonType::PostLoad()
{
    if (!physBodyFileName.GetText() || !*physBodyFileName.GetText()) return 0;
    bodyTemplate.reset();
    auto body = std::make_unique<CRagdollBody>();
    tvk::CString path = GetAnimFolder();
    path.AppendString(physBodyFileName);
    if (body->LoadFromFile(path.GetText()) != 0) return -1;
    bodyTemplate = std::move(body);
    return 0;
}

void CSkeletonType::Prepare()
{
    if (prepared) return;
    // Set before the loop, so a call that comes back here during the work returns at once.
    prepared = true;
    for (const auto& type : animTypes) {
        // Each type is resolved and its activity updated before its parameters are derived, and it
        // is finished before the next one starts.
        type->Resolve();
        type->UpdateActive();
        type->ComputeDerivedParams();
    }
    pool->ReportMemory();
}

int CSkeletonType::Save(jrx::CSaveStream& stream)
{
    using namespace skeleton_type;
    gKeywords.Install(stream);
    stream.WriteKeywordLine(HeadKeyword());
    stream.IndentIn();
    const int result = SaveBody(stream);
    gKeywords.Install(stream);
    stream.IndentOut();
    // Written even when the body reported an error, so the record is still closed; the caller
    // learns of the failure from the result.
    stream.WriteKeywordLine(EndKeyword());
    return result;
}

int CSkeletonType::SaveBody(jrx::CSaveStream& stream)
{
    using namespace skeleton_type;
    gKeywords.Install(stream);
    stream.WriteKeywordStringLine(kName, name);
    if (jrxFileName.GetText()) stream.WriteKeywordStringLine(kFileName, jrxFileName);
    // Whenever the skeleton came from a file: a type that got no engine
    // skeleton must still name its skeleton, or the saved file cannot load.
    if (engineSkeleton || (skeletonLoaded && fileName.GetText())) stream.WriteKeywordStringLine(kJrxFileName, fileName);
    if (physBodyFileName.GetText()) stream.WriteKeywordStringLine(kPhysBodyFileName, physBodyFileName);
    // Masks go out ahead of the animation types, so on loading they are in place before the first
    // type is read. The block is written even when there are no masks.
    stream.WriteKeywordLine(kMasks);
    stream.IndentIn();
    for (const auto& mask : masks) stream.WriteKeywordStringLine(kMask, mask->name);
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfMasks);
    stream.WriteKeywordLine(kAnimTypes);
    stream.IndentIn();
    int result = 0;
    for (const auto& type : animTypes) {
        // One failed type does not stop the others: the rest are still written and -1 is returned
        // at the end.
        if (type->Write(stream) != 0) result = -1;
        gKeywords.Install(stream);
        stream.EndLine();
    }
    stream.IndentOut();
    stream.WriteKeywordLine(kEndOfAnimTypes);
    return result;
}

// Searches in load order, so of two types with the same name only the first is found. The type
// stays owned here, and the pointer ends with ClearAnimTypes.
CStdAnimType* CSkeletonType::FindAnimType(const char* typeName) const
{
    for (const auto& type : animTypes)
        if (type->name.Equals(typeName)) return type.get();
    return nullptr;
}

// Also returns the first match, or null; the mask lives as long as this skeleton type.
const CSkeletonMask* CSkeletonType::FindMask(const char* maskName) const
{
    for (const auto& mask : masks)
        if (mask->name.Equals(maskName)) return mask.get();
    return nullptr;
}
