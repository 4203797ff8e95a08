/* SPDX-License-Identifier: MIT */
/* overflow KIND TEXT LIMIT: takes the first field of TEXT with the limit
 * LIMIT (a number, or "max" for SIZE_MAX), which the compiler cannot see,
 * into a buffer of 8 bytes that is a struct member ("member"), a block from
 * malloc of a size known only at run time ("heap"), or of 1 byte ("byte"); prints the result and
 * the copy. Under _FORTIFY_SOURCE a field that does not fit the buffer stops the program; one that
 * fits is copied as usual. */
#include <qy.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct record {
    char name[8];
    char next[8];
};

int main(int argc, char **argv)
{
    struct record r;
    char byte[1];
    char *heap = (char *)malloc((size_t)argc + 4);
    const char *pos;
    size_t limit;
    char *buf;
    ssize_t len;

    if (argc != 4 || heap == NULL)
        return 2;
    pos = argv[2];
    limit = strcmp(argv[3], "max") == 0 ? SIZE_MAX : strtoul(argv[3], NULL, 10);
    memset(&r, 'x', sizeof r);
    memset(byte, 'x', sizeof byte);
    if (strcmp(argv[1], "member") == 0) {
        len = qy_strsep_copy(&pos, ",", r.name, limit);
        buf = r.name;
    } else if (strcmp(argv[1], "heap") == 0) {
        len = qy_strsep_copy(&pos, ",", heap, limit);
        buf = heap;
    } else {
        len = qy_strsep_copy(&pos, ",", byte, limit);
        buf = byte;
    }
    printf("%d [%s]\n", (int)len, buf);
    free(heap);
    return r.next[0] == 'x' ? 0 : 1;
}
