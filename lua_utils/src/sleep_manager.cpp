/*
 * Runs coroutines and keeps those that yield "sleep" and a number until their time comes. run
 * files such a coroutine as an entry, and resume_entry passes it through run again, so a script
 * that sleeps repeatedly is filed anew each time. tick wakes entries by time, while make_due and
 * resume_now pick them by tag. Wake times are absolute readings of the shared start timer.
 */
#include "lua_utils/sleep_manager.h"

#include "lua_utils/assertion.h"
#include "lua_utils/src/format.h"

namespace lua_utils {
namespace {

const char* const kSleepManagerFile = "lua_utils/src/sleep_manager";
const char* const kSleepManagerRun = "lua_utils::sleep_manager::run";

}  // namespace

sleep_manager::sleep_manager(lua_State* lua_state) : state(lua_state) {}

sleep_manager::~sleep_manager() { finished.disconnect_all_slots(); }

void sleep_manager::run(internal::coroutine& coroutine, const param_vec& args, param_vec* results,
                        const std::string& tag)
{
    // The yielded values are needed below even when the caller passes no result list.
    param_vec local;
    coroutine.run(args, &local);
    if (results) *results = local;
    switch (coroutine.get_status()) {
    case internal::coroutine::finished: finished(coroutine); return;
    case internal::coroutine::suspended: break;
    default: report_assertion(kSleepManagerFile, 70, kSleepManagerRun, "false", "Default section (break?)"); return;
    }
    // Other yields are no sleep request and are not filed; the caller can still see them in
    // results.
    if (local.size() < 2) return;
    const std::string* kind = std::get_if<std::string>(&local[0]);
    const double* duration = std::get_if<double>(&local[1]);
    if (!kind || *kind != "sleep" || !duration) return;
    const double time = *duration;
    // A duration of 0 is reported too. Neither report stops the filing.
    if (!(time > 0.0))
        report_assertion(kSleepManagerFile, 90, kSleepManagerRun, "time > 0.0f",
                         format_text("Sleep-duration negative: %1% secons.", time));
    if (!(time < 60.0))
        report_assertion(kSleepManagerFile, 91, kSleepManagerRun, "time < 60.0f",
                         format_text("Sleep-duration longer than minute: %1% secons.", time));
    entries.push_back(entry{coroutine, start.elapsed() + time, tag});
}

void sleep_manager::resume_entry(size_t index)
{
    // The entry leaves the list before its script runs, because run may append to entries and move
    // its storage.
    entry woken = std::move(entries[index]);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    run(woken.coroutine, param_vec(), nullptr, woken.tag);
}

void sleep_manager::tick()
{
    // Only the entries present now are visited: a script that sleeps zero
    // seconds in a loop must not keep this walk alive. Entries filed during
    // the walk are appended at the end, behind `remaining`.
    size_t remaining = entries.size();
    // With entries A, B, C and only A and C due, A is resumed and remaining drops to 2 while index
    // stays 0, where B now stands. B is passed over, C is resumed at index 1, and the walk ends
    // with remaining at 1.
    size_t index = 0;
    while (index < remaining && index < entries.size()) {
        if (start.elapsed() >= entries[index].wake_time) {
            resume_entry(index);
            --remaining;
        } else {
            ++index;
        }
    }
}

// Runs no script itself; a wake time equal to now already passes the >= test of the next tick.
void sleep_manager::make_due(const std::string& tag)
{
    const double now = start.elapsed();
    for (entry& sleeping : entries) {
        if (sleeping.tag == tag) sleeping.wake_time = now;
    }
}

// Resumes matching entries at once, whatever their wake time. One that sleeps again lands behind
// remaining and is not resumed twice.
void sleep_manager::resume_now(const std::string& tag)
{
    size_t remaining = entries.size();
    size_t index = 0;
    while (index < remaining && index < entries.size()) {
        if (entries[index].tag == tag) {
            resume_entry(index);
            --remaining;
        } else {
            ++index;
        }
    }
}

void sleep_manager::connect_finished(const std::function<void(internal::coroutine&)>& slot) { finished.connect(slot); }

}  // namespace lua_utils
