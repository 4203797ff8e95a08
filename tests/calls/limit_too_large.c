/* SPDX-License-Identifier: MIT */
/* Passes limits that the buffers cannot hold with their NUL: each call on a
 * line marked "warns" must get a warning there, and with GCC also each call
 * on a line marked "warns with GCC", whose buffer size GCC sees once the
 * call is inlined, and clang, which reads it at the call, does not; no other
 * call may warn.  The fields fit, so the program runs and exits 0. */
#include <qy.h>

#include <stdlib.h>

struct record {
    char name[8];
    char shell[8];
};

static char kept[8];

/* Buffers reached through a pointer: a member, the last member, whose
 * size neither compiler takes as known, and an array.  Not inlined, so that
 * the pointers are a function's parameters, as in a caller's helper. */
static __attribute__((noinline)) ssize_t take_through(struct record *p, char (*a)[8],
                                                      const char **pos)
{
    ssize_t total = qy_strsep_copy(pos, ",", p->name, sizeof p->name); /* warns with GCC */

    total += qy_strsep_copy(pos, ",", p->shell, sizeof p->shell);
    return total + qy_strsep_copy(pos, ",", *a, sizeof *a);
}

int main(void)
{
    struct record r;
    char field[4];
    char array[8];
    char *block = (char *)malloc(8);
    const char *pos = "ab,cd";
    ssize_t total = 0;

    if (block == NULL)
        return 1;
    total += qy_strsep_copy(&pos, ",", r.name, sizeof r.name); /* warns */
    total += qy_strsep_copy(&pos, ",", field, 4);              /* warns */
    pos = "ef,gh,ij,kl,mn";
    total += qy_strsep_copy(&pos, ",", field, 9); /* warns */
    total += take_through(&r, &array, &pos);
    total += qy_strsep_copy(&pos, ",", block, 8); /* warns with GCC */
    pos = "op";
    total += qy_strsep_copy(&pos, ",", kept, sizeof kept); /* warns */
    free(block);
    return total == 16 ? 0 : 1;
}
