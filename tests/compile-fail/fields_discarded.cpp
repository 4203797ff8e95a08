// SPDX-License-Identifier: MIT
// Must not compile with warnings as errors: a range of fields that is made
// and dropped walks nothing.
#include <qy.h>

#pragma GCC diagnostic error "-Wunused-result"

void walk(const char *text)
{
    qy::fields(text, ",");
}
