// STK: a stack of untyped pointers with an optional free callback.
//
// Every operation is constant time; the token scanner pushes back tokens on
// it, so popped elements are recycled rather than returned to the heap.
#ifndef KENWISE_FOUNDATION_STK_H
#define KENWISE_FOUNDATION_STK_H

typedef void (*STK_FREE)(void* data);

enum {
    STK_OK = 0,
    STK_EMPTY = 100  // the stack is empty, or a walk ran past the bottom
};

struct STKELEM {
    void* data;
    STKELEM* next;  // the element below
};

struct STK {
    int count;
    STKELEM* top;
    STK_FREE freeFn;
};

// Creation; the out-parameter forms store the stack and return 0.
STK* stkCreate();
int stkCreate(STK** out);
STK* stkCBCreate(STK_FREE free);
int stkCBCreate(STK_FREE free, STK** out);

int stkPush(STK* stack, void* data);
// Removes the top element after handing its data to the free callback (or
// fn); 100 when empty.
int stkPop(STK* stack);
int stkCBPop(STK* stack, STK_FREE fn);
// The top element's data and 0, or 100 with *data untouched.
int stkGetTop(STK* stack, void** data);
// The top element's data; null on an empty stack.
void* stkTop(STK* stack);
bool stkIsEmpty(const STK* stack);
int stkCount(const STK* stack);
int stkCountGet(const STK* stack, int* count);
// Walks from the top down: start with *cursor null; each call stores the
// next element's data and returns 0; past the bottom stores null, 100.
int stkNext(STK* stack, STKELEM** cursor, void** data);
// Pops every element (free callback, or fn) and releases the stack; a null
// stack is ignored by stkDestroy; 0.
int stkDestroy(STK* stack);
int stkCBDestroy(STK* stack, STK_FREE fn);

int stkError();
void stkClearError();
void stkInit();
void stkFinish();

#endif
