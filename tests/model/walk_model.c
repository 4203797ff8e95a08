/* SPDX-License-Identifier: MIT */
#include "walk_model.h"

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int is_separator(char c, const char *separators)
{
    for (; *separators != '\0'; ++separators)
        if (*separators == c)
            return 1;
    return 0;
}

ssize_t model_strsep_copy(const char **scan_pos, const char *separators, char *field_out,
                          size_t copy_max)
{
    const char *field;
    size_t n = 0;
    size_t i;

    if (scan_pos == NULL || *scan_pos == NULL)
        return -1;
    if (separators == NULL)
        separators = "";
    field = *scan_pos;
    while (field[n] != '\0' && !is_separator(field[n], separators))
        ++n;
    if (copy_max != 0 && field_out != NULL) {
        for (i = 0; i < n && i < copy_max; ++i)
            field_out[i] = field[i];
        field_out[i] = '\0';
    }
    *scan_pos = field[n] == '\0' ? NULL : field + n + 1;
    return (ssize_t)n;
}

/* A block of `size` bytes with `guard` canaries on each side. */
struct block {
    unsigned char *base;
    size_t total;
    char *bytes;
};

/* A block of no bytes and no guard is one canary byte instead, so that a
 * write where nothing may be written is seen in every build. */
static int block_new(struct block *b, size_t size, size_t guard)
{
    b->total = size + 2 * guard;
    if (b->total == 0)
        b->total = 1;
    b->base = malloc(b->total);
    if (b->base == NULL)
        return 0;
    memset(b->base, WALK_CANARY, b->total);
    b->bytes = (char *)b->base + guard;
    return 1;
}

/* Finds the first byte that differs; its index counts from the caller's
 * bytes, so a byte of the leading guard has a negative one. */
static int first_difference(const struct block *got, const struct block *want, size_t guard,
                            long *at)
{
    size_t i;
    for (i = 0; i < got->total; ++i)
        if (got->base[i] != want->base[i]) {
            *at = (long)i - (long)guard;
            return 1;
        }
    return 0;
}

static void describe(char *out, size_t size, const char *pos, const char *text)
{
    if (pos == NULL)
        snprintf(out, size, "null");
    else
        snprintf(out, size, "offset %ld", (long)(pos - text));
}

/* The part of a walk's state that one call needs. */
struct call {
    const struct walk *walk;
    size_t index;
    char *report;
    size_t report_size;
};

/* Runs one call of each on a fresh buffer; 1 if they agree, else 0 with the
 * difference reported.  *result is the model's result. */
static int compare_call(const struct call *c, const char **pos, const char **model_pos,
                        const struct block *text, const struct block *original, ssize_t *result)
{
    const struct walk *w = c->walk;
    const char *probe = *model_pos;
    size_t field_length = 0;
    size_t copy_max;
    size_t size;
    struct block got;
    struct block want;
    ssize_t got_result;
    long at;
    int ok = 0;

    if (probe != NULL)
        field_length = (size_t)model_strsep_copy(&probe, w->separators, NULL, 0);
    copy_max = w->limit != NULL ? w->limit(w->limit_context, c->index, field_length) : w->copy_max;
    size = copy_max == 0 ? 0 : copy_max <= field_length + 64 ? copy_max + 1 : field_length + 1;
    want.base = NULL;
    if (!block_new(&got, size, w->guard) || !block_new(&want, size, w->guard)) {
        free(got.base);
        snprintf(c->report, c->report_size, "out of memory");
        return 0;
    }

    got_result = qy_strsep_copy(pos, w->separators, w->null_buffer ? NULL : got.bytes, copy_max);
    *result =
        model_strsep_copy(model_pos, w->separators, w->null_buffer ? NULL : want.bytes, copy_max);

    if (got_result != *result) {
        snprintf(c->report, c->report_size, "call %zu (limit %zu): result %zd, want %zd", c->index,
                 copy_max, got_result, *result);
    } else if (*pos != *model_pos) {
        char got_at[32];
        char want_at[32];
        describe(got_at, sizeof got_at, *pos, text->bytes);
        describe(want_at, sizeof want_at, *model_pos, text->bytes);
        snprintf(c->report, c->report_size, "call %zu (limit %zu): position %s, want %s", c->index,
                 copy_max, got_at, want_at);
    } else if (first_difference(&got, &want, w->guard, &at)) {
        snprintf(c->report, c->report_size,
                 "call %zu (limit %zu): buffer byte %ld is 0x%02x, want 0x%02x", c->index, copy_max,
                 at, got.base[at + (long)w->guard], want.base[at + (long)w->guard]);
    } else if (first_difference(text, original, w->guard, &at)) {
        snprintf(c->report, c->report_size,
                 "call %zu (limit %zu): text byte %ld written, 0x%02x for 0x%02x", c->index,
                 copy_max, at, text->base[at + (long)w->guard],
                 original->base[at + (long)w->guard]);
    } else {
        ok = 1;
    }
    free(got.base);
    free(want.base);
    return ok;
}

int check_walk(const struct walk *walk, char *report, size_t report_size)
{
    struct block text;
    struct block original;
    struct call c;
    const char *pos;
    const char *model_pos;
    ssize_t result = 0;
    int ok = 1;

    original.base = NULL;
    if (!block_new(&text, walk->length + 1, walk->guard) ||
        !block_new(&original, walk->length + 1, walk->guard)) {
        free(text.base);
        snprintf(report, report_size, "out of memory");
        return 1;
    }
    memcpy(text.bytes, walk->text, walk->length);
    text.bytes[walk->length] = '\0';
    memcpy(original.base, text.base, text.total);

    c.walk = walk;
    c.report = report;
    c.report_size = report_size;
    pos = text.bytes;
    model_pos = text.bytes;
    /* The model ends every walk, so this loop ends whatever the library does. */
    for (c.index = 0; ok && result != -1; ++c.index)
        ok = compare_call(&c, &pos, &model_pos, &text, &original, &result);

    if (ok) {
        struct block buffer;
        struct block untouched;
        long at;
        untouched.base = NULL;
        if (!block_new(&buffer, 8, walk->guard) || !block_new(&untouched, 8, walk->guard)) {
            snprintf(report, report_size, "out of memory");
            ok = 0;
        } else {
            result = qy_strsep_copy(NULL, walk->separators, buffer.bytes, 7);
            if (result != -1) {
                snprintf(report, report_size, "null position address: result %zd, want -1", result);
                ok = 0;
            } else if (first_difference(&buffer, &untouched, walk->guard, &at)) {
                snprintf(report, report_size, "null position address: buffer byte %ld written", at);
                ok = 0;
            }
        }
        free(buffer.base);
        free(untouched.base);
    }
    free(text.base);
    free(original.base);
    return !ok;
}

static const char alphabet[] = {'a', ',', ';', '\x80', '\xff'};
static const char *const sets[] = {NULL, "", ",", ",,,", ";,", "\xff", "\x80\xff,", "a,;\x80\xff"};
static const size_t limits[] = {0, 1, 2, 3, 4, 5, 6, SIZE_MAX - 1, SIZE_MAX};

#define COUNT(array) (sizeof(array) / sizeof((array)[0]))

/* Appends to a report, cutting what does not fit.  Its calls' formats are
 * checked as printf's are, which also tells the compiler that the format it
 * passes on is one; MinGW's printf is the Microsoft runtime's, whose formats
 * differ. */
#if defined(__GNUC__) && !defined(_WIN32)
#define PRINTF_FORMAT(string_index, first_to_check)                                                \
    __attribute__((format(printf, string_index, first_to_check)))
#else
#define PRINTF_FORMAT(string_index, first_to_check)
#endif
static void append(char *report, size_t report_size, const char *format, ...) PRINTF_FORMAT(3, 4);
static void append(char *report, size_t report_size, const char *format, ...)
{
    size_t used = strlen(report);
    va_list args;
    va_start(args, format);
    /* NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized): va_start has just started it */
    vsnprintf(report + used, report_size - used, format, args);
    va_end(args);
}

static void append_bytes(char *report, size_t report_size, const char *bytes, size_t length)
{
    size_t i;
    for (i = 0; i < length; ++i)
        append(report, report_size, "\\x%02x", (unsigned char)bytes[i]);
}

/* Adds the text, set and limit of a failed walk to its report. */
static int failed(const struct walk *w, char *report, size_t report_size)
{
    append(report, report_size, "; text \"");
    append_bytes(report, report_size, w->text, w->length);
    if (w->separators == NULL) {
        append(report, report_size, "\", null set");
    } else {
        append(report, report_size, "\", set \"");
        append_bytes(report, report_size, w->separators, strlen(w->separators));
        append(report, report_size, "\"");
    }
    append(report, report_size, ", limit %zu%s, guard %zu", w->copy_max,
           w->null_buffer ? ", null buffer" : "", w->guard);
    return 1;
}

/* Each text walked with every set and limit, with exact blocks and with
 * guards, and with a null buffer. */
static int check_all_ways(struct walk *w, char *report, size_t report_size)
{
    size_t s;
    size_t l;
    for (s = 0; s < COUNT(sets); ++s)
        for (l = 0; l < COUNT(limits); ++l) {
            w->separators = sets[s];
            w->copy_max = limits[l];
            w->null_buffer = 0;
            w->guard = 0;
            if (check_walk(w, report, report_size))
                return failed(w, report, report_size);
            w->guard = 8;
            if (check_walk(w, report, report_size))
                return failed(w, report, report_size);
        }
    w->null_buffer = 1;
    w->copy_max = 4;
    if (check_walk(w, report, report_size))
        return failed(w, report, report_size);
    return 0;
}

int check_short_texts(size_t max_length, char *report, size_t report_size)
{
    char text[16];
    size_t digits[16];
    size_t length;
    size_t i;
    struct walk w;

    if (max_length > sizeof text) {
        snprintf(report, report_size, "texts of up to %zu bytes only", sizeof text);
        return 1;
    }
    memset(&w, 0, sizeof w);
    w.text = text;
    for (length = 0; length <= max_length; ++length) {
        memset(digits, 0, sizeof digits);
        w.length = length;
        for (;;) {
            for (i = 0; i < length; ++i)
                text[i] = alphabet[digits[i]];
            if (check_all_ways(&w, report, report_size))
                return 1;
            for (i = 0; i < length && ++digits[i] == COUNT(alphabet); ++i)
                digits[i] = 0;
            if (i == length)
                break;
        }
    }
    return 0;
}

/* The generator's next number, modulo 2^32: the product is taken in 64 bits
 * and cut to 32 on purpose, so the wrap is the arithmetic's, not an overflow. */
static uint32_t next_random(uint32_t *state)
{
    *state = (uint32_t)(((uint64_t)*state * 1103515245U + 12345U) & 0xffffffffU);
    return *state >> 16;
}

int check_seeded_walks(unsigned seed, size_t count, char *report, size_t report_size)
{
    char text[80];
    uint32_t state = seed;
    size_t round;
    size_t i;
    struct walk w;

    memset(&w, 0, sizeof w);
    w.text = text;
    for (round = 0; round < count; ++round) {
        w.length = next_random(&state) % sizeof text;
        for (i = 0; i < w.length; ++i) {
            text[i] = alphabet[next_random(&state) % COUNT(alphabet)];
        }
        w.separators = sets[next_random(&state) % COUNT(sets)];
        w.copy_max = next_random(&state) % 96;
        w.guard = round % 2 == 0 ? 0 : 8;
        w.null_buffer = round % 16 == 15;
        if (check_walk(&w, report, report_size))
            return failed(&w, report, report_size);
    }
    return 0;
}
