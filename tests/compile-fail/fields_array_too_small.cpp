// SPDX-License-Identifier: MIT
// Must not compile: a one-byte array has room for the NUL alone.
#include <qy.h>

size_t count(const char *text)
{
    char field[1];
    size_t n = 0;
    for (const qy::field &f : qy::fields(text, ",", field))
        n += f.size();
    return n;
}
