// SPDX-License-Identifier: MIT
// Builds against qy through find_package, or inside a parent that vendors it.
#include <qy.h>

#include <cstdio>
#include <cstring>

int main()
{
    const char *record = "alice,,a-rather-long-field";
    const char *pos = record;
    char field[8];
    ssize_t len = 0;
    // A text of n bytes has at most n + 1 fields.
    for (size_t left = std::strlen(record) + 1;
         left != 0 && (len = qy::strsep_copy(&pos, ",", field)) != -1; --left)
        std::printf("%zd \"%s\"%s\n", len, field,
                    static_cast<size_t>(len) > sizeof field - 1 ? " truncated" : "");
    return pos == nullptr ? 0 : 1;
}
