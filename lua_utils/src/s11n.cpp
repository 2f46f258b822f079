/*
 * Writes event and timed managers to Boost archives and reads them back. The overloads at the end
 * pick the archive type and pass through save_object or load_object, whose stream operators reach
 * the serialize templates above them. Fields are named in the same order for both directions, so
 * that order is the format. An event manager's data ends with a counted block of bytes holding the
 * Lua threads of its timed items. persist_threads builds that block, and unpersist_threads gives
 * the threads back by position, which needs the timed items to be loaded first.
 */
#include "lua_utils/s11n.h"

#include <exception>
#include <limits>
#include <sstream>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/binary_object.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include "lua_utils/assertion.h"
#include "lua_utils/persistence.h"
#include "lua_utils/src/format.h"

namespace boost::serialization {

// Writes the variant's index and then the bare value, so true becomes "2 1" in a text archive.
// load depends on the same numbering: 1 is a string, 2 a bool and anything else a double, so
// reordering the alternatives of param breaks stored archives.
template <class Archive>
void save(Archive& archive, const lua_utils::param& value, unsigned int)
{
    const int which = static_cast<int>(value.index());
    archive& which;
    std::visit([&archive](const auto& alternative) { archive& alternative; }, value);
}

template <class Archive>
void load(Archive& archive, lua_utils::param& value, unsigned int)
{
    int which = 0;
    archive& which;
    if (which == 1) {
        std::string text;
        archive& text;
        value = std::move(text);
    } else if (which == 2) {
        bool flag = false;
        archive& flag;
        value = flag;
    } else {
        double number = 0.0;
        archive& number;
        value = number;
    }
}

template <class Archive>
void serialize(Archive& archive, lua_utils::param& value, unsigned int version)
{
    split_free(archive, value, version);
}

// Only the start reading is stored. The clock pointer stays the one the loaded timer already has,
// so elapsed() goes on from the old start as that clock sees it.
template <class Archive>
void serialize(Archive& archive, lua_utils::timer& clock, unsigned int)
{
    archive& clock.start;
}

}  // namespace boost::serialization

namespace lua_utils {
namespace {

// More than any script keeps sleeping; a larger count is a damaged archive.
constexpr unsigned int kMaxThreadBytes = 64u << 20;

// Load failures are reported under this path. The path, line and condition together form the key
// by which a report can be muted.
const char* const kEventManagerFile = "lua_utils/src/event_manager";

// Survive stamps are kept signed (-1: none) and written unsigned.
template <class Archive>
void serialize_stamp(Archive& archive, int32_t& stamp)
{
    // A stamp of -1 is written as 4294967295 and converts back to -1. The same steps serve both
    // directions: when saving, the stamp is merely assigned the value it already had.
    uint32_t written = static_cast<uint32_t>(stamp);
    archive& written;
    stamp = static_cast<int32_t>(written);
}

void report_load_failure(int line, const std::string& what)
{
    report_assertion(kEventManagerFile, line, "lua_utils::event_manager::load", "false",
                     format_text("Unable to load: %1%", "An exception occurred: " + what));
}

}  // namespace

namespace internal {

// The Lua thread is not part of this record. For timed items it travels in the thread block of the
// event manager and is attached again by unpersist_threads.
template <class Archive>
void coroutine::serialize(Archive& archive, unsigned int)
{
    archive& name;
    archive& status;
}

}  // namespace internal

template <class Archive>
void event_manager::registration::serialize(Archive& archive, unsigned int)
{
    archive& function_name;
    archive& id;
    archive& ignored;
}

template <class Archive>
void event_manager::item::serialize(Archive& archive, unsigned int)
{
    archive& id;
    archive& event_name;
    archive& coroutine;
    serialize_stamp(archive, survive_stamp);
}

template <class Archive>
void event_manager::timed_item::serialize(Archive& archive, unsigned int)
{
    archive& id;
    archive& wake_time;
    archive& coroutine;
    serialize_stamp(archive, survive_stamp);
}

template <class Archive>
void timed_manager::timed_item::serialize(Archive& archive, unsigned int)
{
    uint32_t written = static_cast<uint32_t>(id);
    archive& written;
    id = static_cast<int32_t>(written);
    archive& function_name;
    archive& args;
    archive& next_time;
    archive& interval;
}

// last_id is stored beside the calls because the highest ids may already be unregistered; without
// it a loaded manager could hand out an old id again.
template <class Archive>
void timed_manager::serialize(Archive& archive, unsigned int)
{
    archive& calls;
    uint32_t written = static_cast<uint32_t>(last_id);
    archive& written;
    last_id = static_cast<int32_t>(written);
}

template <class Archive>
void event_manager::save(Archive& archive, unsigned int) const
{
    archive& handlers;
    archive& items;
    archive& timed_items;
    archive& next_handler_id;
    archive& next_entry_id;
    archive& clock;
    std::ostringstream threads;
    // A failed write can leave part of a block in the stream, so the text is emptied and a count
    // of 0 is stored. The rest of the manager is saved all the same.
    if (const_cast<event_manager*>(this)->persist_threads(threads) != 0) threads.str(std::string());
    const std::string bytes = threads.str();
    unsigned int count = static_cast<unsigned int>(bytes.size());
    archive& count;
    archive& boost::serialization::make_binary_object(const_cast<char*>(bytes.data()), count);
}

// Clears the manager first, then reads in the order save wrote. Exceptions raised while reading
// end in a report and do not reach the caller; what was read before the failure stays in the
// manager.
template <class Archive>
void event_manager::load(Archive& archive, unsigned int)
{
    clear();
    try {
        archive& handlers;
        archive& items;
        archive& timed_items;
        archive& next_handler_id;
        archive& next_entry_id;
        archive& clock;
        unsigned int count = 0;
        archive& count;
        // The count comes from the archive, so it is checked before a string of that size is
        // allocated. The limit is 67108864 bytes.
        if (count > kMaxThreadBytes) {
            report_load_failure(526, format_text("a block of %1% thread bytes is too large", count));
            return;
        }
        std::string bytes(count, '\0');
        archive& boost::serialization::make_binary_object(bytes.data(), count);
        std::istringstream threads(bytes);
        unpersist_threads(threads);
    } catch (const boost::archive::archive_exception& error) {
        // archive_exception derives from std::exception, so its handler has to stand first to keep
        // its own report line.
        report_load_failure(522, error.what());
    } catch (const std::exception& error) {
        report_load_failure(526, error.what());
    }
}

template <class Archive>
void event_manager::serialize(Archive& archive, unsigned int version)
{
    boost::serialization::split_member(archive, *this, version);
}

// Collects the threads of the timed items in one Lua table, entry k + 1 for item k, and streams
// that table to out. Returns 0, or -1 without a state or after a reported failure. The Lua stack
// is back at its old height on return.
int event_manager::persist_threads(std::ostream& out)
{
    if (!state) return -1;
    const int height = lua_gettop(state);
    PushIgnoredItemTableforSerializeToStack(state);
    lua_newtable(state);
    for (size_t k = 0; k < timed_items.size(); ++k) {
        internal::push_coroutines_table(state);
        if (lua_istable(state, -1))
            lua_rawgeti(state, -1, timed_items[k].coroutine.get_reference());
        else
            lua_pushnil(state);
        // Both branches leave the coroutines value with the thread or nil above it. Removing the
        // lower one puts the new table at -2 again, where lua_rawseti expects it.
        lua_remove(state, -2);
        lua_rawseti(state, -2, static_cast<int>(k + 1));
    }
    const int result = persist_protected(state, ostream_writer, &out);
    if (result != 0) {
        const char* message = lua_tostring(state, -1);
        report_assertion("lua_utils/src/s11n", 0, "lua_utils::event_manager::persist_threads", "result == 0",
                         format_text("Unable to save: %1%", message ? message : ""));
    }
    lua_settop(state, height);
    return result == 0 ? 0 : -1;
}

// Reads the table written by persist_threads and gives each thread to the timed item of the same
// position. A result that is no table counts as a failure, since the loop below indexes it.
int event_manager::unpersist_threads(std::istream& in)
{
    if (!state) return -1;
    const int height = lua_gettop(state);
    PushIgnoredItemTableforUnSerializeToStack(state);
    stream_reader reader(in);
    const int result = unpersist_protected(state, istream_reader, &reader);
    if (result != 0 || !lua_istable(state, -1)) {
        const char* message = result != 0 ? lua_tostring(state, -1) : "the threads are no table";
        report_load_failure(526, message ? message : "");
        lua_settop(state, height);
        return -1;
    }
    // The k-th entry belongs to the k-th timed item; an item that had no
    // thread left a hole, so entries are matched by index.
    for (size_t k = 0; k < timed_items.size(); ++k) {
        lua_rawgeti(state, -1, static_cast<int>(k + 1));
        if (lua_isthread(state, -1)) {
            internal::coroutine& handle = timed_items[k].coroutine;
            // An item that already holds a thread keeps it; only handles without one take the
            // thread from the archive.
            if (!handle.get_state()) {
                handle.set_parent_state(state);
                handle.set_state(lua_tothread(state, -1));
            }
        }
        lua_pop(state, 1);
    }
    lua_settop(state, height);
    return 0;
}

namespace {

template <class Archive, class Manager>
void save_object(Archive& archive, const Manager& manager)
{
    archive << manager;
}

// Manager is the object type or a pointer type. With a pointer, Boost creates the object itself
// and stores its address in the argument.
template <class Archive, class Manager>
void load_object(Archive& archive, Manager& manager)
{
    archive >> manager;
}

}  // namespace

void save_archive(boost::archive::text_oarchive& archive, const event_manager& manager)
{
    save_object(archive, manager);
}

void save_archive(boost::archive::binary_oarchive& archive, const event_manager& manager)
{
    save_object(archive, manager);
}

void load_archive(boost::archive::text_iarchive& archive, event_manager& manager) { load_object(archive, manager); }

void load_archive(boost::archive::binary_iarchive& archive, event_manager& manager) { load_object(archive, manager); }

void save_archive(boost::archive::text_oarchive& archive, const timed_manager& manager)
{
    save_object(archive, manager);
}

void load_archive(boost::archive::text_iarchive& archive, timed_manager& manager) { load_object(archive, manager); }

void save_archive(boost::archive::text_oarchive& archive, const event_manager* manager)
{
    save_object(archive, manager);
}

void load_archive(boost::archive::text_iarchive& archive, event_manager*& manager) { load_object(archive, manager); }

void save_archive(boost::archive::text_oarchive& archive, const timed_manager* manager)
{
    save_object(archive, manager);
}

// The manager is built by its default constructor, which takes the global Lua state, so that state
// should exist before loading. The caller owns the result and deletes it.
void load_archive(boost::archive::text_iarchive& archive, timed_manager*& manager) { load_object(archive, manager); }

}  // namespace lua_utils
