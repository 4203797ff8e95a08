/* Prints the fields of delimited records, with their lengths, marking those
 * that did not fit the limit. */
#define _POSIX_C_SOURCE 200809L

#include <qy.h>

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Splits records with qy_strsep_copy and prints each field's length beside its bounded copy. main
   parses the options, then allocates one buffer of limit + 1 bytes that print_fields reuses for
   every record. Records come from the sample array or, with the operand -, from lines of standard
   input. */
static const char *const sample[] = {
    "alice,30,,london",
    "bob,,42,a-field-longer-than-the-limit",
    ",carol,,",
};

static void print_fields(const char *record, const char *separators, char *field, size_t limit)
{
    const char *pos = record;
    ssize_t len;
    int i = 0;

    printf("%s\n", record);
    /* Empty fields return 0, not -1, so ",carol,," prints four fields. */
    while ((len = qy_strsep_copy(&pos, separators, field, limit)) != -1) {
        /* len is the field's full length, not the copied one: 29 against a limit of 16 means cut. */
        int truncated = (size_t)len > limit;
        /* With a limit of 0 the routine writes nothing, so field is still uninitialised. */
        printf("  [%d] %3zd  \"%s\"%s\n", i++, len, limit == 0 ? "" : field,
               truncated ? "  (truncated)" : "");
    }
}

static int usage(const char *prog)
{
    fprintf(stderr, "usage: %s [-d separators] [-n limit] [-]\n", prog);
    return 2;
}

int main(int argc, char **argv)
{
    const char *separators = ",";
    size_t limit = 16;
    int opt;

    while ((opt = getopt(argc, argv, "d:n:")) != -1) {
        char *end;
        unsigned long long n;
        switch (opt) {
        case 'd':
            separators = optarg;
            break;
        case 'n':
            errno = 0;
            n = strtoull(optarg, &end, 10);
            /* strtoull would accept blanks and a sign; refusing SIZE_MAX keeps limit + 1 from
               wrapping to 0. */
            if (optarg[0] < '0' || optarg[0] > '9' || *end != '\0' || errno != 0 ||
                n >= (unsigned long long)SIZE_MAX)
                return usage(argv[0]);
            limit = (size_t)n;
            break;
        default:
            return usage(argv[0]);
        }
    }
    /* Being 0 or 1, from_stdin also counts the operand consumed. */
    int from_stdin = optind < argc && strcmp(argv[optind], "-") == 0;
    if (optind + from_stdin != argc)
        return usage(argv[0]);

    char *field = malloc(limit + 1);
    if (field == NULL) {
        perror("qy-fields");
        return 1;
    }
    if (from_stdin) {
        char *line = NULL;
        size_t cap = 0;
        ssize_t got;
        while ((got = getline(&line, &cap, stdin)) != -1) {
            /* The last line may lack a newline. */
            if (got > 0 && line[got - 1] == '\n')
                line[got - 1] = '\0';
            print_fields(line, separators, field, limit);
        }
        free(line);
    } else {
        for (size_t i = 0; i < sizeof sample / sizeof sample[0]; ++i)
            print_fields(sample[i], separators, field, limit);
    }
    free(field);
    return 0;
}
