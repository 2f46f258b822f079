#pragma once
// The messages waiting in a message list, one line each in the senders'
// terms: "building <x> <y> <offset>", "people ward <id>", "people <subtype>
// <unit> <value>", "resource increase|decrease <kind>", "research|
// manufacture|mission <subtype> <index>", "territory <subtype>
// <territory>", "water <subtype> <value>", "device|diplomacy|vehicle ...".
#include <string>
#include <vector>

class CMsgList;

namespace strat_test {

// The lines of the queued messages in order; the queue stays as it was.
std::vector<std::string> DescribeQueue(CMsgList& list);

}  // namespace strat_test
