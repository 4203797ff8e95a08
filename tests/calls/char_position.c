/* SPDX-License-Identifier: MIT */
/* A position kept in a char *, as strsep's callers keep theirs.  C takes
 * &pos with a warning from the plain declaration (GCC 14 and later refuse
 * it, unless -Wno-error=incompatible-pointer-types), and so must it with the
 * checks: each call on a line marked "warns" gets one, and no other line
 * does.  C++ refuses each of those calls, with or without the checks.
 * With no argument, walks a text that way and checks every field and the
 * null guards; exits 0, or 1 with the first wrong result.  char_position
 * TEXT takes the first field of TEXT into 8 bytes with the largest limit and
 * prints it: under _FORTIFY_SOURCE, a field that does not fit stops the
 * program. */
#include <qy.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

static int failures;

static void expect(int ok, const char *what)
{
    if (!ok) {
        printf("wrong: %s\n", what);
        failures = 1;
    }
}

int main(int argc, char **argv)
{
    static const char text[] = "root:x:0::/root";
    static const char *const fields[] = {"root", "x", "0", "", "/root"};
    static const size_t ends[] = {5, 7, 9, 10, 0};
    char line[sizeof text];
    char *pos = line;
    char buf[8];
    char small[4];
    ssize_t len;
    size_t n = 0;

    if (argc > 1) {
        pos = argv[1];
        len = qy_strsep_copy(&pos, ",", buf, SIZE_MAX); /* warns */
        printf("%d [%s]\n", (int)len, buf);
        return 0;
    }
    memcpy(line, text, sizeof text);
    while (n < 6) {
        len = qy_strsep_copy(&pos, ":", buf, sizeof buf - 1); /* warns */
        if (len == -1)
            break;
        expect(n < 5 && (size_t)len == strlen(fields[n]) && strcmp(buf, fields[n]) == 0, "a field");
        expect(n < 5 && (ends[n] == 0 ? pos == NULL : pos == line + ends[n]),
               "the position after a field");
        n++;
    }
    expect(n == 5 && pos == NULL, "the number of fields");
    expect(memcmp(line, text, sizeof text) == 0, "the text is unchanged");

    pos = line;
    len = qy_strsep_copy(&pos, ":", small, sizeof small - 1); /* warns */
    expect(len == 4 && strcmp(small, "roo") == 0 && pos == line + 5, "a clipped copy");
    len = qy_strsep_copy(&pos, ":", small, sizeof small); /* warns, also of the limit */
    expect(len == 1 && strcmp(small, "x") == 0 && pos == line + 7, "a limit too large");

    memset(buf, 'x', sizeof buf);
    expect(qy_strsep_copy(NULL, ":", buf, sizeof buf - 1) == -1 && buf[0] == 'x',
           "a null position address");
    expect(qy_strsep_copy(0, ":", buf, sizeof buf - 1) == -1 && buf[0] == 'x',
           "a position address of 0");
    pos = NULL;
    len = qy_strsep_copy(&pos, ":", buf, sizeof buf - 1); /* warns */
    expect(len == -1 && pos == NULL && buf[0] == 'x', "the exhausted position");
    return failures;
}
