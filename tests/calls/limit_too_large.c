/* SPDX-License-Identifier: MIT */
/* Passes limits that the buffers cannot hold with their NUL: each call on a
 * line marked "warns" must get a warning there; the fields fit, so the
 * program runs and exits 0. */
#include <qy.h>

struct record {
    char name[8];
    char shell[8];
};

int main(void)
{
    struct record r;
    char field[4];
    const char *pos = "ab,cd";
    ssize_t total = 0;

    total += qy_strsep_copy(&pos, ",", r.name, sizeof r.name); /* warns */
    total += qy_strsep_copy(&pos, ",", field, 4);              /* warns */
    pos = "ef";
    total += qy_strsep_copy(&pos, ",", field, 9); /* warns */
    return total == 6 ? 0 : 1;
}
