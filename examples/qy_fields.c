/* SPDX-License-Identifier: MIT */
/* Prints the fields of delimited records, with their lengths, marking those
 * that did not fit the limit. */
#include <qy.h>

#include <ctype.h>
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

/* The limit of a field's copy unless -n says otherwise. */
#define DEFAULT_LIMIT 16

/* Writes bytes between quotes, escaping all but printable ASCII (the
 * program keeps the "C" locale), so a record can never send control
 * sequences to a terminal.  What is written to standard output is not
 * checked call by call: finish() reports a failed write. */
static void print_escaped(const char *bytes)
{
    (void)putchar('"');
    for (; *bytes != '\0'; ++bytes) {
        unsigned char c = (unsigned char)*bytes;
        if (c == '"' || c == '\\')
            (void)printf("\\%c", c);
        else if (isprint(c))
            (void)putchar(c);
        else
            (void)printf("\\x%02x", c);
    }
    (void)putchar('"');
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
    (void)putchar('\n');
    while ((len = qy_strsep_copy(&pos, separators, *field, copy_max)) != -1) {
        /* %zd is the signed size_t, ssize_t. */
        /* cppcheck-suppress invalidPrintfArgType_sint */
        (void)printf("  [%d] %3zd", i++, len);
        /* With a limit of 0 nothing is copied, so there is nothing to show. */
        if (limit != 0) {
            (void)printf("  ");
            print_escaped(*field);
            if ((size_t)len > limit)
                (void)printf("  (truncated)");
        }
        (void)putchar('\n');
    }
    return 0;
}

/* The most bytes one line of standard input may hold, its newline aside: an
 * input with no line ends must not take all the memory there is. */
#define MAX_LINE ((size_t)16 << 20)
/* The room a line buffer starts with. */
#define FIRST_LINE 64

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
        if (len + 1 >= *cap && reserve(line, cap, *cap * 2 + FIRST_LINE) != 0)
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
    /* A failed write to standard output is reported by finish(); to
     * standard error there is nowhere to report it. */
    (void)fprintf(out,
                  "usage: %s [-d separators] [-n limit] [-]\n"
                  "Prints the fields of each record with their lengths: the built-in sample\n"
                  "records, or with -, one record per line of standard input.\n"
                  "  -d separators  the delimiter bytes (default \",\")\n"
                  "  -n limit       the most bytes of a field to copy (default %d; 0 copies "
                  "none)\n"
                  "  -h, --help     print this help\n"
                  "A line of standard input may hold up to %zu bytes.\n",
                  prog, DEFAULT_LIMIT, MAX_LINE);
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

/* Reads the limit of -n from text into *limit.  Returns 0, or 2 with the
 * reason on standard error. */
static int parse_limit(const char *prog, const char *text, size_t *limit)
{
    char *end;
    unsigned long long n;

    errno = 0;
    n = strtoull(text, &end, 10); /* NOLINT(readability-magic-numbers): decimal */
    if (text[0] < '0' || text[0] > '9' || *end != '\0') {
        (void)fprintf(stderr, "%s: -n takes a whole number of bytes, not '%s'\n", prog, text);
        return usage(stderr, prog, 2);
    }
    if (errno != 0) {
        (void)fprintf(stderr, "%s: -n %s is too large\n", prog, text);
        return usage(stderr, prog, 2);
    }
    /* No field can be longer than the address space: a larger limit copies
     * every field whole, as SIZE_MAX - 1 does. */
    *limit = n < (unsigned long long)SIZE_MAX ? (size_t)n : SIZE_MAX - 1;
    return 0;
}

/* Prints the fields of each line of standard input.  Returns the exit
 * status. */
static int walk_input(const char *prog, const char *separators, size_t limit)
{
    char *line = NULL;
    char *field = NULL;
    size_t cap = 0;
    size_t field_cap = 0;
    size_t length = 0;
    unsigned long number = 0;
    int status = 0;
    int got;

    while ((got = read_line(&line, &cap, &length, stdin)) == 1) {
        size_t text = strlen(line);
        ++number;
        /* The routine walks a NUL-terminated text: for it the record ends
         * at the first NUL. */
        if (text != length) {
            (void)fprintf(stderr,
                          "%s: line %lu: a NUL byte at offset %zu ends the record; the %zu "
                          "bytes after it are not shown\n",
                          prog, number, text, length - text);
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
    free(field);
    if (got == -2) {
        (void)fprintf(stderr, "%s: line %lu is longer than %zu bytes, the most a line may hold\n",
                      prog, number + 1, MAX_LINE);
        status = 1;
    } else if (got < 0) {
        perror(prog);
        status = 1;
    }
    return status;
}

/* Prints the fields of the sample records.  Returns the exit status. */
static int walk_samples(const char *prog, const char *separators, size_t limit)
{
    char *field = NULL;
    size_t field_cap = 0;
    int status = 0;

    for (size_t i = 0; i < sizeof sample / sizeof sample[0] && !ferror(stdout); ++i) {
        if (print_fields(sample[i], separators, &field, &field_cap, limit) != 0) {
            perror(prog);
            status = 1;
            break;
        }
    }
    free(field);
    return status;
}

int main(int argc, char **argv)
{
    static const struct option options[] = {{"help", no_argument, NULL, 'h'}, {NULL, 0, NULL, 0}};
    const char *separators = ",";
    size_t limit = DEFAULT_LIMIT;
    int opt;
    int status;

    while ((opt = getopt_long(argc, argv, "d:n:h", options, NULL)) != -1) {
        switch (opt) {
        case 'd':
            separators = optarg;
            break;
        case 'n':
            if ((status = parse_limit(argv[0], optarg, &limit)) != 0)
                return status;
            break;
        case 'h':
            return finish(argv[0], usage(stdout, argv[0], 0));
        default:
            return usage(stderr, argv[0], 2);
        }
    }
    int from_stdin = optind < argc && strcmp(argv[optind], "-") == 0;
    if (optind + from_stdin != argc) {
        (void)fprintf(stderr, "%s: unexpected operand '%s'\n", argv[0], argv[optind + from_stdin]);
        return usage(stderr, argv[0], 2);
    }
    status = from_stdin ? walk_input(argv[0], separators, limit)
                        : walk_samples(argv[0], separators, limit);
    return finish(argv[0], status);
}
