/* SPDX-License-Identifier: MIT */
/* The stop of a check that fails at run time, qy_detail_stop(), which qy.h
 * includes for both parts that check: the checks at the call, and the C++
 * interface.  On glibc, __chk_fail, which glibc's own fortified functions
 * call: it prints "buffer overflow detected" and aborts.  No installed
 * header declares it, so it is declared here, under a name of qy's own.
 * Elsewhere, and on uClibc, which defines __GLIBC__ too, a trap; with MSVC,
 * which has no trap builtin, a fast fail, as its run-time library's own
 * checks end. */
#ifndef QY_DETAIL_INSIDE_QY_H
#error "include <qy.h>, not <qy/stop.h>"
#endif

#ifdef __cplusplus
extern "C" {
#endif
#if defined(__GNUC__) || defined(__clang__)
#if defined(__GLIBC__) && !defined(__UCLIBC__)
#define QY_DETAIL_STOP_STRING(text) #text
#define QY_DETAIL_STOP_SYMBOL(prefix) QY_DETAIL_STOP_STRING(prefix) "__chk_fail"
extern void qy_detail_chk_fail(void) __asm__(QY_DETAIL_STOP_SYMBOL(__USER_LABEL_PREFIX__));
#define QY_DETAIL_END() qy_detail_chk_fail()
#else
#define QY_DETAIL_END() __builtin_trap()
#endif

/* Always inlined at each check and never emitted out of line.  In C it is
 * gnu_inline rather than static, since an inline function of the caller's
 * with external linkage may not call a static one.  A compiler merges the
 * identical stops of a function into one, which a debugger's backtrace then
 * places at only one of its calls.  clang keeps each call apart where
 * nomerge asks.  GCC keeps apart what follows the call: an asm that emits
 * nothing but takes the address of a label, which each inlined copy has its
 * own of.  So the call is not declared noreturn, and __builtin_unreachable
 * says that it does not return.  A trap, after which nothing is kept, may
 * still be merged. */
#ifdef __cplusplus
inline __attribute__((always_inline, noreturn)) void qy_detail_stop(void)
#else
extern __inline__ __attribute__((always_inline, gnu_inline, noreturn)) void qy_detail_stop(void)
#endif
{
#ifdef __clang__
    __attribute__((nomerge)) QY_DETAIL_END();
#else
    QY_DETAIL_END();
/* cppcheck-suppress unusedLabelConfiguration ; the asm takes its address */
qy_detail_stop_here:
    __asm__ __volatile__("" : : "X"(__extension__ && qy_detail_stop_here));
#endif
    __builtin_unreachable();
}
#elif defined(_MSC_VER)
/* As the Windows headers declare it; FAST_FAIL_INVALID_ARG. */
__declspec(noreturn) void __fastfail(unsigned int code);
#pragma intrinsic(__fastfail)
inline __declspec(noreturn) void qy_detail_stop(void)
{
    __fastfail(5);
}
#endif
#ifdef __cplusplus
}
#endif

#undef QY_DETAIL_END
#undef QY_DETAIL_STOP_SYMBOL
#undef QY_DETAIL_STOP_STRING
