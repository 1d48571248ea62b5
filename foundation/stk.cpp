/*
 * Keeps each stack as a singly linked list with the newest element at the head, so push and pop
 * touch one link. Elements come from a spare list shared by all stacks, and from memAlloc when
 * that list is empty. Push, pop, stkGetTop and stkNext record their result code in one module-wide
 * last error; stkTop and the count queries leave it alone.
 */
#include "foundation/stk.h"

#include "foundation/mem.h"

namespace {

int stkLastError = 0;

// Popped elements wait here for the next push, so that a push/pop cycle per
// token costs no allocation. Under the address sanitizer every element goes
// back to the heap, so that a stale element pointer is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kStkSpareMax = 0;
#else
constexpr int kStkSpareMax = 1024;
#endif
STKELEM* stkSpare = nullptr;
int stkSpareCount = 0;

int stk_SetError(int code)
{
    stkLastError = code;
    return code;
}

STKELEM* stk_NewElement()
{
    if (stkSpare) {
        STKELEM* e = stkSpare;
        stkSpare = e->next;
        stkSpareCount--;
        return e;
    }
    return static_cast<STKELEM*>(memAlloc(sizeof(STKELEM), "stk_NewElement()"));
}

void stk_FreeElement(STKELEM* e)
{
    // With a limit of 0 this test always fails and the element goes to memFree. With 1024, popping
    // 1025 elements onto an empty spare list parks 1024 and releases the last.
    if (stkSpareCount < kStkSpareMax) {
        e->next = stkSpare;
        stkSpare = e;
        stkSpareCount++;
        return;
    }
    memFree(e, "stk_FreeElement()");
}

STK* stk_New(STK_FREE free)
{
    STK* s = static_cast<STK*>(memAlloc(sizeof(STK), "stk_New"));
    s->count = 0;
    s->top = nullptr;
    s->freeFn = free;
    return s;
}

}  // namespace

STK* stkCreate() { return stk_New(nullptr); }
int stkCreate(STK** out)
{
    *out = stk_New(nullptr);
    return 0;
}
STK* stkCBCreate(STK_FREE free) { return stk_New(free); }
int stkCBCreate(STK_FREE free, STK** out)
{
    *out = stk_New(free);
    return 0;
}

int stkPush(STK* stack, void* data)
{
    STKELEM* e = stk_NewElement();
    e->data = data;
    e->next = stack->top;
    stack->top = e;
    stack->count++;
    return stk_SetError(STK_OK);
}

int stkCBPop(STK* stack, STK_FREE fn)
{
    STKELEM* e = stack->top;
    if (!e) return stk_SetError(STK_EMPTY);
    stack->top = e->next;
    stack->count--;
    // The data is copied out first because stk_FreeElement overwrites next or releases the
    // element. The callback runs when the element is already off the stack, so it may itself push
    // or pop there.
    void* data = e->data;
    stk_FreeElement(e);
    if (fn) fn(data);
    return stk_SetError(STK_OK);
}

int stkPop(STK* stack) { return stkCBPop(stack, stack->freeFn); }

int stkGetTop(STK* stack, void** data)
{
    if (!stack->top) return stk_SetError(STK_EMPTY);
    if (data) *data = stack->top->data;
    return stk_SetError(STK_OK);
}

void* stkTop(STK* stack) { return stack->top ? stack->top->data : nullptr; }

bool stkIsEmpty(const STK* stack) { return stack->count == 0; }
int stkCount(const STK* stack) { return stack->count; }

int stkCountGet(const STK* stack, int* count)
{
    *count = stack->count;
    return 0;
}

int stkNext(STK* stack, STKELEM** cursor, void** data)
{
    // After pushes of A and B, successive calls give B, A, then null with 100. The cursor is the
    // element itself, so popping that element during a walk leaves the cursor unusable.
    STKELEM* e = *cursor ? (*cursor)->next : stack->top;
    // Once past the bottom the cursor stays there.
    if (!e) {
        *data = nullptr;
        return stk_SetError(STK_EMPTY);
    }
    *cursor = e;
    *data = e->data;
    return stk_SetError(STK_OK);
}

int stkCBDestroy(STK* stack, STK_FREE fn)
{
    while (stack->top) stkCBPop(stack, fn);
    memFree(stack, "stk_Free");
    return 0;
}

int stkDestroy(STK* stack)
{
    if (!stack) return 0;
    return stkCBDestroy(stack, stack->freeFn);
}

int stkError() { return stkLastError; }
void stkClearError() { stkLastError = 0; }
void stkInit() {}
void stkFinish() {}
