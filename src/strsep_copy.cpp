#include <qy.h>

#include <cstring>
#include <type_traits>

static_assert(sizeof(ssize_t) == sizeof(size_t), "ssize_t must be as wide as size_t");
static_assert(std::is_signed<ssize_t>::value, "ssize_t must be signed");

extern "C" ssize_t qy_strsep_copy(const char **scan_pos, const char *separators, char *field_out,
                                  size_t copy_max)
{
    if (scan_pos == nullptr || *scan_pos == nullptr)
        return -1;
    // A local NUL stands in for a null set: a string literal would put data in .rodata.
    const char no_separators = '\0';
    if (separators == nullptr)
        separators = &no_separators;
    if (field_out == nullptr)
        copy_max = 0;

    const char *field = *scan_pos;
    size_t n = std::strcspn(field, separators);
    *scan_pos = field[n] == '\0' ? nullptr : field + n + 1;
    if (copy_max != 0) {
        size_t c = n < copy_max ? n : copy_max;
        std::memcpy(field_out, field, c);
        field_out[c] = '\0';
    }
    return static_cast<ssize_t>(n);
}
