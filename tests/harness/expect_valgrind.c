/* SPDX-License-Identifier: MIT */
/* Passes only when run under valgrind: the memcheck configuration's proof
 * that its tests did not silently run bare. */
#include <valgrind/valgrind.h>

#include <stdio.h>

int main(void)
{
    if (RUNNING_ON_VALGRIND)
        return 0;
    fprintf(stderr, "not running under valgrind\n");
    return 1;
}
