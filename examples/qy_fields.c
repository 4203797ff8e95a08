/* SPDX-License-Identifier: MIT */
/* Prints the fields of delimited records, with their lengths, marking those
 * that did not fit the limit. */
#include <qy.h>

#include <errno.h>
#include <getopt.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char *const sample[] = {
    "alice,30,,london",
    "bob,,42,a-field-longer-than-the-limit",
    ",carol,,",
};

/* Writes bytes between quotes, escaping all but printable ASCII, so a record
 * can never send control sequences to a terminal. */
static void print_escaped(const char *bytes)
{
    putchar('"');
    for (; *bytes != '\0'; ++bytes) {
        unsigned char c = (unsigned char)*bytes;
        if (c == '"' || c == '\\')
            printf("\\%c", c);
        else if (c >= 0x20 && c < 0x7f)
            putchar(c);
        else
            printf("\\x%02x", c);
    }
    putchar('"');
}

/* Makes *buf hold at least size bytes.  Returns 0, or -1 when out of memory. */
static int reserve(char **buf, size_t *cap, size_t size)
{
    if (size <= *cap)
        return 0;
    char *p = realloc(*buf, size);
    if (p == NULL)
        return -1;
    *buf = p;
    *cap = size;
    return 0;
}

/* Prints a record and then each of its fields, copying at most limit bytes
 * of each into *field, which grows as needed.  A field is never longer than
 * its record, so the copy needs no more room than the record, however large
 * the limit.  Returns 0, or -1 when out of memory. */
static int print_fields(const char *record, const char *separators, char **field, size_t *cap,
                        size_t limit)
{
    size_t length = strlen(record);
    size_t copy_max = limit < length + 1 ? limit : length + 1;
    const char *pos = record;
    ssize_t len;
    int i = 0;

    if (reserve(field, cap, copy_max + 1) != 0)
        return -1;
    print_escaped(record);
    putchar('\n');
    while ((len = qy_strsep_copy(&pos, separators, *field, copy_max)) != -1) {
        printf("  [%d] %3zd", i++, len);
        /* With a limit of 0 nothing is copied, so there is nothing to show. */
        if (limit != 0) {
            printf("  ");
            print_escaped(*field);
            if ((size_t)len > limit)
                printf("  (truncated)");
        }
        putchar('\n');
    }
    return 0;
}

/* The most bytes one line of standard input may hold, its newline aside: an
 * input with no line ends must not take all the memory there is. */
#define MAX_LINE ((size_t)16 << 20)

/* Reads one line, without its newline, into *line, which grows as needed,
 * and stores its length in bytes, NULs included, in *length.  Returns 1 for
 * a line, 0 at the end of the input, -1 on a read error or when out of
 * memory (errno says which), -2 for a line longer than MAX_LINE. */
static int read_line(char **line, size_t *cap, size_t *length, FILE *in)
{
    size_t len = 0;
    int c;

    while ((c = getc(in)) != EOF && c != '\n') {
        if (len == MAX_LINE)
            return -2;
        if (len + 1 >= *cap && reserve(line, cap, *cap * 2 + 64) != 0)
            return -1;
        (*line)[len++] = (char)c;
    }
    if (ferror(in))
        return -1;
    if (c == EOF && len == 0)
        return 0;
    if (reserve(line, cap, len + 1) != 0)
        return -1;
    (*line)[len] = '\0';
    *length = len;
    return 1;
}

static int usage(FILE *out, const char *prog, int status)
{
    fprintf(out,
            "usage: %s [-d separators] [-n limit] [-]\n"
            "Prints the fields of each record with their lengths: the built-in sample\n"
            "records, or with -, one record per line of standard input.\n"
            "  -d separators  the delimiter bytes (default \",\")\n"
            "  -n limit       the most bytes of a field to copy (default 16; 0 copies none)\n"
            "  -h, --help     print this help\n"
            "A line of standard input may hold up to %zu bytes.\n",
            prog, MAX_LINE);
    return status;
}

/* Returns status, or 1 if anything written to standard output was lost,
 * which it reports. */
static int finish(const char *prog, int status)
{
    /* After a failed write, flushing would only fail again. */
    if (ferror(stdout) || fflush(stdout) != 0) {
        perror(prog);
        return 1;
    }
    return status;
}

int main(int argc, char **argv)
{
    static const struct option options[] = {{"help", no_argument, NULL, 'h'}, {NULL, 0, NULL, 0}};
    const char *separators = ",";
    size_t limit = 16;
    int opt;

    while ((opt = getopt_long(argc, argv, "d:n:h", options, NULL)) != -1) {
        char *end;
        unsigned long long n;
        switch (opt) {
        case 'd':
            separators = optarg;
            break;
        case 'n':
            errno = 0;
            n = strtoull(optarg, &end, 10);
            if (optarg[0] < '0' || optarg[0] > '9' || *end != '\0') {
                fprintf(stderr, "%s: -n takes a whole number of bytes, not '%s'\n", argv[0],
                        optarg);
                return usage(stderr, argv[0], 2);
            }
            if (errno != 0) {
                fprintf(stderr, "%s: -n %s is too large\n", argv[0], optarg);
                return usage(stderr, argv[0], 2);
            }
            /* No field can be longer than the address space: a larger limit
             * copies every field whole, as SIZE_MAX - 1 does. */
            limit = n < (unsigned long long)SIZE_MAX ? (size_t)n : SIZE_MAX - 1;
            break;
        case 'h':
            return finish(argv[0], usage(stdout, argv[0], 0));
        default:
            return usage(stderr, argv[0], 2);
        }
    }
    int from_stdin = optind < argc && strcmp(argv[optind], "-") == 0;
    if (optind + from_stdin != argc) {
        fprintf(stderr, "%s: unexpected operand '%s'\n", argv[0], argv[optind + from_stdin]);
        return usage(stderr, argv[0], 2);
    }

    int status = 0;
    char *field = NULL;
    size_t field_cap = 0;
    if (from_stdin) {
        char *line = NULL;
        size_t cap = 0, length = 0;
        unsigned long number = 0;
        int got;
        while ((got = read_line(&line, &cap, &length, stdin)) == 1) {
            size_t text = strlen(line);
            ++number;
            /* The routine walks a NUL-terminated text: for it the record
             * ends at the first NUL. */
            if (text != length) {
                fprintf(stderr,
                        "%s: line %lu: a NUL byte at offset %zu ends the record; the %zu bytes "
                        "after it are not shown\n",
                        argv[0], number, text, length - text);
                status = 1;
            }
            if (print_fields(line, separators, &field, &field_cap, limit) != 0) {
                got = -1;
                break;
            }
            /* Once a write has failed, the rest would be lost too. */
            if (ferror(stdout))
                break;
        }
        free(line);
        if (got == -2) {
            fprintf(stderr, "%s: line %lu is longer than %zu bytes, the most a line may hold\n",
                    argv[0], number + 1, MAX_LINE);
            status = 1;
        } else if (got < 0) {
            perror(argv[0]);
            status = 1;
        }
    } else {
        for (size_t i = 0; i < sizeof sample / sizeof sample[0]; ++i) {
            if (print_fields(sample[i], separators, &field, &field_cap, limit) != 0) {
                perror(argv[0]);
                status = 1;
                break;
            }
            if (ferror(stdout))
                break;
        }
    }
    free(field);
    return finish(argv[0], status);
}
