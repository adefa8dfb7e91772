#pragma once
// Included ahead of every source of the browser build. Its C library has only the C locale, so the
// locale-taking parse the date code uses is the plain one. Its strftime and strptime know no field
// widths: the date code's four-digit year "%4Y" is written out here, zero-padded, and read back as
// "%Y", which this library reads as exactly four digits.
#include <locale.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

// Copies `format` into `out` with every "%4Y" replaced by `year` (a null `year` keeps "%Y");
// false when it does not fit.
static inline int rr_web_widen_years(const char* format, const char* year, char* out, size_t size) {
    size_t n = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        const char* piece = p;
        size_t length = 1;
        if (p[0] == '%' && p[1] == '%') {
            length = 2;
        } else if (p[0] == '%' && p[1] == '4' && p[2] == 'Y') {
            piece = year != NULL ? year : "%Y";
            length = strlen(piece);
        }
        if (n + length >= size) {
            return 0;
        }
        memcpy(out + n, piece, length);
        n += length;
        p += (piece == p ? length : 3) - 1;
    }
    out[n] = '\0';
    return 1;
}

static inline size_t rr_web_strftime_l(char* out, size_t size, const char* format, const struct tm* tm,
                                       locale_t locale) {
    char year[16];
    char widened[512];
    snprintf(year, sizeof year, "%04d", tm->tm_year + 1900);
    return strftime_l(out, size, rr_web_widen_years(format, year, widened, sizeof widened) ? widened : format,
                      tm, locale);
}

static inline char* strptime_l(const char* text, const char* format, struct tm* tm, locale_t) {
    char widened[512];
    return strptime(text, rr_web_widen_years(format, NULL, widened, sizeof widened) ? widened : format, tm);
}

#ifdef __cplusplus
}
#endif

#define strftime_l rr_web_strftime_l
