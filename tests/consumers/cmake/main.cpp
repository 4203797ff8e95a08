// Builds against qy through find_package or add_subdirectory.
#include <qy.h>

#include <cstdio>

int main()
{
    char field[8];
    const char *pos = "alice,,a-rather-long-field";
    ssize_t len;

    while ((len = qy::strsep_copy(&pos, ",", field)) != -1)
        std::printf("%zd \"%s\"%s\n", len, field,
                    static_cast<size_t>(len) > sizeof field - 1 ? " truncated" : "");
    return 0;
}
