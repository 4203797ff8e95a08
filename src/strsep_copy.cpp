// SPDX-License-Identifier: MIT
// The routine itself is defined here: the wrappers that check its callers,
// and the C++ interface with the C++ library headers it includes, stay out
// of its own unit.
#define QY_NO_CALL_CHECKS
#define QY_NO_CXX
#include <qy.h>

// C headers only: the unit needs nothing of the C++ runtime, and some
// targets (musl) have none.
#include <string.h>

static_assert(sizeof(ssize_t) == sizeof(size_t), "ssize_t must be as wide as size_t");
static_assert(static_cast<ssize_t>(-1) < 0, "ssize_t must be signed");

// A null set is the empty one: the field is the rest of the text.  The empty
// set is a local NUL, as a string literal would put data in .rodata, and this
// is out of line so that the usual path needs no stack of its own.  A stack
// protector's canary would guard one byte that is only read, and would make
// __stack_chk_fail a third dependency of hardened builds, so it has none.
// The empty asm hides what the set holds, or the compiler would make the
// call strlen, a routine the library does not otherwise need.
__attribute__((noinline, cold, no_stack_protector)) static size_t rest_length(const char *field)
{
    const char no_separators = '\0';
    const char *set = &no_separators;
    __asm__("" : "+r"(set) : "m"(no_separators));
    return strcspn(field, set);
}

extern "C" ssize_t qy_strsep_copy(const char **scan_pos, const char *separators, char *field_out,
                                  size_t copy_max)
{
    if (scan_pos == nullptr || *scan_pos == nullptr)
        return -1;
    if (field_out == nullptr)
        copy_max = 0;

    const char *field = *scan_pos;
    size_t n = separators != nullptr ? strcspn(field, separators) : rest_length(field);
    *scan_pos = field[n] == '\0' ? nullptr : field + n + 1;
    if (copy_max != 0) {
        size_t c = n < copy_max ? n : copy_max;
        memcpy(field_out, field, c);
        field_out[c] = '\0';
    }
    return static_cast<ssize_t>(n);
}
