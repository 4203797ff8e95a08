/* SPDX-License-Identifier: MIT */
/* The stop of a check that fails at run time, QY_DETAIL_STOP(), for the part
 * of qy.h that includes this file (the checks at the call, the C++
 * interface), which #undefs it at its end.  On glibc, __chk_fail, which glibc's own
 * fortified functions call: it prints "buffer overflow detected" and
 * aborts.  No installed header declares it, so it is declared here, under a
 * name of qy's own.  Elsewhere, and on uClibc, which defines __GLIBC__ too, a
 * trap; with MSVC, which has no trap builtin, a fast fail, as its run-time
 * library's own checks stop. */
#ifndef QY_DETAIL_INSIDE_QY_H
#error "include <qy.h>, not <qy/stop.h>"
#endif

#if defined(__GLIBC__) && !defined(__UCLIBC__)
#define QY_DETAIL_STOP_STRING(text) #text
#define QY_DETAIL_STOP_SYMBOL(prefix) QY_DETAIL_STOP_STRING(prefix) "__chk_fail"
#ifdef __cplusplus
extern "C" {
#endif
extern void qy_detail_chk_fail(void) __asm__(QY_DETAIL_STOP_SYMBOL(__USER_LABEL_PREFIX__))
    __attribute__((noreturn));
#ifdef __cplusplus
}
#endif
/* clang would merge a function's stops into one, which a debugger's
 * backtrace then places in this header: nomerge keeps each caller's line. */
#ifdef __clang__
#define QY_DETAIL_STOP() __attribute__((nomerge)) qy_detail_chk_fail()
#else
#define QY_DETAIL_STOP() qy_detail_chk_fail()
#endif
#elif defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
/* FAST_FAIL_INVALID_ARG */
#define QY_DETAIL_STOP() __fastfail(5)
#else
#define QY_DETAIL_STOP() __builtin_trap()
#endif

#undef QY_DETAIL_STOP_SYMBOL
#undef QY_DETAIL_STOP_STRING
