// SPDX-License-Identifier: MIT
// A C++ unit that asks qy.h for the C declaration alone.
#define QY_NO_CXX
#include <qy.h>

ssize_t take(const char **pos);
ssize_t take(const char **pos)
{
    char field[8];
    return qy_strsep_copy(pos, ",", field, sizeof field - 1);
}
