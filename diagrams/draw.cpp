// Screen text measuring. See draw.h.
#include "diagrams/draw.h"

#include <cstring>

namespace {

// Measures texts of several lines in two ways. draw_textMeasure splits a text at its line feeds
// and passes each line through draw_measureLine to the installed callback, keeping the widest
// width and adding up the heights. draw_textEstimate needs no callback and computes from the two
// metrics set by set_TextMetrics.
TextMeasureCallback draw_callback = nullptr;
float draw_charWidth = 0.0f;
float draw_lineHeight = 0.0f;

void draw_measureLine(const char* start, size_t length, int* width, int* height)
{
    *width = 0;
    *height = 0;
    if (!draw_callback) return;
    // The callback measures a terminated text; a copy keeps the caller's
    // text untouched (it may be read-only).
    char small[256];
    // Up to 255 characters fit the stack buffer with their terminator; longer lines go to the
    // heap.
    char* line = length < sizeof small ? small : new char[length + 1];
    memcpy(line, start, length);
    line[length] = '\0';
    draw_callback(line, width, height);
    if (line != small) delete[] line;
}

}  // namespace

void drawInit(void) {}

void set_TextMeasure(TextMeasureCallback callback) { draw_callback = callback; }
TextMeasureCallback get_TextMeasure(void) { return draw_callback; }

void draw_fontSet(const char*) {}

void draw_textMeasure(const char* text, int* width, int* height)
{
    int w = 0, h = 0;
    const char* p = text ? text : "";
    for (;;) {
        const char* end = strchr(p, '\n');
        size_t length = end ? static_cast<size_t>(end - p) : strlen(p);
        int lw = 0, lh = 0;
        draw_measureLine(p, length, &lw, &lh);
        if (lw > w) w = lw;
        h += lh;
        if (!end) break;
        p = end + 1;
        while (*p == '\n') {  // an empty line is as high as the line before
            h += lh;
            p++;
        }
        if (!*p) break;
    }
    if (width) *width = w;
    if (height) *height = h;
}

void set_TextMetrics(float charWidth, float lineHeight)
{
    draw_charWidth = charWidth;
    draw_lineHeight = lineHeight;
}

void draw_textEstimate(const char* text, int* width, int* height)
{
    if (!width || !height) return;
    const char* p = text ? text : "";
    int lines = 1;
    // L and Lw hold the length and wide-letter count of the longest line, M and N the wide-letter
    // count and length of the line with most wide letters. Either may turn out the wider one.
    long L = -1, Lw = 0, M = -1, N = 0;
    for (;;) {
        long n = 0, m = 0;
        while (*p && *p != '\n') {
            char c = *p++;
            n++;
            if ((c >= 'A' && c <= 'Z') || c == '_' || c == '%' || c == '#' || c == 'm' || c == 'w') m++;
        }
        if (n > L) {
            L = n;
            Lw = m;
        }
        if (m > M) {
            M = m;
            N = n;
        }
        if (!*p) break;
        p++;
        lines++;
    }
    double c = draw_charWidth, h = draw_lineHeight;
    double narrow = c + c * 0.04, wide = c + c * 0.55;
    long w1 = static_cast<long>((L - Lw) * narrow + Lw * wide);
    long w2 = static_cast<long>((N - M) * narrow + M * wide);
    // With a character width of 10, "illness" gives 7 * 10.4, cut to 72, and "MWMWM" 5 * 15.5, cut
    // to 77, so the shorter line wins. Line heights above 10 then add a tenth: 84.
    long w = w1 > w2 ? w1 : w2;
    *height = static_cast<int>(lines * h);
    if (h > 10.0) w = static_cast<long>(w + w * 0.1);
    *width = static_cast<int>(w);
}
