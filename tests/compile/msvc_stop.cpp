// SPDX-License-Identifier: MIT
// A walk whose buffer holds its text stops where it is made: compiled as
// MSVC compiles qy.h, the stop is qy/stop.h's fast fail.
#include <qy.h>

#if defined(__clang__) || defined(__GNUC__) || !defined(_MSC_VER)
#error "not compiled as MSVC compiles qy.h"
#endif

char line[16];

void walk_over_itself()
{
    for (const auto &field : qy::fields(line, ",", line))
        static_cast<void>(field);
}
