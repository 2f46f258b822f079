/*
 * Keeps one shader parameter as a packed block of 4-byte components and, for samplers, a second
 * list with the texture animations bound to its elements. Set and SetRange write the block,
 * BindTexture looks up the slot indices in it and binds animations, and UnbindTexture goes back to
 * plain indices. A non-null pointer in the bound list stands for one counted reference, so it has
 * to go through GiveBack before it is dropped. SetIfChanged and SetRange leave dirty, location and
 * isDefault alone when nothing changes, which spares a new upload.
 */
#include "jrxkit/core/render/materials/MaterialParam.h"

#include <cstring>

#include "jrxkit/core/render/RenderReport.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"

namespace jrx {

namespace {

void AddRef(TexAnimBasic* animation)
{
    if (animation) animation->AddRef();
}

// Returns the reference through the animation's manager when it has one, else by Unref. The
// pointer is nulled either way, so GetBoundTexture reports the element as unbound and a second
// call does nothing.
void GiveBack(TexAnimBasic*& animation)
{
    if (!animation) return;
    if (TexAnimManager* manager = animation->GetManager())
        manager->ReleaseAnimation(&animation);
    else
        animation->Unref();
    animation = nullptr;
}

}  // namespace

int ParamComponents(int type)
{
    switch (type) {
    case 1:
    case 5:
    case 9: return 1;
    case 2:
    case 6:
    case 10: return 2;
    case 3:
    case 7:
    case 11: return 3;
    case 4:
    case 8:
    case 12:
    case 13: return 4;
    case 14: return 9;
    case 15: return 16;
    default: return type >= 16 && type <= 23 ? 1 : 0;
    }
}

bool ParamIsFloat(int type) { return (type >= 1 && type <= 4) || (type >= 13 && type <= 15); }
bool ParamIsSampler(int type) { return type >= 16 && type <= 23; }

SMaterialParam::SMaterialParam(const SMaterialParam& other)
{
    Set(other.parameterIndex, other.semantic, other.type, other.count, other.value.get());
    if (!other.bound.empty()) {
        bound = other.bound;
        for (TexAnimBasic* a : bound) AddRef(a);
    }
    if (other.isDefault) isDefault = true;
}

SMaterialParam& SMaterialParam::operator=(const SMaterialParam& other)
{
    if (this == &other) return *this;
    SetIfChanged(other.parameterIndex, other.semantic, other.type, other.count, other.value.get());
    // Textures bound here before are already given back, since SetIfChanged returns early only
    // with an empty list. The other value keeps its own references meanwhile, so an animation both
    // share survives the exchange.
    if (bound != other.bound) {
        ReleaseTextures();
        bound = other.bound;
        for (TexAnimBasic* a : bound) AddRef(a);
        dirty = true;
    }
    // Equal bytes leave a flag that was already set standing: a material value that matches the
    // effect's default still counts as default, and WriteEffectBlock omits it.
    if (other.isDefault) isDefault = true;
    return *this;
}

SMaterialParam::SMaterialParam(SMaterialParam&& other) noexcept { TakeOver(other); }

SMaterialParam& SMaterialParam::operator=(SMaterialParam&& other) noexcept
{
    if (this == &other) return *this;
    // Has to come before TakeOver, which overwrites the pointer list without giving any reference
    // back.
    ReleaseTextures();
    TakeOver(other);
    return *this;
}

void SMaterialParam::TakeOver(SMaterialParam& other) noexcept
{
    parameterIndex = other.parameterIndex;
    semantic = other.semantic;
    type = other.type;
    count = other.count;
    value = std::move(other.value);
    valueSize = other.valueSize;
    bound = std::move(other.bound);
    isDefault = other.isDefault;
    // A location belongs to one linked program, so the new holder has to look it up again.
    location = -1;
    dirty = true;
    other.valueSize = 0;
    other.count = 0;
    other.bound.clear();
}

SMaterialParam::~SMaterialParam() { ReleaseTextures(); }

void SMaterialParam::ReleaseTextures()
{
    for (TexAnimBasic*& a : bound) GiveBack(a);
    bound.clear();
}

void SMaterialParam::Resize(uint32_t bytes, bool filled)
{
    if (bytes == valueSize && (value || bytes == 0)) return;
    value.reset(!bytes ? nullptr : filled ? new uint8_t[bytes] : new uint8_t[bytes]());
    valueSize = bytes;
}

void SMaterialParam::Set(int index, int semanticValue, int typeValue, uint32_t countValue, const void* source)
{
    ReleaseTextures();
    parameterIndex = index;
    semantic = semanticValue;
    type = typeValue;
    // Counts come from files: anything beyond 64 K elements is refused as
    // an empty value.
    count = countValue <= 65536 ? countValue : 0;
    // The product fits 32 bits: the largest value is 65536 matrices of 16 components, 65536 * 16 *
    // 4 = 4194304 bytes.
    Resize(count * uint32_t(ParamComponents(type)) * 4u, source != nullptr);
    if (source && valueSize) std::memcpy(value.get(), source, valueSize);
    location = -1;
    dirty = true;
    isDefault = false;
}

void SMaterialParam::SetIfChanged(int index, int semanticValue, int typeValue, uint32_t countValue, const void* source)
{
    if (index == parameterIndex && semanticValue == semantic && typeValue == type && countValue == count &&
        bound.empty() && (!source || valueSize == 0 || std::memcmp(source, value.get(), valueSize) == 0))
        return;
    Set(index, semanticValue, typeValue, countValue, source);
}

void SMaterialParam::SetRange(uint32_t elements, uint32_t first, const void* source)
{
    // The sum is taken in 64 bits; in 32 bits a first of 4294967295 with 2 elements would wrap to
    // 1 and pass.
    if (uint64_t(first) + elements > count) {
        JRX_RENDER_REPORT("offset+size <= this->size");
        return;
    }
    const uint32_t elementBytes = uint32_t(ParamComponents(type)) * 4u;
    uint8_t* target = value.get() + size_t(first) * elementBytes;
    const size_t bytes = size_t(elements) * elementBytes;
    const bool anyBound = !bound.empty();
    // Equal bytes end the call only while nothing is bound. Under a binding the bytes are the old
    // slot index, and writing the same index must still remove the animation.
    if (!anyBound && (bytes == 0 || std::memcmp(target, source, bytes) == 0)) return;
    for (uint32_t i = first; anyBound && i < first + elements; ++i) GiveBack(bound[i]);
    std::memcpy(target, source, bytes);
    dirty = true;
    isDefault = false;
}

TexAnimBasic* SMaterialParam::GetBoundTexture(uint32_t element) const
{
    return element < bound.size() ? bound[element] : nullptr;
}

int32_t SMaterialParam::GetInt(uint32_t element) const
{
    const uint32_t components = uint32_t(ParamComponents(type));
    // The whole element must lie inside the value although only its first component is read:
    // element 1 of an INT_VEC2 starts at byte 8 and needs 16 bytes. BindTexture takes the -1 as no
    // slot.
    if (!value || components == 0 || (uint64_t(element) + 1) * components * 4 > valueSize) return -1;
    int32_t v;
    std::memcpy(&v, value.get() + size_t(element) * components * 4, 4);
    return v;
}

void SMaterialParam::BindTexture(const std::vector<TexAnimBasic*>& textures)
{
    if (!IsSampler()) return;
    for (uint32_t i = 0; i < count; ++i) {
        // Elements bound earlier keep their animation and reference, so repeated calls only fill
        // gaps. The slot index stays in the value's bytes below the binding.
        if (GetBoundTexture(i)) continue;
        const int32_t index = GetInt(i);
        if (index < 0 || size_t(index) >= textures.size() || !textures[index]) continue;
        if (bound.empty()) bound.assign(count, nullptr);
        bound[i] = textures[index];
        AddRef(bound[i]);
    }
}

void SMaterialParam::UnbindTexture(int index)
{
    ReleaseTextures();
    for (uint32_t i = 0; i < count && value; ++i) std::memcpy(value.get() + size_t(i) * 4, &index, 4);
    dirty = true;
    isDefault = false;
}

int SMaterialParam::Compare(const SMaterialParam& other) const
{
    if (parameterIndex != other.parameterIndex) return 0;
    // A shorter other value ranks as smaller, which also keeps the byte loop inside its block.
    if (other.valueSize < valueSize) return 2;
    for (uint32_t i = 0; i < valueSize; ++i) {
        if (value[i] != other.value[i]) return value[i] > other.value[i] ? 2 : 3;
    }
    // Bound samplers hold animations, not bytes.
    for (uint32_t i = 0; i < count; ++i) {
        const auto a = reinterpret_cast<uintptr_t>(GetBoundTexture(i));
        const auto b = reinterpret_cast<uintptr_t>(other.GetBoundTexture(i));
        if (a != b) return a > b ? 2 : 3;
    }
    return 1;
}

int SMaterialParam::CompareTexture(const SMaterialParam& other, const std::vector<TexAnimBasic*>& textures) const
{
    if (parameterIndex != other.parameterIndex) return 0;
    if (count == 0) return 1;
    for (uint32_t i = 0; i < count; ++i) {
        // When the other value has fewer elements, its element 0 stands in for the rest. An index
        // outside the list selects null, which equals an unbound element here.
        const int32_t index = other.GetInt(i < other.count ? i : 0);
        const TexAnimBasic* selected = index >= 0 && size_t(index) < textures.size() ? textures[index] : nullptr;
        const auto mine = reinterpret_cast<uintptr_t>(GetBoundTexture(i));
        const auto theirs = reinterpret_cast<uintptr_t>(selected);
        if (mine != theirs) return mine > theirs ? 2 : 3;
    }
    return 1;
}

}  // namespace jrx
