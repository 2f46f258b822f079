#pragma once
// Errors of the script module's checked calls. Scripts may come from a patch
// archive, so a bound call refuses a value that would end the program or
// read outside its object: it throws, and luabind turns the exception into
// a Lua error whose message names the call and the value; the runtime
// reports it and the game goes on.
#include <stdexcept>
#include <string>

class CStratScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws CStratScriptError with "<call>: <problem>".
[[noreturn]] inline void RaiseScriptError(const char* call, const std::string& problem)
{
    throw CStratScriptError(std::string(call) + ": " + problem);
}

// Throws unless 0 <= value < count: "<call>: <what> <value> is outside 0 to <count - 1>".
inline void CheckScriptIndex(const char* call, const char* what, long long value, long long count)
{
    if (value < 0 || value >= count)
        RaiseScriptError(
            call, std::string(what) + " " + std::to_string(value) + " is outside 0 to " + std::to_string(count - 1));
}
