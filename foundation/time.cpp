/*
 * Turns the local clock into a TIMEREC, writes records as fixed text forms and reads written dates
 * back into records. The timeStrFixed functions share time_format, which builds the text in a
 * local buffer and returns a new string from memStr. The parsers walk the text with
 * time_skipBlanks, time_number and time_monthNumber, where a result of 0 means no match. Parsers
 * return false on success, so their results read the opposite way from usual.
 */
#include "foundation/time.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include <strings.h>

#include "foundation/mem.h"

namespace {

// Entry 0 is empty so that a month number from 1 to 12 is its own index, and time_month has a
// harmless entry for other values.
const char* const kMonthFull[13] = {"",     "January", "February",  "March",   "April",    "May",     "June",
                                    "July", "August",  "September", "October", "November", "December"};
const char* const kMonthShort[13] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A month outside 1-12 (a hand-made record) reads the empty entry rather than
// past the table.
const char* time_month(const char* const* table, uint32_t month) { return table[month <= 12 ? month : 0]; }

// The attribute makes the compiler check the arguments against the format: fmt is parameter 2 and
// the values start at 3.
char* time_format(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
char* time_format(const char* tag, const char* fmt, ...)
{
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);  // every field is bounded, the text fits
    va_end(ap);
    // buf ends with this call, so the caller gets the string from memStr instead and has to
    // release it.
    return memStr(buf, tag);
}

bool time_isBlank(char c) { return c == ' ' || c == '\t'; }

const char* time_skipBlanks(const char* p)
{
    while (time_isBlank(*p)) ++p;
    return p;
}

// Leading decimal digits of [p, end) as atoi would read them (no sign is
// written in a date); saturates instead of overflowing.
uint32_t time_number(const char* p, const char* end)
{
    // The 64-bit sum cannot overflow, because v is cut to 32 bits after each digit: 4294967296
    // becomes 4294967295. Text without a leading digit gives 0, which the parsers take as a
    // missing number.
    uint64_t v = 0;
    while (p < end && isdigit(static_cast<unsigned char>(*p))) {
        v = v * 10 + static_cast<uint64_t>(*p - '0');
        if (v > 0xFFFFFFFFu) v = 0xFFFFFFFFu;
        ++p;
    }
    return static_cast<uint32_t>(v);
}

uint32_t time_monthNumber(const char* p, size_t len)
{
    // Starting at 1 keeps an empty word from matching entry 0. The lengths must be equal, so
    // "february" gives 2 but "Feb" gives 0.
    for (uint32_t m = 1; m <= 12; ++m)
        if (strlen(kMonthFull[m]) == len && strncasecmp(p, kMonthFull[m], len) == 0) return m;
    return 0;
}

}  // namespace

void timeNow(TIMEREC* rec)
{
    if (!rec) return;
    time_t now = time(nullptr);
    struct tm tmv;
    memset(&tmv, 0, sizeof tmv);
    localtime_r(&now, &tmv);
    // struct tm counts years from 1900 and months from 0, so 99 and 1 become 1999 and 2.
    rec->year = static_cast<uint32_t>(tmv.tm_year + 1900);
    rec->month = static_cast<uint32_t>(tmv.tm_mon + 1);
    rec->day = static_cast<uint32_t>(tmv.tm_mday);
    rec->hour = static_cast<uint32_t>(tmv.tm_hour);
    rec->minute = static_cast<uint32_t>(tmv.tm_min);
    rec->second = static_cast<uint32_t>(tmv.tm_sec);
}

char* timeStrFixed1(const TIMEREC* rec)
{
    if (!rec) return nullptr;
    // The casts match %lu whatever type uint32_t is on the platform.
    return time_format("timeStrFixed1", "%02lu %s %0lu", static_cast<unsigned long>(rec->day),
                       time_month(kMonthFull, rec->month), static_cast<unsigned long>(rec->year));
}

char* timeStrFixed2(const TIMEREC* rec)
{
    if (!rec) return nullptr;
    return time_format("timeStrFixed2", "%s %02lu, %04lu", time_month(kMonthFull, rec->month),
                       static_cast<unsigned long>(rec->day), static_cast<unsigned long>(rec->year));
}

char* timeStrFixed3(const TIMEREC* rec)
{
    if (!rec) return nullptr;
    // The day is padded with a blank, not a zero, as __DATE__ does.
    return time_format("timeStrFixed3", "%s %2lu %04lu", time_month(kMonthShort, rec->month),
                       static_cast<unsigned long>(rec->day), static_cast<unsigned long>(rec->year));
}

char* timeStrFixed4(const TIMEREC* rec)
{
    if (!rec) return nullptr;
    return time_format("timeStrFixed4", "%02lu:%02lu:%02lu", static_cast<unsigned long>(rec->hour),
                       static_cast<unsigned long>(rec->minute), static_cast<unsigned long>(rec->second));
}

char* timeStrFixed5(const TIMEREC* rec)
{
    if (!rec) return nullptr;
    return time_format("timeStrFixed5", "%02lu/%02lu/%04lu:%02lu:%02lu", static_cast<unsigned long>(rec->month),
                       static_cast<unsigned long>(rec->day), static_cast<unsigned long>(rec->year),
                       static_cast<unsigned long>(rec->hour), static_cast<unsigned long>(rec->minute));
}

bool timeParseDMY(const char* text, TIMEREC* rec)
{
    if (!rec) return true;
    memset(rec, 0, sizeof *rec);
    if (!text) return true;
    const char* p = time_skipBlanks(text);
    const char* sp = strchr(p, ' ');
    if (!sp) return true;
    // For "9 February 1999" sp is the blank after the 9, so only that first word is read as the
    // day.
    uint32_t day = time_number(p, sp);
    if (day == 0) return true;
    p = time_skipBlanks(sp);
    sp = strchr(p, ' ');
    if (!sp) return true;
    uint32_t month = time_monthNumber(p, static_cast<size_t>(sp - p));
    if (month == 0) return true;
    p = time_skipBlanks(sp);
    uint32_t year = time_number(p, p + strlen(p));
    if (year == 0) return true;
    // The record is filled only after all three parts matched; a failed parse leaves it zeroed.
    rec->year = year;
    rec->month = month;
    rec->day = day;
    return false;
}

bool timeParseMDY(const char* text, TIMEREC* rec)
{
    if (!rec) return true;
    memset(rec, 0, sizeof *rec);
    if (!text) return true;
    const char* p = time_skipBlanks(text);
    // The month word ends at a blank or a digit, so "February9,1999" is read like "February 9,
    // 1999".
    const char* e = p;
    while (*e && !time_isBlank(*e) && !isdigit(static_cast<unsigned char>(*e))) ++e;
    uint32_t month = time_monthNumber(p, static_cast<size_t>(e - p));
    if (month == 0) return true;
    p = time_skipBlanks(e);
    e = p;
    while (*e && *e != ',' && !time_isBlank(*e)) ++e;
    uint32_t day = time_number(p, e);
    if (day == 0) return true;
    p = e;
    while (*p == ',' || time_isBlank(*p)) ++p;
    uint32_t year = time_number(p, p + strlen(p));
    if (year == 0) return true;
    rec->year = year;
    rec->month = month;
    rec->day = day;
    return false;
}

bool timeParse(const char* text, TIMEREC* rec)
{
    // "February 9, 1999" has no leading digit, so the first parser reports true and the second one
    // clears the record and starts again.
    if (!timeParseDMY(text, rec)) return false;
    return timeParseMDY(text, rec);
}
