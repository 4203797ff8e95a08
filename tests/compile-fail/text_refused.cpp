// SPDX-License-Identifier: MIT
// Must not compile: a text that the walk would outlive.  TEXT is the text:
// line() is a temporary std::string.  The walk takes a buffer (FIELDS) or
// not (VIEWS).
#include <qy.h>

#include <string>

std::string line();

size_t count()
{
    size_t n = 0;
#if defined(FIELDS)
    char buf[8];
    for (const qy::field &f : qy::fields(TEXT, ",", buf))
        n += f.size();
#elif defined(VIEWS)
    for (const qy::text_field &f : qy::fields(TEXT, ","))
        n += f.size();
#else
#error "neither FIELDS nor VIEWS"
#endif
    return n;
}
