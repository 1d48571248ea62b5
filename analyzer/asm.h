// Inline assembler regions: consumes assembler text so that the parser never
// sees it, and queues the C names it refers to (those written with a leading
// "_", recorded without it) as asm uses with the declaration recorder.
// Three forms: the asm keyword statement, "#asm" ... "#endasm" and
// "#pragma asm" ... "#pragma endasm".  Tokens are read raw from the
// preprocessor, so directives in a region still take effect.
#ifndef KENWISE_ANALYZER_ASM_H
#define KENWISE_ANALYZER_ASM_H

#include <cstddef>
#include <cstdint>

// Registers asm:trace and installs the region handler with the preprocessor.
void asmInit(void);
// Consumes one region.  text starts with "#asm" for a hash region, with
// "#pragma asm" for a pragma region; anything else is the asm keyword.
void asmRegion(const char* text, size_t length);
// Queues an asm use of a name under the underscore rule.
void asm_refId(const char* text, size_t length, uint32_t line, uint32_t column);
// The same for the words of a string token; the rule applies to the token's
// own text, which starts with its quote, so strings yield no uses.
void asm_refString(const char* text, size_t length, uint32_t line, uint32_t column);

#endif
