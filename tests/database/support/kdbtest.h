// Test helpers for the project database: scratch folders, whole-file bytes
// and a decoder that prints a database as readable lines, so a test can
// compare what was written with what it meant to write.
#ifndef KENWISE_TESTS_DATABASE_SUPPORT_KDBTEST_H
#define KENWISE_TESTS_DATABASE_SUPPORT_KDBTEST_H

#include <cstdint>
#include <string>
#include <vector>

#include "common/testfs.h"

typedef std::vector<unsigned char> KdbtestBytes;

// A fresh folder under TMPDIR (or /tmp) removed with everything in it when
// the object goes away.
class KdbtestDir : public testfs::TempFolder {
public:
    KdbtestDir() : TempFolder("kdbtest.") {}
};

// The writer without output and the metrics enabled and begun, as at the
// start of an analysis.
void kdbtestWriterStart();

// Reads a whole file; empty when it cannot be read.
KdbtestBytes kdbtestReadFile(const std::string& path);
// Writes a whole file (created or truncated); false on failure.
bool kdbtestWriteFile(const std::string& path, const KdbtestBytes& bytes);

// Big-endian integer appended in the given width (1..4).
void kdbtestPut(KdbtestBytes& out, uint32_t value, int width);
// Appends a text with its NUL.
void kdbtestPutText(KdbtestBytes& out, const std::string& text);
// Appends one whole block (16-byte header, key with NUL, data).
void kdbtestPutBlock(KdbtestBytes& out, uint32_t type, const std::string& key, const KdbtestBytes& data,
                     uint32_t version = 1);
// The 9 header bytes of a database with the given in-use byte.
KdbtestBytes kdbtestHeader(unsigned char inUse = 0);

// Hex text of bytes, "00 0a ff", for readable failure messages.
std::string kdbtestHex(const KdbtestBytes& bytes);

// Decodes database bytes into readable lines: one line for the header, then
// per block a line with its type, key and size followed by its decoded
// content (entities, references, metrics, inactive regions). Damage is
// reported as a line starting with "error:" and ends the decoding.
std::vector<std::string> kdbtestDecode(const KdbtestBytes& bytes);
std::vector<std::string> kdbtestDecodeFile(const std::string& path);
// The same lines joined with "\n" after each.
std::string kdbtestDecodeText(const KdbtestBytes& bytes);

#endif
