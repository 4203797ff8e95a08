/* Builds against an installed qy through pkg-config. */
#include <qy.h>

#include <stdio.h>

int main(void)
{
    char field[8];
    const char *pos = "alice,,a-rather-long-field";
    ssize_t len;

    while ((len = qy_strsep_copy(&pos, ",", field, sizeof field - 1)) != -1)
        printf("%zd \"%s\"%s\n", len, field, (size_t)len > sizeof field - 1 ? " truncated" : "");
    return 0;
}
