/* SPDX-License-Identifier: MIT */
/* Builds against an installed qy: through pkg-config, Meson or find_package. */
#include <qy.h>

#include <stdio.h>
#include <string.h>

int main(void)
{
    const char *record = "alice,,a-rather-long-field";
    const char *pos = record;
    char field[8];
    ssize_t len;
    /* A text of n bytes has at most n + 1 fields. */
    size_t left = strlen(record) + 1;

    while (left-- != 0 && (len = qy_strsep_copy(&pos, ",", field, sizeof field - 1)) != -1)
        printf("%zd \"%s\"%s\n", len, field, (size_t)len > sizeof field - 1 ? " truncated" : "");
    return pos == NULL ? 0 : 1;
}
