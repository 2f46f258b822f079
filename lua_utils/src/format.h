#pragma once
// Report texts with "%1%"-style placeholders, filled in argument order.
// Missing or surplus arguments never raise: they leave the text as it is.
#include <string>

#include <boost/format.hpp>

namespace lua_utils {

template <typename... Args>
std::string format_text(const std::string& pattern, const Args&... args)
{
    boost::format f(pattern);
    f.exceptions(boost::io::no_error_bits);
    (f % ... % args);
    return f.str();
}

}  // namespace lua_utils
