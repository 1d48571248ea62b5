/*
 * Prints prefixed log lines to standard output, sends labelled numbers through the same path, and
 * clamps integers.
 */
#include <stdio.h>
#include "util.h"

static int messages_logged;

#if defined(__GNUC__) && defined(__linux__)
const char *platform_name = "GNU/Linux";
#else
const char *platform_name = "elsewhere";
#endif

void log_message(const char *text)
{
    messages_logged++;
    printf("%s%s\n", SAMPLE_LOG_PREFIX, text);
}

void log_number(const char *label, double value)
{
    char line[128];
    /* Text that does not fit is cut to 127 characters plus the terminator. */
    snprintf(line, sizeof line, "%s = %g", label, value);
    log_message(line);
}

int clamp_int(int value, int low, int high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}
