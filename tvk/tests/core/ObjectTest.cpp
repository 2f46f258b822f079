/*
 * Checks the base object with its class records, the locks, two random generators and the plain
 * text helpers. Objects and class records keep state for the whole process, a live count and a
 * linked list, so the tests compare with values read beforehand and put the list back. The
 * generators are checked by running two of them side by side from the same seed or a restored
 * state.
 */
#include "tvk/object/Lock.h"
#include "tvk/object/Object.h"
#include "tvk/object/RandomLcg.h"
#include "tvk/object/RandomR250.h"
#include "tvk/strings/TextOps.h"
#include "tvk/codec/Md5Sum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>

namespace {

TEST(Object, IdsAndLiveCount)
{
    // Other objects may be alive in the process, so the test measures the change and not the
    // absolute count.
    const uint32_t live = tvk::CObject::GetLiveCount();
    {
        tvk::CObject first;
        tvk::CObject second;
        // Ids are given out in order of construction; the difference of 1 holds because nothing is
        // constructed in between.
        EXPECT_EQ(second.GetId(), first.GetId() + 1);
        EXPECT_EQ(tvk::CObject::GetLiveCount(), live + 2);
        EXPECT_STREQ(first.GetClassName(), "CObject");
    }
    EXPECT_EQ(tvk::CObject::GetLiveCount(), live);
}

TEST(Object, RecordsAnswerForDerivedClasses)
{
    // Create returns a new object that the caller has to delete, here through the base pointer.
    std::unique_ptr<tvk::CObject> digest(tvk::Cmd5sum::classRecord.Create());
    ASSERT_NE(digest, nullptr);
    EXPECT_STREQ(digest->GetClassName(), "Cmd5sum");
    EXPECT_EQ(digest->GetObjectSize(), static_cast<int32_t>(sizeof(tvk::Cmd5sum)));
    EXPECT_TRUE(digest->GetClassRecord()->IsKindOf(tvk::CObject::classRecord));
    // The relation runs from a class to its base only.
    EXPECT_FALSE(tvk::CObject::classRecord.IsKindOf(tvk::Cmd5sum::classRecord));
    EXPECT_EQ(tvk::CObject::classRecord.parent, nullptr);
}

TEST(Object, RegistrationWithoutGuardStartsANewList)
{
    const tvk::CClassRecord* const head = tvk::CClassRecord::listHead;
    // The guard value tells whether the list head can be relied on during registration; it has to
    // be valid for the first half of this test.
    ASSERT_EQ(tvk::CClassRecord::listGuard, tvk::CClassRecord::kListGuard);
    const tvk::CClassRecord chained("Chained", 8, nullptr, &tvk::CObject::classRecord);
    // With the guard in place a new record goes to the front and links to the former head.
    EXPECT_EQ(chained.next, head);

    tvk::CClassRecord::listGuard = 0;
    const tvk::CClassRecord fresh("Fresh", 8, nullptr, &tvk::CObject::classRecord);
    // Without the guard value the old head is ignored: the record starts a list by itself and sets
    // the guard.
    EXPECT_EQ(fresh.next, nullptr);
    EXPECT_EQ(tvk::CClassRecord::listGuard, tvk::CClassRecord::kListGuard);
    // A record made with a null factory creates nothing.
    EXPECT_EQ(fresh.Create(), nullptr);
    tvk::CClassRecord::listHead = head;  // the test's records go out of scope
}

TEST(Lock, CriticalSectionIsRecursiveAndExcludes)
{
    tvk::CCriticalSectionLock lock;
    lock.Init();
    int counter = 0;
    lock.Lock();
    lock.Lock();  // again on the owning thread
    // The thread may start at any time, yet its write has to wait until the main thread has
    // unlocked as often as it locked.
    std::thread other([&] {
        tvk::CLockGuard guard(lock);
        counter = 2;
    });
    counter = 1;
    EXPECT_EQ(counter, 1);  // the other thread waits for both unlocks
    lock.Unlock();
    // One of two locks is still held, so the value cannot have changed yet.
    EXPECT_EQ(counter, 1);
    lock.Unlock();
    other.join();
    EXPECT_EQ(counter, 2);
    // The join comes first, so no thread can still be using the lock when it is destroyed.
    lock.Destroy();

    tvk::CLock nothing;  // the base does nothing
    nothing.Lock();
    nothing.Lock();
    nothing.Unlock();
}

TEST(RandomR250, Ranges)
{
    tvk::CRandomR250 random(12345);
    for (int i = 0; i < 5000; ++i) {
        EXPECT_LE(random.Next(), 32767u);
        EXPECT_LT(random.Random(6), 6u);
        EXPECT_EQ(random.Random(1), 0u);
        const float fraction = random.Fraction();
        EXPECT_GE(fraction, 0.0f);
        EXPECT_LT(fraction, 1.0f);
        // The bound may lie above 32767, the largest value of a single Next.
        EXPECT_LT(random.Random(100000), 100000u);
    }
    // A bound of 0 gives 0, where a plain remainder would divide by zero.
    EXPECT_EQ(random.Random(0), 0u);

    tvk::CRandomR250 same(12345), other(54321);
    tvk::CRandomR250 again(12345);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const uint32_t value = same.Next();
        EXPECT_EQ(value, again.Next());
        differences += value != other.Next();
    }
    // Two seeds may agree on a draw by chance, so up to nine equal values in 100 are tolerated.
    EXPECT_GT(differences, 90);
}

// A state read back goes on as the generator it was taken from; an index
// outside the table is refused and a loaded word keeps its 16 bits.
TEST(RandomR250, AStateRestoredDrawsWhatTheSavedOneWould)
{
    tvk::CRandomR250 saved(777);
    for (int i = 0; i < 300; ++i) saved.Random(37);
    tvk::CRandomR250 loaded;
    ASSERT_TRUE(loaded.SetState(saved.GetIndex(), saved.GetTable()));
    for (int i = 0; i < 600; ++i) EXPECT_EQ(loaded.Random(1000), saved.Random(1000));
    EXPECT_EQ(tvk::CRandomR250().Next(), tvk::CRandomR250(1).Next()) << "an unseeded generator starts from 1";

    tvk::CRandomR250::Table wide{};
    wide.fill(0xABCD1234u);
    EXPECT_FALSE(loaded.SetState(tvk::CRandomR250::kTableSize, wide));
    // Both generators have made the same number of draws since the restore, so their indexes must
    // still match.
    EXPECT_EQ(loaded.GetIndex(), saved.GetIndex()) << "a refused state changes nothing";
    ASSERT_TRUE(loaded.SetState(249, wide));
    // 0xABCD1234 keeps its low 16 bits, 0x1234.
    for (const uint32_t word : loaded.GetTable()) EXPECT_EQ(word, 0x1234u);
    for (int i = 0; i < 1000; ++i) EXPECT_LT(loaded.Random(65535), 65535u);
}

TEST(RandomLcg, SequenceOfTheCLibraryRange)
{
    // The C library's first draws after its default seed of 1.
    tvk::CRandomLcg random;
    // From state 1 the first step gives 214013 + 2531011 = 2745024, and shifted right by 16 that
    // is 41.
    for (const uint32_t expected : {41u, 18467u, 6334u, 26500u, 19169u, 15724u, 11478u, 29358u})
        EXPECT_EQ(random.Next(), expected);

    tvk::CRandomLcg seeded(12345);
    const uint32_t saved = seeded.GetState();
    const uint32_t first = seeded.Next();
    // The state steps first and the draw is then taken from bits 16 to 30 of the new state, so
    // GetState after Next explains the value just returned.
    EXPECT_EQ(saved * 214013u + 2531011u, seeded.GetState());
    EXPECT_EQ(first, (seeded.GetState() >> 16) & 0x7FFFu);
    seeded.SetState(saved);
    EXPECT_EQ(seeded.Next(), first);
    seeded.Seed(1);
    EXPECT_EQ(seeded.Next(), 41u);

    // Bit 31 of the state never shows: the range stops at 32767.
    tvk::CRandomLcg high(0x7FFF0000u);
    uint32_t largest = 0;
    for (int i = 0; i < 100000; ++i) largest = std::max(largest, high.Next());
    // Equality needs both that no draw passes the limit and that at least one reaches it.
    EXPECT_EQ(largest, tvk::CRandomLcg::kMax);
}

TEST(TextOps, Table)
{
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    tvk::StrCopyN(buffer, "ab", 4);
    // The fill shows how far the copy writes: a short source is padded with zeros up to the count,
    // and byte 4 stays 'x'.
    EXPECT_EQ(std::memcmp(buffer, "ab\0\0x", 5), 0);
    tvk::StrCopyN(buffer, "abcdef", 4);
    // A source as long as the count or longer leaves no terminator.
    EXPECT_EQ(std::memcmp(buffer, "abcdx", 5), 0);

    const char* text = "a/b/c";
    // Searching for the zero character finds the terminator, one past the last letter.
    EXPECT_EQ(tvk::StrFind(text, '\0'), text + 5);
    EXPECT_EQ(tvk::StrFind(text, '/'), text + 1);
    EXPECT_EQ(tvk::StrFindLast(text, '/'), text + 3);
    EXPECT_EQ(tvk::StrFind(text, 'z'), nullptr);
    EXPECT_EQ(tvk::SafeStrLen(nullptr), 0u);
    // Characters compare as unsigned: 0x80 is above 0x7f, while as signed chars it would be
    // negative and come first.
    EXPECT_EQ(tvk::StrCompare("a\x80", "a\x7f"), 1);
    EXPECT_EQ(tvk::StrCompare("a", "ab"), -1);

    char joined[16] = "ab";
    // The result points just past the terminator: "abcd" fills 0 to 3, the terminator is at 4, so
    // the pointer is at 5.
    EXPECT_EQ(tvk::StrAppend(joined, "cd"), joined + 5);
    EXPECT_STREQ(joined, "abcd");
    EXPECT_EQ(tvk::ToLowerAscii('Q'), 'q');
    // Only ASCII letters are changed; codes above 127 pass through.
    EXPECT_EQ(tvk::ToLowerAscii(0xC4), 0xC4);
}

}  // namespace
