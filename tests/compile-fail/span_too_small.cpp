// SPDX-License-Identifier: MIT
// Must not compile: a one-byte span of fixed extent has room for the NUL alone.
#include <qy.h>

ssize_t take(const char **pos)
{
    char field[1];
    return qy::strsep_copy(pos, ",", std::span<char, 1>(field));
}
