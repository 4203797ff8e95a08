// SPDX-License-Identifier: MIT
// Must not compile: an iterator into a range that ends with the statement,
// of a walk with a buffer (FIELDS) or without (VIEWS).
#include <qy.h>

size_t first(const char *text)
{
#if defined(FIELDS)
    char buf[8];
    auto it = qy::fields(text, ",", buf).begin();
#elif defined(VIEWS)
    auto it = qy::fields(text, ",").begin();
#else
#error "neither FIELDS nor VIEWS"
#endif
    return it->size();
}
