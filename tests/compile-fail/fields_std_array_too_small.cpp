// SPDX-License-Identifier: MIT
// Must not compile: a one-byte std::array has room for the NUL alone.
#include <qy.h>

size_t count(const char *text)
{
    std::array<char, 1> field;
    size_t n = 0;
    for (const qy::field &f : qy::fields(text, ",", field))
        n += f.size();
    return n;
}
