#pragma once
// Archives of the script managers. The event manager goes to text and binary
// archives (with the threads of its sleeping coroutines persisted into a
// block of bytes), the timed manager to text archives. The fields and their
// order per type:
//   coroutine      name (string), status (int)
//   registration   function name, id (int), ignored (bool)
//   item           id (int), event name, coroutine, survive stamp (unsigned)
//   timed_item     id (int), wake time (double), coroutine, survive stamp (unsigned)
//   timer          start clock value (long)
//   event_manager  handlers (name, registration pairs), items, timed items,
//                  next handler id, next entry id, clock, thread byte count
//                  (unsigned), the thread bytes (binary block)
//   timed call     id (unsigned), function name, args, next time, interval
//   param          which (0 number, 1 string, 2 boolean), the value
//   timed_manager  timed calls, last id (unsigned)
// Not written: threads, parents and references of coroutines, sound numbers
// (they read back as 0), the pending survive stamp, periodic timers, ignored
// collections, states and the timed manager's clock.
#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include "lua_utils/event_manager.h"
#include "lua_utils/timed_manager.h"

namespace lua_utils {

// Writing passes the archive's exceptions to the caller. Reading an event
// manager first clears it; a failing archive is reported ("Unable to load:
// %1%") and leaves what was read so far. The timed manager keeps its clock
// and state when read.
void save_archive(boost::archive::text_oarchive& archive, const event_manager& manager);
void save_archive(boost::archive::binary_oarchive& archive, const event_manager& manager);
void load_archive(boost::archive::text_iarchive& archive, event_manager& manager);
void load_archive(boost::archive::binary_iarchive& archive, event_manager& manager);
void save_archive(boost::archive::text_oarchive& archive, const timed_manager& manager);
void load_archive(boost::archive::text_iarchive& archive, timed_manager& manager);

// Pointers in text archives. Reading creates the manager with its
// constructor without arguments (on the runtime's global state); the caller
// owns it.
void save_archive(boost::archive::text_oarchive& archive, const event_manager* manager);
void load_archive(boost::archive::text_iarchive& archive, event_manager*& manager);
void save_archive(boost::archive::text_oarchive& archive, const timed_manager* manager);
void load_archive(boost::archive::text_iarchive& archive, timed_manager*& manager);

}  // namespace lua_utils
