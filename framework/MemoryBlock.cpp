// Tavrolin: a block of bytes.
#include "framework/MemoryBlock.h"

#include "framework/RuntimeException.h"

#include <cstring>

// Copies the four bytes at offset in the machine's byte order; memcpy allows any alignment. In an
// 8-byte block, offset 4 is the last one that reads.
int32_t MemoryBlock::Int32Value(size_t offset) const {
    if (offset + sizeof(int32_t) > bytes_.size())
        throw RuntimeException("MemoryBlock read out of bounds");
    int32_t value;
    std::memcpy(&value, bytes_.data() + offset, sizeof value);
    return value;
}

// Writes under the same bounds rule as the read.
void MemoryBlock::Int32Value(size_t offset, int32_t value) {
    if (offset + sizeof(int32_t) > bytes_.size())
        throw RuntimeException("MemoryBlock write out of bounds");
    std::memcpy(bytes_.data() + offset, &value, sizeof value);
}
