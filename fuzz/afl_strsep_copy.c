/* SPDX-License-Identifier: MIT */
/*
 * A second fuzz target, for AFL++, whose oracle is written from the manual
 * page alone, apart from the model in tests/model/, so that a mistake the
 * model shares with the routine still shows.  Each call's result, new
 * position, copied bytes and NUL are worked out here and compared; the bytes
 * past what a call may write must keep their canaries, the text must stay as
 * it was, the exhausted position and a NULL position address must give -1
 * and write nothing.  A difference aborts.
 *
 * Input: one byte (bit 0 a NULL set, bit 1 a NULL buffer, bits 2 to 4 the
 * set's length), the set's bytes, one byte for the limit (0 is 0, 1 is
 * SIZE_MAX, 2 and up that less 2), then the text, up to its first NUL.
 *
 * Built with afl-clang-fast it runs in AFL++'s persistent mode; built with
 * any other compiler it reads each file named on its command line, so the
 * committed corpus runs as a test in every build.
 */
#include <qy.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define CANARY 0x5a
#define GUARD 16

static void expect(int ok)
{
    if (!ok)
        abort();
}

/* Whether c is one of the set's bytes, as the manual page says: every byte
 * before the set's NUL. */
static int in_set(unsigned char c, const char *set)
{
    for (; set != NULL && *set != '\0'; ++set)
        if ((unsigned char)*set == c)
            return 1;
    return 0;
}

static int untouched(const unsigned char *bytes, size_t count)
{
    size_t i;
    for (i = 0; i < count; ++i)
        if (bytes[i] != CANARY)
            return 0;
    return 1;
}

/* Walks text to its end, checking every call. */
static void walk(const char *text, const char *set, int null_buffer, size_t limit)
{
    size_t text_size = strlen(text) + 1;
    char *original = malloc(text_size);
    const char *pos = text;
    size_t calls;

    expect(original != NULL);
    memcpy(original, text, text_size);
    /* A text of n bytes has at most n + 1 fields, and one call more ends it. */
    for (calls = 0; calls <= text_size; ++calls) {
        const char *start = pos;
        size_t n = 0;
        size_t copied;
        size_t room;
        unsigned char *buffer;
        ssize_t got;

        if (start != NULL)
            while (start[n] != '\0' && !in_set((unsigned char)start[n], set))
                ++n;
        copied = n < limit ? n : limit;
        /* The buffer holds what the call may write, min(n, limit) + 1 bytes
         * (none for a limit of 0), then canaries. */
        room = limit != 0 && start != NULL ? copied + 1 : 0;
        buffer = malloc(room + GUARD);
        expect(buffer != NULL);
        memset(buffer, CANARY, room + GUARD);
        got = qy_strsep_copy(&pos, set, null_buffer ? NULL : (char *)buffer, limit);
        if (start == NULL) {
            expect(got == -1 && pos == NULL && untouched(buffer, room + GUARD));
            free(buffer);
            break;
        }
        expect(got >= 0 && (size_t)got == n);
        expect(pos == (start[n] == '\0' ? NULL : start + n + 1));
        if (limit == 0 || null_buffer) {
            expect(untouched(buffer, room + GUARD));
        } else {
            expect(memcmp(buffer, start, copied) == 0 && buffer[copied] == '\0');
            expect(untouched(buffer + room, GUARD));
            /* The truncation rule the manual page gives. */
            expect(((size_t)got > limit) == (copied < n));
        }
        free(buffer);
    }
    expect(pos == NULL);
    expect(memcmp(original, text, text_size) == 0);
    expect(qy_strsep_copy(NULL, set, NULL, limit) == -1);
    free(original);
}

static void check(const unsigned char *data, size_t size)
{
    size_t at = 0;
    unsigned char head = size > at ? data[at++] : 0;
    size_t set_length = (head >> 2) & 7U;
    char set[8];
    size_t limit;
    unsigned char code;
    char *text;
    size_t given;

    given = size - at < set_length ? size - at : set_length;
    /* A set the input runs out in is filled up with commas. */
    memset(set, ',', sizeof set);
    memcpy(set, data + at, given);
    at += given;
    set[set_length] = '\0';
    code = size > at ? data[at++] : 0;
    limit = code == 0 ? 0 : code == 1 ? SIZE_MAX : (size_t)code - 2;
    text = malloc(size - at + 1);
    expect(text != NULL);
    memcpy(text, data + at, size - at);
    text[size - at] = '\0';
    walk(text, (head & 1U) != 0 ? NULL : set, (head & 2U) != 0, limit);
    free(text);
}

#ifdef __AFL_FUZZ_TESTCASE_LEN
/* AFL++'s own macros read the test case with read() and GNU C. */
#include <unistd.h>
#pragma clang diagnostic ignored "-Wextra-semi"
#pragma clang diagnostic ignored "-Wgnu-statement-expression"
#pragma clang diagnostic ignored "-Wconversion"
__AFL_FUZZ_INIT();

int main(void)
{
    const unsigned char *data = __AFL_FUZZ_TESTCASE_BUF;
    while (__AFL_LOOP(10000))
        check(data, (size_t)__AFL_FUZZ_TESTCASE_LEN);
    return 0;
}
#else
int main(int argc, char **argv)
{
    static unsigned char data[1 << 16];
    int i;

    for (i = 1; i < argc; ++i) {
        FILE *in = fopen(argv[i], "rb");
        size_t size;
        if (in == NULL) {
            perror(argv[i]);
            return 1;
        }
        size = fread(data, 1, sizeof data, in);
        fclose(in);
        check(data, size);
    }
    printf("%d inputs agree with the manual page\n", argc - 1);
    return argc > 1 ? 0 : 1;
}
#endif
