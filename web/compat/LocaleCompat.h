#pragma once
// Included ahead of every source of the browser build. Its C library has only the C locale, so the
// locale-taking parse the date code uses is the plain one.
#include <locale.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif
static inline char* strptime_l(const char* text, const char* format, struct tm* tm, locale_t) {
    return strptime(text, format, tm);
}
#ifdef __cplusplus
}
#endif
