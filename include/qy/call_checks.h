/* SPDX-License-Identifier: MIT */
/* The checks of qy_strsep_copy's limit at the call, which qy.h includes for
 * GCC when optimising and for clang.  Each compiler has a block of its own:
 * an inline wrapper under the routine's own name, which reaches the library
 * through another name for its symbol.  GCC inlines a gnu_inline definition
 * and sees the buffer's size once the call is inlined; clang sees it at the
 * call, through an overload that the compiler passes the size to. */
#ifndef QY_DETAIL_INSIDE_QY_H
#error "include <qy.h>, not <qy/call_checks.h>"
#endif

#ifdef __cplusplus
#define QY_DETAIL_CAST(type, value) static_cast<type>(value)
#else
#define QY_DETAIL_CAST(type, value) ((type)(value))
#endif
#define QY_DETAIL_UNKNOWN_SIZE QY_DETAIL_CAST(size_t, -1)

#define QY_DETAIL_STRING(text) #text
#define QY_DETAIL_ASM_NAME(prefix, name) QY_DETAIL_STRING(prefix) name
#define QY_DETAIL_SYMBOL QY_DETAIL_ASM_NAME(__USER_LABEL_PREFIX__, "qy_strsep_copy")
#define QY_DETAIL_LIMIT_MESSAGE                                                                    \
    "qy_strsep_copy: copy_max is not less than the buffer's size, but the buffer must hold "       \
    "copy_max + 1 bytes: pass sizeof buf - 1"
/* A constant limit that the buffer cannot hold, SIZE_MAX aside. */
#define QY_DETAIL_LIMIT_TOO_LARGE(buffer, limit)                                                   \
    ((limit) != 0 && (limit) != QY_DETAIL_UNKNOWN_SIZE &&                                          \
     (limit) >= __builtin_object_size(buffer, 1))

/* The buffer's size as _FORTIFY_SOURCE knows it: the whole object at level
 * 1, the member at 2, and also a size known only at run time at 3; with no
 * fortification, not at all. */
#if defined(_FORTIFY_SOURCE)
#if _FORTIFY_SOURCE > 2 && defined(__has_builtin)
#if __has_builtin(__builtin_dynamic_object_size)
#define QY_DETAIL_FORTIFY_SIZE(buffer) __builtin_dynamic_object_size(buffer, 1)
#define QY_DETAIL_DYNAMIC_SIZE
#endif
#endif
#ifndef QY_DETAIL_FORTIFY_SIZE
#if _FORTIFY_SOURCE > 1
#define QY_DETAIL_FORTIFY_SIZE(buffer) __builtin_object_size(buffer, 1)
#elif _FORTIFY_SOURCE > 0
#define QY_DETAIL_FORTIFY_SIZE(buffer) __builtin_object_size(buffer, 0)
#endif
#endif
#endif
#ifndef QY_DETAIL_FORTIFY_SIZE
#define QY_DETAIL_FORTIFY_SIZE(buffer) QY_DETAIL_UNKNOWN_SIZE
#endif

#ifdef __cplusplus
extern "C" {
#endif
/* The routine, under a name of the wrappers' own.  It throws nothing, which
 * spares a C++ caller's noexcept code a handler around each call. */
extern ssize_t qy_detail_strsep_copy(const char **scan_pos, const char *separators, char *field_out,
                                     size_t copy_max) __asm__(QY_DETAIL_SYMBOL)
    __attribute__((__nothrow__));

/* The steps the wrappers share are, like the wrappers, always inlined and
 * never emitted out of line.  In C they are gnu_inline rather than static,
 * since an inline function of the caller's with external linkage may not
 * call a static one. */
#ifdef __cplusplus
#define QY_DETAIL_STEP inline __attribute__((always_inline))
#else
#define QY_DETAIL_STEP extern __inline__ __attribute__((always_inline, gnu_inline))
#endif

/* The limit a buffer of `size` bytes holds: copy_max if it fits or the size
 * is unknown, else one less than the size (0 for one byte, whose NUL
 * qy_detail_clipped_call_ended writes). */
QY_DETAIL_STEP size_t qy_detail_fitting_limit(size_t copy_max, size_t size)
{
    if (size == QY_DETAIL_UNKNOWN_SIZE || copy_max == 0 || copy_max < size)
        return copy_max;
    return size > 1 ? size - 1 : 0;
}

/* After a call whose limit was clipped to the buffer: stops the program if
 * the field did not fit.  Otherwise the buffer holds what the caller's own
 * limit would have written, but for a one-byte buffer, whose clipped limit
 * of 0 wrote no NUL: that NUL is written here. */
QY_DETAIL_STEP ssize_t qy_detail_clipped_call_ended(char *field_out, size_t size, ssize_t length)
{
    if (length != -1) {
        if (QY_DETAIL_CAST(size_t, length) >= size)
            qy_detail_stop();
        if (size == 1)
            *field_out = '\0';
    }
    return length;
}
#ifdef __cplusplus
}
#endif

#ifdef __clang__
/* clang: an overload to which the compiler passes the buffer's size, which
 * warns through diagnose_if.  It is C++ in C++, and overloadable in C. */
#ifdef __cplusplus
extern "C++" {
#define QY_DETAIL_WRAPPER inline __attribute__((always_inline))
#define QY_DETAIL_PREFERRED
#else
#define QY_DETAIL_WRAPPER extern __inline__ __attribute__((always_inline, gnu_inline, overloadable))
#define QY_DETAIL_PREFERRED __attribute__((enable_if(1, "")))
#define QY_DETAIL_POSITION_MESSAGE                                                                 \
    "qy_strsep_copy: passing char ** to parameter of type const char **: declare the position "    \
    "const char *"
#endif
#if defined(QY_DETAIL_DYNAMIC_SIZE) && __has_attribute(pass_dynamic_object_size)
#define QY_DETAIL_PASS_SIZE __attribute__((pass_dynamic_object_size(1)))
#else
#define QY_DETAIL_PASS_SIZE __attribute__((pass_object_size(1)))
#endif
/* The limit's warning, for a wrapper whose parameters are named field_out
 * and copy_max, as both below are. */
#define QY_DETAIL_LIMIT_CHECK                                                                      \
    __attribute__((diagnose_if(QY_DETAIL_LIMIT_TOO_LARGE(field_out, copy_max),                     \
                               QY_DETAIL_LIMIT_MESSAGE, "warning")))
/* diagnose_if and enable_if are clang's own, and the wrapper is only for
 * clang. */
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgcc-compat"
QY_DETAIL_WRAPPER QY_DETAIL_PREFERRED ssize_t
qy_strsep_copy(const char **scan_pos, const char *separators,
               char *const field_out QY_DETAIL_PASS_SIZE, size_t copy_max) QY_DETAIL_LIMIT_CHECK
{
    size_t size = QY_DETAIL_FORTIFY_SIZE(field_out); /* NOLINT(modernize-use-auto): C too */
    size_t limit = qy_detail_fitting_limit(copy_max, size);
    ssize_t length = qy_detail_strsep_copy(scan_pos, separators, field_out, limit);
    int clipped = limit != copy_max;

    return clipped ? qy_detail_clipped_call_ended(field_out, size, length) : length;
}
#ifndef __cplusplus
/* A position kept in a char *, as strsep's callers keep theirs: C passes it
 * with a warning, but an overload takes it for no match, so it has one of
 * its own, which warns.  A null pointer fits both, and goes to the one above,
 * which enable_if makes the better match. */
QY_DETAIL_WRAPPER ssize_t qy_strsep_copy(char **scan_pos, const char *separators,
                                         char *const field_out QY_DETAIL_PASS_SIZE, size_t copy_max)
    __attribute__((diagnose_if(1, QY_DETAIL_POSITION_MESSAGE, "warning"))) QY_DETAIL_LIMIT_CHECK
{
    return qy_strsep_copy((const char **)(void *)scan_pos, separators, field_out, copy_max);
}
#endif
#pragma clang diagnostic pop
#undef QY_DETAIL_LIMIT_CHECK
#undef QY_DETAIL_PREFERRED
#undef QY_DETAIL_PASS_SIZE
#undef QY_DETAIL_WRAPPER
#ifdef __cplusplus
}
#endif

#else
/* GCC: a gnu_inline definition of the routine, which warns through a call,
 * left in only for a constant limit too large, to another name for the
 * symbol that carries the warning. */
#ifdef __cplusplus
extern "C" {
#endif
extern ssize_t qy_detail_strsep_copy_too_large(const char **scan_pos, const char *separators,
                                               char *field_out,
                                               size_t copy_max) __asm__(QY_DETAIL_SYMBOL)
    __attribute__((warning(QY_DETAIL_LIMIT_MESSAGE)));

extern __inline__ __attribute__((always_inline, gnu_inline, artificial)) ssize_t
qy_strsep_copy(const char **scan_pos, const char *separators, char *field_out, size_t copy_max)
{
    size_t size = QY_DETAIL_FORTIFY_SIZE(field_out); /* NOLINT(modernize-use-auto): C too */
    size_t limit = qy_detail_fitting_limit(copy_max, size);
    ssize_t length;
    int clipped = limit != copy_max;

    if (__builtin_constant_p(copy_max) && QY_DETAIL_LIMIT_TOO_LARGE(field_out, copy_max))
        length = qy_detail_strsep_copy_too_large(scan_pos, separators, field_out, limit);
    else
        length = qy_detail_strsep_copy(scan_pos, separators, field_out, limit);
    return clipped ? qy_detail_clipped_call_ended(field_out, size, length) : length;
}
#ifdef __cplusplus
}
#endif
#endif

#undef QY_DETAIL_POSITION_MESSAGE
#undef QY_DETAIL_STEP
#undef QY_DETAIL_FORTIFY_SIZE
#undef QY_DETAIL_DYNAMIC_SIZE
#undef QY_DETAIL_LIMIT_TOO_LARGE
#undef QY_DETAIL_LIMIT_MESSAGE
#undef QY_DETAIL_SYMBOL
#undef QY_DETAIL_ASM_NAME
#undef QY_DETAIL_STRING
#undef QY_DETAIL_UNKNOWN_SIZE
#undef QY_DETAIL_CAST
