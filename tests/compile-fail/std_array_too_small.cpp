// SPDX-License-Identifier: MIT
// Must not compile: a one-byte std::array has room for the NUL alone.
#include <qy.h>

ssize_t take(const char **pos)
{
    std::array<char, 1> field;
    return qy::strsep_copy(pos, ",", field);
}
