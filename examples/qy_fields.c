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

static void print_fields(const char *record, const char *separators, char *field, size_t limit)
{
    const char *pos = record;
    ssize_t len;
    int i = 0;
    /* A text of n bytes has at most n + 1 fields. */
    size_t left = strlen(record) + 1;

    print_escaped(record);
    putchar('\n');
    while (left-- != 0 && (len = qy_strsep_copy(&pos, separators, field, limit)) != -1) {
        printf("  [%d] %3zd", i++, len);
        /* With a limit of 0 nothing is copied, so there is nothing to show. */
        if (limit != 0) {
            printf("  ");
            print_escaped(field);
            if ((size_t)len > limit)
                printf("  (truncated)");
        }
        putchar('\n');
    }
}

/* Reads one line, without its newline, into *line, which grows as needed.
 * Returns 0 at the end of the input, -1 when out of memory. */
static int read_line(char **line, size_t *cap, FILE *in)
{
    size_t len = 0;
    int c;

    while ((c = getc(in)) != EOF && c != '\n') {
        if (len + 1 >= *cap) {
            size_t grown = *cap * 2 + 64;
            char *p = realloc(*line, grown);
            if (p == NULL)
                return -1;
            *line = p;
            *cap = grown;
        }
        (*line)[len++] = (char)c;
    }
    if (c == EOF && len == 0)
        return 0;
    if (*line == NULL && (*line = malloc(1)) == NULL)
        return -1;
    (*line)[len] = '\0';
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
            "  -h, --help     print this help\n",
            prog);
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
            if (optarg[0] < '0' || optarg[0] > '9' || *end != '\0' || errno != 0 ||
                n >= (unsigned long long)SIZE_MAX)
                return usage(stderr, argv[0], 2);
            limit = (size_t)n;
            break;
        case 'h':
            return usage(stdout, argv[0], 0);
        default:
            return usage(stderr, argv[0], 2);
        }
    }
    int from_stdin = optind < argc && strcmp(argv[optind], "-") == 0;
    if (optind + from_stdin != argc)
        return usage(stderr, argv[0], 2);

    char *field = malloc(limit + 1);
    if (field == NULL) {
        perror("qy_fields");
        return 1;
    }
    if (from_stdin) {
        char *line = NULL;
        size_t cap = 0;
        int got;
        while ((got = read_line(&line, &cap, stdin)) == 1)
            print_fields(line, separators, field, limit);
        free(line);
        if (got < 0) {
            perror("qy_fields");
            free(field);
            return 1;
        }
    } else {
        for (size_t i = 0; i < sizeof sample / sizeof sample[0]; ++i)
            print_fields(sample[i], separators, field, limit);
    }
    free(field);
    return 0;
}
