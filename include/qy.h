/* SPDX-License-Identifier: MIT */
#ifndef QY_H
#define QY_H

/* The release this header belongs to.  This is the one place qy's version
 * is written: the build reads it from here for the library, the packages and
 * the manual page.  QY_VERSION_NUMBER orders releases in #if, as
 * major * 10000 + minor * 100 + patch.  QY_VERSION_RELEASED is 1 in the tree
 * of that release, and 0 in the trees after the last release, which carry
 * the version of the next one. */
#define QY_VERSION_MAJOR 2
#define QY_VERSION_MINOR 1
#define QY_VERSION_PATCH 0
#define QY_VERSION_RELEASED 0
#define QY_VERSION_NUMBER (QY_VERSION_MAJOR * 10000 + QY_VERSION_MINOR * 100 + QY_VERSION_PATCH)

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
 * an empty text gives one empty field.  The text is only read: after a call
 * that did not leave *scan_pos NULL, (*scan_pos)[-1] is the delimiter that
 * ended the field, and the whole field stays in the text at its old position,
 * ret bytes long, however short the copy.
 *
 * If copy_max is not 0, the first min(length, copy_max) bytes of the field and
 * a NUL are written to field_out, and nothing else: min(length, copy_max) + 1
 * bytes.  So field_out must hold copy_max + 1 bytes, or length + 1 where the
 * caller knows the field's length (as with a copy_max of SIZE_MAX), and must
 * not overlap the text or *scan_pos.  If it is 0, field_out is not touched.
 *
 * Returns the field's full length, or -1 (writing nothing) if *scan_pos was
 * already NULL.  Walk a text with
 *     while ((ret = qy_strsep_copy(&pos, ",", buf, sizeof buf - 1)) != -1)
 * as -1 is true: `while (qy_strsep_copy(...))` never ends on it, and stops
 * early at an empty field.  The copy was truncated if
 *     copy_max != 0 && (size_t)ret > copy_max
 *
 * Guards: a NULL scan_pos returns -1; NULL separators is the empty set; a
 * NULL field_out copies nothing, as with copy_max 0.
 *
 * No state is kept: one position variable and one buffer must serve one
 * thread at a time; separate ones may be used in parallel.
 *
 * With clang, and with GCC when optimising, a call whose buffer size the
 * compiler knows warns at compile time when a constant copy_max other than
 * SIZE_MAX is not less than that size; under _FORTIFY_SOURCE, a call that
 * would write past a buffer of known size stops the program instead.  Which
 * buffers' sizes each compiler knows is in qy_strsep_copy(3), DIAGNOSTICS.
 * QY_NO_CALL_CHECKS turns both off.
 */
QY_API ssize_t qy_strsep_copy(const char **scan_pos, const char *separators, char *field_out,
                              size_t copy_max);

#ifdef __cplusplus
}
#endif

/* The checks at the call, for GCC when optimising and for clang, and the C++
 * interface, for C++11 on unless QY_NO_CXX asks for the C declaration alone,
 * after the stop that both share: each in a header of its own, which is only
 * included from here. */
#define QY_DETAIL_INSIDE_QY_H
#if !defined(QY_NO_CALL_CHECKS) && defined(__GNUC__) &&                                            \
    (defined(__clang__) || defined(__OPTIMIZE__))
#define QY_DETAIL_CALL_CHECKS
#endif
#if defined(__cplusplus) && !defined(QY_NO_CXX) &&                                                 \
    (__cplusplus >= 201103L || (defined(_MSVC_LANG) && _MSVC_LANG >= 201103L))
#define QY_DETAIL_CXX
#endif
#if defined(QY_DETAIL_CALL_CHECKS) || defined(QY_DETAIL_CXX)
#include "qy/stop.h"
#endif
#ifdef QY_DETAIL_CALL_CHECKS
#include "qy/call_checks.h"
#endif
#ifdef QY_DETAIL_CXX
#include "qy/cxx.h"
#endif
#undef QY_DETAIL_CXX
#undef QY_DETAIL_CALL_CHECKS
#undef QY_DETAIL_INSIDE_QY_H

#endif
