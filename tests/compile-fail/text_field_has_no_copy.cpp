// SPDX-License-Identifier: MIT
// Must not compile: a walk without a buffer has no copy to show.
#include <qy.h>

const char *first_copy(const char *text)
{
    for (const auto &f : qy::fields(text, ","))
        return f.c_str();
    return nullptr;
}
