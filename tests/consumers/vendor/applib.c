/* SPDX-License-Identifier: MIT */
/* A library of the parent's own that uses qy inside. */
#include "applib.h"

#include <qy.h>
#include <string.h>

int app_count_fields(const char *text)
{
    const char *pos = text;
    int fields = 0;
    /* A text of n bytes has at most n + 1 fields. */
    size_t left = strlen(text) + 1;

    while (left-- != 0 && qy_strsep_copy(&pos, ",", NULL, 0) != -1)
        ++fields;
    return fields;
}
