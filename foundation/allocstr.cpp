/*
 * Builds texts piece by piece in memory from the mem module, in two ways. An ALLOCSTR keeps its
 * length and spare room, so repeated appends seldom reallocate; its buffer has no terminating NUL
 * until allocstrDecode turns it into a plain text and frees the record. The allocstrText functions
 * work on an ordinary NUL-terminated text instead, measuring and resizing it on each call. The two
 * number formatters share one static buffer.
 */
#include "foundation/allocstr.h"

#include <clocale>
#include <cstdio>
#include <cstring>

#include <locale.h>

#include "foundation/mem.h"

namespace {

const size_t kInitialCapacity = 10;

// Adds a tenth of the need, but at least 10 characters: a need of 11 gives 21, and a need of 250
// gives 275.
size_t allocstr_grownCapacity(size_t need) { return need / 10 >= 10 ? need + need / 10 : need + 10; }

// Room for k more characters and the terminating NUL.
void allocstr_reserveAppend(ALLOCSTR* s, size_t k)
{
    size_t need = s->length + k + 1;
    if (s->capacity >= need) return;
    size_t cap = allocstr_grownCapacity(need);
    s->buffer = static_cast<char*>(memRealloc(s->buffer, cap, "allocstrAppend"));
    s->capacity = cap;
}

// When the buffer must grow, the old content is copied once, straight to its shifted place,
// instead of being reallocated and then moved.
void allocstr_insertFront(ALLOCSTR* s, const char* text, size_t k)
{
    if (k == 0) return;
    size_t need = s->length + k + 1;
    if (s->capacity < need) {
        size_t cap = allocstr_grownCapacity(need);
        char* fresh = static_cast<char*>(memAlloc(cap, "allocstrPrepend"));
        if (s->length) memcpy(fresh + k, s->buffer, s->length);
        memFree(s->buffer, "allocstrPrepend");
        s->buffer = fresh;
        s->capacity = cap;
    } else if (s->length) {
        // Source and target overlap, so this must be memmove.
        memmove(s->buffer + k, s->buffer, s->length);
    }
    memcpy(s->buffer, text, k);
    s->length += k;
}

// The next call of either formatter overwrites the result of the last one, so callers must use or
// copy it first.
char g_formatBuffer[1028];

}  // namespace

ALLOCSTR* allocstrNew(void)
{
    ALLOCSTR* s = static_cast<ALLOCSTR*>(memAlloc(sizeof(ALLOCSTR), "allocstrNew"));
    s->buffer = static_cast<char*>(memAlloc(kInitialCapacity, "allocstrNew"));
    s->capacity = kInitialCapacity;
    s->length = 0;
    return s;
}

size_t allocstrAppendN(ALLOCSTR* s, const char* text, size_t n)
{
    if (!s) return 0;
    // Stops at n characters or at an earlier NUL, so text need not be terminated within n.
    size_t k = text ? strnlen(text, n) : 0;
    if (k) {
        allocstr_reserveAppend(s, k);
        memcpy(s->buffer + s->length, text, k);
        s->length += k;
    }
    return s->length;
}

size_t allocstrAppend(ALLOCSTR* s, const char* text)
{
    if (!s) return 0;
    return text ? allocstrAppendN(s, text, strlen(text)) : s->length;
}

size_t allocstrAppendChar(ALLOCSTR* s, int c)
{
    if (!s) return 0;
    allocstr_reserveAppend(s, 1);
    s->buffer[s->length++] = static_cast<char>(c);
    return s->length;
}

void allocstrAppendLong(ALLOCSTR* s, long value)
{
    char buf[32];
    snprintf(buf, sizeof buf, "%ld", value);
    allocstrAppend(s, buf);
}

ALLOCSTR* allocstrPrepend(ALLOCSTR* s, const char* text)
{
    if (s && text) allocstr_insertFront(s, text, strlen(text));
    return s;
}

ALLOCSTR* allocstrPrependChar(ALLOCSTR* s, int c)
{
    char ch = static_cast<char>(c);
    if (s) allocstr_insertFront(s, &ch, 1);
    return s;
}

// Uses up other: decoding frees its record, and its text is freed here, so the caller must not
// touch it again. With a null s, other is still freed.
ALLOCSTR* allocstrConcat(ALLOCSTR* s, ALLOCSTR* other)
{
    if (!other) return s;
    char* text = allocstrDecode(other);
    allocstrAppend(s, text);
    memFree(text, "allocstrConcat");
    return s;
}

// Ends the life of s; the buffer passes to the caller, who frees it with memFree.
char* allocstrDecode(ALLOCSTR* s)
{
    if (!s) return nullptr;
    allocstr_reserveAppend(s, 0);
    char* text = s->buffer;
    text[s->length] = '\0';
    memFree(s, "allocstrDecode");
    return text;
}

const char* allocstrFormatDouble(double value)
{
    // The "C" locale keeps the decimal sign a point whatever the program's locale is. It is made
    // once, and uselocale switches only the calling thread, which gets its old locale back below.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    locale_t old = cLocale ? uselocale(cLocale) : static_cast<locale_t>(0);
    snprintf(g_formatBuffer, sizeof g_formatBuffer, "%g", value);
    if (cLocale) uselocale(old);
    return g_formatBuffer;
}

const char* allocstrFormatULong(unsigned long value)
{
    snprintf(g_formatBuffer, sizeof g_formatBuffer, "%lu", value);
    return g_formatBuffer;
}

char* allocstrTextAppendN(char** text, const char* more, size_t n)
{
    if (!text) return nullptr;
    size_t len = *text ? strlen(*text) : 0;
    size_t k = more ? strnlen(more, n) : 0;
    char* t = static_cast<char*>(memRealloc(*text, len + k + 1, "allocstrTextAppend"));
    if (k) memcpy(t + len, more, k);
    t[len + k] = '\0';
    *text = t;
    return t;
}

char* allocstrTextAppend(char** text, const char* more)
{
    return allocstrTextAppendN(text, more, more ? strlen(more) : 0);
}

char* allocstrTextAppendChar(char** text, int c)
{
    char ch[2] = {static_cast<char>(c), '\0'};
    if (!text) return nullptr;
    size_t len = *text ? strlen(*text) : 0;
    char* t = static_cast<char*>(memRealloc(*text, len + 2, "allocstrTextAppend"));
    t[len] = ch[0];
    t[len + 1] = '\0';
    *text = t;
    return t;
}

// The old text is freed only after both parts are copied, so front may point into it.
char* allocstrTextPrepend(char** text, const char* front)
{
    if (!text) return nullptr;
    size_t flen = front ? strlen(front) : 0;
    size_t len = *text ? strlen(*text) : 0;
    char* t = static_cast<char*>(memAlloc(flen + len + 1, "allocstrTextPrepend"));
    if (flen) memcpy(t, front, flen);
    if (len) memcpy(t + flen, *text, len);
    t[flen + len] = '\0';
    memFree(*text, "allocstrTextPrepend");
    *text = t;
    return t;
}
