/* Logging and small helpers shared by the C and C++ parts. */
#ifndef SAMPLE_UTIL_H
#define SAMPLE_UTIL_H

#include "config.h"

#ifdef __cplusplus
extern "C" {
#endif

void log_message(const char *text);
void log_number(const char *label, double value);
int clamp_int(int value, int low, int high);

#ifdef __cplusplus
}
#endif

#endif
