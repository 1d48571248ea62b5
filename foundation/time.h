// Current local date and time, its fixed text forms (the analyzer's __DATE__
// and __TIME__ come from timeStrFixed3 and timeStrFixed4) and a parser for
// the written forms "9 February 1999" and "February 9, 1999".
#ifndef KENWISE_FOUNDATION_TIME_H
#define KENWISE_FOUNDATION_TIME_H

#include <cstdint>

struct TIMEREC {
    uint32_t year;   // four digits, e.g. 1999
    uint32_t month;  // 1-12
    uint32_t day;
    uint32_t hour;  // 0-23
    uint32_t minute;
    uint32_t second;
};

void timeNow(TIMEREC* rec);

// New texts (release with memFree). A month outside 1-12 gives an empty name.
// "09 February 1999"
char* timeStrFixed1(const TIMEREC* rec);
// "February 09, 1999"
char* timeStrFixed2(const TIMEREC* rec);
// "Feb  9 1999" (the __DATE__ form)
char* timeStrFixed3(const TIMEREC* rec);
// "14:05:09" (the __TIME__ form)
char* timeStrFixed4(const TIMEREC* rec);
// "02/09/1999:14:05"
char* timeStrFixed5(const TIMEREC* rec);

// Parsers: the record is cleared first; false on success, true when the text
// does not match. timeParse tries day-month-year, then month-day-year.
bool timeParse(const char* text, TIMEREC* rec);
bool timeParseDMY(const char* text, TIMEREC* rec);
bool timeParseMDY(const char* text, TIMEREC* rec);

#endif
