/* SPDX-License-Identifier: MIT */
/*
 * Walks a text with the library and with the reference model side by side
 * (through the walk checker) and aborts on the first difference in result,
 * position or buffer byte, on any write to the text, and on a failed
 * null-position guard.  Each input is walked twice: on blocks of exactly the
 * size the checker describes, so the sanitizers (or valgrind, in the corpus
 * replay) report any byte touched past them, and with canaries around them,
 * which show a stray write in any build.
 *
 * Input: one byte of flags (bit 7 a null set, bit 6 a null buffer) whose low
 * four bits are the set's length, the set's bytes, one byte whose low three
 * bits are the number of limit codes less one, the limit codes, then the text
 * (up to its first NUL).
 */
#include <walk_model.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

struct reader {
    const uint8_t *data;
    size_t size;
};

static uint8_t next_byte(struct reader *in)
{
    if (in->size == 0)
        return 0;
    --in->size;
    return *in->data++;
}

struct limit_codes {
    uint8_t codes[8];
    size_t count;
};

/* A code picks an interesting limit for the field about to be taken. */
static size_t limit_for(const void *context, size_t call, size_t field_length)
{
    const struct limit_codes *limits = context;
    uint8_t code = limits->codes[call % limits->count];
    switch (code % 8) {
    case 0:
        return 0;
    case 1:
        return SIZE_MAX;
    case 2:
        return field_length;
    case 3:
        return field_length == 0 ? 0 : field_length - 1;
    case 4:
        return field_length + 1;
    default:
        return code / 8U;
    }
}

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    struct reader in;
    struct limit_codes limits;
    struct walk w;
    char set[16];
    char report[512];
    uint8_t head;
    size_t i;
    size_t set_length;

    in.data = data;
    in.size = size;
    head = next_byte(&in);
    set_length = head % 16U;
    for (i = 0; i < set_length; ++i)
        set[i] = (char)next_byte(&in);
    set[set_length] = '\0';
    limits.count = next_byte(&in) % 8U + 1U;
    for (i = 0; i < limits.count; ++i)
        limits.codes[i] = next_byte(&in);

    memset(&w, 0, sizeof w);
    w.text = (const char *)in.data;
    w.length = in.size;
    w.separators = (head & 0x80U) != 0 ? NULL : set;
    w.limit = limit_for;
    w.limit_context = &limits;
    w.null_buffer = (head & 0x40U) != 0;
    for (w.guard = 0; w.guard <= 16; w.guard += 16)
        if (check_walk(&w, report, sizeof report) != 0) {
            fprintf(stderr, "%s (guard %zu)\n", report, w.guard);
            abort();
        }
    return 0;
}
