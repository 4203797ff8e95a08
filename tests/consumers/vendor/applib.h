/* SPDX-License-Identifier: MIT */
#ifndef APPLIB_H
#define APPLIB_H
#if defined(_WIN32)
#define APP_API __declspec(dllexport)
#else
#define APP_API __attribute__((visibility("default")))
#endif
/* The number of comma-separated fields of text. */
APP_API int app_count_fields(const char *text);
#endif
