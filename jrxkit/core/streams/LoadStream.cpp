#include "jrxkit/core/streams/LoadStream.h"

#include <cstring>

#include "jrxkit/core/streams/TextLoadStream.h"

namespace jrx {

CLoadStream::~CLoadStream() = default;

void CLoadStream::SetKeywords(const char* const* names, const int* ids, const void* spare, int* counters, int count, int spareWord)
{
    keywordNames = names;
    keywordIdTable = ids;
    keywordSpare = spare;
    keywordCounters = counters;
    keywordCount = count;
    keywordSpareWord = spareWord;
    keywordIds = false;
}

void CLoadStream::SetKeywordsEx(const char* const* names, const int* ids, const void* spare, int* counters, int count, int spareWord)
{
    SetKeywords(names, ids, spare, counters, count, spareWord);
    keywordIds = true;
}

int CLoadStream::FindKeyword(const char* name) const
{
    if (!name || !*name || !keywordNames || !keywordIdTable)
        return -1;
    for (int i = 0; i < keywordCount; ++i) {
        if (keywordNames[i] && std::strcmp(keywordNames[i], name) == 0) {
            if (keywordCounters)
                ++keywordCounters[i];
            return keywordIdTable[i];
        }
    }
    return -1;
}

int CLoadStream::CountKeywordId(int id) const
{
    if (!keywordIdTable)
        return -1;
    for (int i = 0; i < keywordCount; ++i) {
        if (keywordIdTable[i] == id) {
            if (keywordCounters)
                ++keywordCounters[i];
            return id;
        }
    }
    return -1;
}

void CLoadStream::StoreTypeName(const char* name)
{
    typeName.assign(name);
    hasTypeName = true;
}

const char* CLoadStream::Deliver(const std::string& token, char* buffer, size_t capacity)
{
    if (!buffer || capacity == 0)
        return token.c_str();
    const size_t length = std::min(token.size(), capacity - 1);
    std::memcpy(buffer, token.data(), length);
    buffer[length] = 0;
    return buffer;
}

const char16_t* CLoadStream::Deliver(const std::u16string& token, char16_t* buffer, size_t capacity)
{
    if (!buffer || capacity == 0)
        return token.c_str();
    const size_t length = std::min(token.size(), capacity - 1);
    std::memcpy(buffer, token.data(), length * sizeof(char16_t));
    buffer[length] = 0;
    return buffer;
}

CLoadStream* CLoadStream::CreateLoadStream(const char* text, int /*length*/)
{
    return new CTextLoadStream(text, text ? std::strlen(text) : 0);
}

}  // namespace jrx
