/* SPDX-License-Identifier: MIT */
#ifndef QY_H
#define QY_H

/* The release this header belongs to; the project's version says the same. */
#define QY_VERSION_MAJOR 1
#define QY_VERSION_MINOR 0
#define QY_VERSION_PATCH 0

#include <stddef.h>

/* MSVC has no ssize_t: it is the signed type of size_t's width there too,
 * unless another header has already defined it. */
#if defined(_MSC_VER)
#ifndef _SSIZE_T_DEFINED
#define _SSIZE_T_DEFINED
typedef ptrdiff_t ssize_t;
#endif
#else
#include <sys/types.h>
#endif

/* Only the shared library's own build marks the routine for export.  Users
 * declare it plainly: without __declspec(dllimport), which would keep them
 * from linking libqy.a, and with no visibility of its own, so a static copy
 * takes the visibility of the program or library it is linked into. */
#if defined(QY_BUILDING_DLL) && defined(_WIN32)
#define QY_API __declspec(dllexport)
#elif defined(QY_BUILDING_DLL) && defined(__GNUC__)
#define QY_API __attribute__((visibility("default")))
#else
#define QY_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Takes the next field off the text at *scan_pos: the bytes up to the first
 * byte of the NUL-terminated string separators, or the text's NUL.  Bytes
 * are compared by value, with no locale or character set.  *scan_pos moves
 * past that one delimiter, or becomes NULL if the field ended the text, so
 * adjacent delimiters give empty fields, k delimiters give k + 1 fields and
 * an empty text gives one empty field.  The text is only read.
 *
 * If copy_max is not 0, the first min(length, copy_max) bytes of the field and
 * a NUL are written to field_out, which must hold copy_max + 1 bytes and must
 * not overlap the text or *scan_pos.  If it is 0, field_out is not touched.
 *
 * Returns the field's full length, or -1 (writing nothing) if *scan_pos was
 * already NULL.  The copy was truncated if
 *     copy_max != 0 && (size_t)ret > copy_max
 *
 * Guards: a NULL scan_pos returns -1; NULL separators is the empty set; a
 * NULL field_out copies nothing, as with copy_max 0.
 *
 * No state is kept: one position variable and one buffer must serve one
 * thread at a time; separate ones may be used in parallel.
 */
QY_API ssize_t qy_strsep_copy(const char **scan_pos, const char *separators, char *field_out,
                              size_t copy_max);

#ifdef __cplusplus
}

namespace qy {

/* C++: the limit is taken from an array of N bytes, N at least 2, as N - 1,
 * so the copy_max + 1 rule holds by construction. */
template <size_t N>
inline ssize_t strsep_copy(const char **scan_pos, const char *separators,
                           char (&field_out)[N]) noexcept
{
    static_assert(N >= 2, "qy::strsep_copy needs room for at least one byte and the NUL");
    return qy_strsep_copy(scan_pos, separators, field_out, N - 1);
}

} // namespace qy

/* std::array gets the same overload where there is a C++ standard library; a
 * target with none still compiles the routine through this header. */
#if defined(__has_include)
#if __has_include(<array>)
#include <array>

namespace qy {

template <size_t N>
inline ssize_t strsep_copy(const char **scan_pos, const char *separators,
                           std::array<char, N> &field_out) noexcept
{
    static_assert(N >= 2, "qy::strsep_copy needs room for at least one byte and the NUL");
    return qy_strsep_copy(scan_pos, separators, field_out.data(), N - 1);
}

} // namespace qy
#endif
#endif
#endif

#endif
