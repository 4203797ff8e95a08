/* SPDX-License-Identifier: MIT */
/* Linked into a program with --wrap=realloc: from the call that
 * FAIL_REALLOC_FROM numbers (1 is the first) on, realloc fails as it does
 * when memory runs out, so that the program's out-of-memory paths run the
 * same under every sanitizer, valgrind and emulator.  Unset, nothing fails. */
#include <errno.h>
#include <stdlib.h>

void *__real_realloc(void *block, size_t size);
void *__wrap_realloc(void *block, size_t size);

void *__wrap_realloc(void *block, size_t size)
{
    static unsigned long calls;
    static unsigned long first_failing;
    static int configured;

    if (!configured) {
        const char *from = getenv("FAIL_REALLOC_FROM");
        first_failing = from != NULL ? strtoul(from, NULL, 10) : 0; /* NOLINT: decimal */
        configured = 1;
    }
    if (first_failing != 0 && ++calls >= first_failing) {
        errno = ENOMEM;
        return NULL;
    }
    return __real_realloc(block, size);
}
