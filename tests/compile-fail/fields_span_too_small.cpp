// SPDX-License-Identifier: MIT
// Must not compile: a one-byte span of fixed extent has room for the NUL alone.
#include <qy.h>

size_t count(const char *text)
{
    char field[1];
    size_t n = 0;
    for (const qy::field &f : qy::fields(text, ",", std::span<char, 1>(field)))
        n += f.size();
    return n;
}
