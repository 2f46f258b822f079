// Animation queues: the request at a time, adding with and without
// replacing, history and the ANIM_QUEUE record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "anim/requests/AnimRequest.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/Subject.h"
#include "anim/tests/AnimTestUtil.h"

namespace {

// A queue over one subject, with helpers that add requests by their start and end. The subject is
// declared before the queue, so the queue is destroyed first, while the subject its requests point
// to still exists.
class QueueTest : public ::testing::Test {
protected:
    // Returns a bare pointer; a successful AddRequest passes it to the queue, otherwise it stays
    // with the caller.
    CAnimRequest* Make(uint32_t start, uint32_t end)
    {
        auto* request = new CAnimRequest(&subject);
        request->startTime = start;
        request->endTime = end;
        return request;
    }
    // Adds without replacing, so spans given here must not overlap. ASSERT_TRUE leaves this helper
    // on failure, not the calling test.
    void Add(uint32_t start, uint32_t end) { ASSERT_TRUE(queue.AddRequest(Make(start, end), false)); }
    CSubject subject;
    CAnimQueue queue{&subject};
};

TEST_F(QueueTest, FindIndexAtCoversHalfOpenSpans)
{
    Add(10, 100);
    Add(200, 300);
    struct SCase {
        uint32_t time;
        int plain, always;
    };
    // The start belongs to a span and the end does not: 99 finds request 0, 100 finds none. With
    // alwaysReturnRequest a gap or a later time gives the last request that has started, so 150
    // gives 0 and 5000 gives 1, while a time before them all gives the first.
    const SCase cases[] = {{5, -1, 0},  {10, 0, 0},  {99, 0, 0},   {100, -1, 0}, {150, -1, 0},
                           {200, 1, 1}, {299, 1, 1}, {300, -1, 1}, {5000, -1, 1}};
    for (const SCase& c : cases) {
        queue.alwaysReturnRequest = false;
        EXPECT_EQ(queue.FindIndexAt(c.time), c.plain) << c.time;
        queue.alwaysReturnRequest = true;
        EXPECT_EQ(queue.FindIndexAt(c.time), c.always) << c.time;
    }
    queue.alwaysReturnRequest = false;
    // At 250 the active request is index 1 and its predecessor is returned. At 50 the active
    // request is the first, so it is returned itself. At 150 nothing is active and the result is
    // null, which relies on the flag being off again.
    EXPECT_EQ(queue.GetPreviousRequestAt(250), queue.GetRequest(0));
    EXPECT_EQ(queue.GetPreviousRequestAt(50), queue.GetRequest(0));
    EXPECT_EQ(queue.GetPreviousRequestAt(150), nullptr);
    EXPECT_EQ(queue.GetNext(1), nullptr);
    EXPECT_EQ(queue.GetPrevious(0), nullptr);
    CAnimQueue empty;
    empty.alwaysReturnRequest = true;
    // Even with the flag set, an empty queue has nothing to fall back on.
    EXPECT_EQ(empty.FindIndexAt(0), -1);
}

TEST_F(QueueTest, AddingCutsOrRefuses)
{
    Add(0, 100);
    Add(100, 200);
    Add(200, 300);
    // Reset so that the check after the refusal sees the effect of that one call.
    queue.changed = false;
    // The span 50 to 400 overlaps all three requests. The unique_ptr keeps ownership because a
    // refused request is not taken over.
    std::unique_ptr<CAnimRequest> refused(Make(50, 400));
    EXPECT_FALSE(queue.AddRequest(refused.get(), false));
    EXPECT_EQ(queue.GetRequestCount(), 3);
    EXPECT_FALSE(queue.changed);

    // Release hands the request to the queue. The first request is cut from 100 to 50, the two
    // starting at 100 and 200 are removed, and the new one follows, leaving two.
    ASSERT_TRUE(queue.AddRequest(refused.release(), true));
    ASSERT_EQ(queue.GetRequestCount(), 2);
    EXPECT_EQ(queue.GetRequest(0)->endTime, 50u);
    EXPECT_EQ(queue.GetRequest(1)->startTime, 50u);
    EXPECT_TRUE(queue.changed);

    // Replacing in a gap keeps what ends before it.
    queue.Clear(true);
    Add(0, 100);
    Add(200, 300);
    // The request ending at 100 lies wholly before 150 and keeps its end; the one starting at 200
    // is removed although it would have run past 260.
    ASSERT_TRUE(queue.AddRequest(Make(150, 260), true));
    ASSERT_EQ(queue.GetRequestCount(), 2);
    EXPECT_EQ(queue.GetRequest(0)->endTime, 100u);
    EXPECT_EQ(queue.GetRequest(1)->startTime, 150u);
    // An open-ended last request is cut at the next start, without replace.
    queue.GetLast()->endTime = CSubjectRequest::kUnset;
    Add(700, 800);
    EXPECT_EQ(queue.GetRequest(1)->endTime, 700u);
    EXPECT_EQ(queue.GetRequestCount(), 3);
}

TEST_F(QueueTest, HistoryIsDroppedBeforeTheRequestOfAPastTime)
{
    for (uint32_t t = 0; t < 500; t += 100) Add(t, t + 100);
    queue.SetCurrent(queue.GetRequest(0));
    // 350 - 100 = 250 falls in the request from 200 to 300, so the two before it go. The current
    // request was one of them, and the queue must clear that pointer as well.
    queue.DropOlderThan(350, 100);  // keeps the request active at 250 and later
    ASSERT_EQ(queue.GetRequestCount(), 3);
    EXPECT_EQ(queue.GetFirst()->startTime, 200u);
    EXPECT_EQ(queue.GetCurrent(), nullptr);
    queue.DropOlderThan(50, 100);  // keep > now: from 0, nothing before
    EXPECT_EQ(queue.GetRequestCount(), 3);
    queue.SetCurrent(queue.GetLast());
    // The request from 200 is active at 250 and stays; the two starting at 300 and 400 go, the
    // current one among them.
    queue.TruncateAfter(250, true);
    EXPECT_EQ(queue.GetRequestCount(), 1);
    EXPECT_EQ(queue.GetCurrent(), nullptr);
    // 10 lies before the remaining request starts, so nothing is left.
    queue.TruncateAfter(10, true);
    EXPECT_EQ(queue.GetRequestCount(), 0);
}

TEST_F(QueueTest, RecordsRoundTripWithoutTheCurrentRequest)
{
    Add(0, 100);
    Add(100, 250);
    queue.alwaysReturnRequest = true;
    // A current request is set so that its absence from the record, and from the copy, means
    // something.
    queue.SetCurrent(queue.GetLast());
    const std::string text = anim_test::WriteText([&](jrx::CSaveStream& s) { queue.Save(s); });
    EXPECT_EQ(text.find("CURRENT_REQUEST_IDX"), std::string::npos);
    CAnimQueue copy(&subject);
    auto in = anim_test::ReadText(text);
    ASSERT_EQ(copy.Load(*in), 0) << text;
    ASSERT_EQ(copy.GetRequestCount(), 2);
    EXPECT_EQ(copy.GetRequest(1)->endTime, 250u);
    EXPECT_TRUE(copy.alwaysReturnRequest);
    EXPECT_EQ(copy.GetCurrent(), nullptr);
    EXPECT_EQ(static_cast<CAnimRequest*>(copy.GetRequest(0))->GetOwner(), &subject);

    // Keeps the text from the request list onward, so that the cases can put their own header
    // before the same two requests.
    const std::string requests = text.substr(text.find("REQUESTS"));
    struct SCase {
        std::string text;
        int result;
        int current;  // index of the current request, -1 none
    };
    // Two requests make 0 and 1 the valid indices. Others, such as 7 or -3, do not fail the load;
    // they leave no current request.
    const SCase cases[] = {
        {"ANIM_QUEUE CURRENT_REQUEST_IDX 1 " + requests, 0, 1},
        {"ANIM_QUEUE CURRENT_REQUEST_IDX 7 " + requests, 0, -1},
        {"ANIM_QUEUE CURRENT_REQUEST_IDX -3 " + requests, 0, -1},
        {"ANIM_QUEUE REQUESTS PHYS_REQUEST END_OF_PHYS_REQUEST END_OF_REQUESTS END_OF_ANIM_QUEUE", 0, -1},
        {"ANIM_QUEUE REQUESTS PHYS_REQUEST BLEND_INFO DT 1 STATE0 END_OF_BLEND_INFO END_OF_PHYS_REQUEST "
         "END_OF_REQUESTS END_OF_ANIM_QUEUE",
         -1, -1},
        {"ANIM_QUEUE REQUESTS REQUEST ROTATION END_OF_REQUESTS END_OF_ANIM_QUEUE", -1, -1},
        {"ANIM_QUEUE BLEND_INFO END_OF_ANIM_QUEUE", -1, -1},
        {"REQUESTS END_OF_REQUESTS END_OF_ANIM_QUEUE", -1, -1},
        {"ANIM_QUEUE REQUESTS", -1, -1},
    };
    for (const SCase& c : cases) {
        CAnimQueue loaded(&subject);
        auto stream = anim_test::ReadText(c.text);
        EXPECT_EQ(loaded.Load(*stream), c.result) << c.text;
        EXPECT_EQ(loaded.GetCurrent(), c.current < 0 ? nullptr : loaded.GetRequest(c.current)) << c.text;
        // A failed load must not leave a partly filled queue behind.
        if (c.result != 0) {
            EXPECT_EQ(loaded.GetRequestCount(), 0);
        }
    }
}

}  // namespace
