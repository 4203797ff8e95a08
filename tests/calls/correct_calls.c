/* SPDX-License-Identifier: MIT */
/* Correct calls of every kind the checks must leave alone: compiled with
 * warnings as errors, with and without optimisation and _FORTIFY_SOURCE, as
 * C and as C++, then run.  Exits 0, or 1 with the first wrong result. */
#include <qy.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* A user's own declaration of the routine, and a member of the same name. */
ssize_t qy_strsep_copy(const char **scan_pos, const char *separators, char *field_out,
                       size_t copy_max);
struct named {
    int qy_strsep_copy;
};

#ifdef __cplusplus
namespace mine {
using ::qy_strsep_copy;
}
namespace other {
static int qy_strsep_copy(int x)
{
    return x;
}
} /* namespace other */
#endif

static int failures;

static void expect(int ok, const char *what)
{
    if (!ok) {
        printf("wrong: %s\n", what);
        failures = 1;
    }
}

typedef ssize_t (*routine)(const char **, const char *, char *, size_t);

/* A buffer whose size only the caller knows. */
static ssize_t take(const char **pos, char *buf, size_t copy_max)
{
    return qy_strsep_copy(pos, ",", buf, copy_max);
}

int main(int argc, char **argv)
{
    struct {
        char name[8];
        char shell[8];
    } r;
    char bufs[2][8];
    char whole[4];
    const char *pos = "alice,x,ab";
    struct named n;
    routine f = qy_strsep_copy;
    routine g = &qy_strsep_copy;
    size_t size = (size_t)argc + 7;
    char *heap = (char *)malloc(size);
    int i = 0;

    (void)argv;
    if (heap == NULL)
        return 1;
    n.qy_strsep_copy = 5;
    expect(qy_strsep_copy(&pos, ",", r.name, sizeof r.name - 1) == 5 &&
               strcmp(r.name, "alice") == 0,
           "a struct member");
    expect(qy_strsep_copy(&pos, ",", bufs[i++], sizeof bufs[0] - 1) == 1 && i == 1 &&
               strcmp(bufs[0], "x") == 0,
           "a buffer argument with a side effect, evaluated once");
    expect(qy_strsep_copy(&pos, ",", whole, SIZE_MAX) == 2 && strcmp(whole, "ab") == 0,
           "the largest limit, with a field that fits");
    expect(pos == NULL && qy_strsep_copy(&pos, ",", whole, SIZE_MAX) == -1,
           "the exhausted position");
    pos = "heap-sized,";
    expect(qy_strsep_copy(&pos, ",", heap, size - 1) == 10 && strcmp(heap, "heap-si") == 0,
           "a buffer sized at run time");
    expect(take(&pos, heap, size - 1) == 0 && heap[0] == '\0', "a buffer of unknown size");
    pos = "abc";
    expect(qy_strsep_copy(&pos, ",", NULL, 0) == 3, "a limit of 0 and no buffer");
    pos = "fp,addr";
    expect(f(&pos, ",", whole, sizeof whole - 1) == 2 && strcmp(whole, "fp") == 0,
           "a call through a function pointer");
    expect(g(&pos, ",", whole, sizeof whole - 1) == 4 && strcmp(whole, "add") == 0 && f == g,
           "the routine's address");
    expect(n.qy_strsep_copy == 5, "a member of the routine's name");
#ifdef __cplusplus
    pos = "ns";
    expect(mine::qy_strsep_copy(&pos, ",", whole, sizeof whole - 1) == 2 &&
               other::qy_strsep_copy(7) == 7,
           "the routine through using, and a function of its name in another namespace");
#endif
    free(heap);
    return failures;
}
