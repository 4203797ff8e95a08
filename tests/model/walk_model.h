/* SPDX-License-Identifier: MIT */
/*
 * The reference model of qy_strsep_copy and the walk checker that holds the
 * library to it.  Plain C, so that it builds and runs wherever the library
 * does; the unit tests, the fuzz target, its corpus replay and the benchmark
 * all use it.
 */
#ifndef QY_WALK_MODEL_H
#define QY_WALK_MODEL_H

#include <qy.h>

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The byte the checker and the tests fill memory with before a call, so a
 * byte that should not have been written shows. */
#define WALK_CANARY 0xa5

/* What one call of qy_strsep_copy does, with the same arguments and result,
 * written byte by byte with no string routine: the one statement of the
 * walking rule, and of the guards, that everything is compared against. */
ssize_t model_strsep_copy(const char **scan_pos, const char *separators, char *field_out,
                          size_t copy_max);

/* Chooses the limit of call number `call`, which takes a field of
 * `field_length` bytes (0 for the exhausted call). */
typedef size_t (*walk_limit_fn)(const void *context, size_t call, size_t field_length);

struct walk {
    const char *text;       /* `length` bytes; the text ends at the first NUL */
    size_t length;          /* in it, or after them */
    const char *separators; /* NULL tests the null-set guard */
    size_t copy_max;        /* the limit of every call, unless `limit` is set */
    walk_limit_fn limit;
    const void *limit_context;
    int null_buffer; /* pass a NULL buffer, testing that guard */
    size_t guard;    /* canary bytes before and after the text and the buffer */
};

/*
 * Walks the text with qy_strsep_copy and with the model side by side, each
 * call on fresh heap blocks filled with canaries: the text (the caller's bytes
 * and its NUL) and the buffer.  The buffer is copy_max + 1 bytes, except that
 * for a limit of 0 it is one canary byte that must stay as it is, and for a
 * limit more than 64 past the field it has the field's length + 1 (all such a
 * call may write).  With a guard of 0 the blocks are exactly those sizes, so a
 * sanitizer or valgrind sees any access past them; with a guard, the canaries
 * around them show a stray write in any build.
 *
 * Compares each call's result, new position, every byte of the buffer's block
 * and every byte of the text's block, until the model's walk has returned -1;
 * then checks that a NULL position address returns -1 and writes nothing.
 * Returns 0 if all agree; else writes the first difference into report and
 * returns 1 (also when out of memory).
 */
int check_walk(const struct walk *walk, char *report, size_t report_size);

/* check_walk on every text of up to max_length bytes over a five-byte
 * alphabet (a delimiter, a letter, two high bytes), each with a range of
 * delimiter sets, limits and guards.  Returns 0, or 1 with the first
 * difference, its text, set and limit in report. */
int check_short_texts(size_t max_length, char *report, size_t report_size);

/* check_walk on `count` longer texts drawn from a generator seeded with
 * `seed`, with random sets and limits. */
int check_seeded_walks(unsigned seed, size_t count, char *report, size_t report_size);

#ifdef __cplusplus
}
#endif

#endif
