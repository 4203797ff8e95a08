// SPDX-License-Identifier: MIT
// Must not compile: a set that the walk would outlive, or that need not end
// in a NUL.  SET is the set: line() is a temporary std::string, view a
// std::string_view (C++17 on).  The walk takes a buffer (FIELDS) or not
// (VIEWS).
#include <qy.h>

#include <string>
#if __cplusplus >= 201703L
#include <string_view>
#define PARAMETER , std::string_view view
#else
#define PARAMETER
#endif

std::string line();

size_t count(const char *text PARAMETER)
{
    size_t n = 0;
#if defined(FIELDS)
    char buf[8];
    for (const qy::field &f : qy::fields(text, SET, buf))
        n += f.size();
#elif defined(VIEWS)
    for (const qy::text_field &f : qy::fields(text, SET))
        n += f.size();
#else
#error "neither FIELDS nor VIEWS"
#endif
    return n;
}
