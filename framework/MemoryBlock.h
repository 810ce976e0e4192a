// Tavrolin: a block of bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class MemoryBlock {
  public:
    // Holds size zeroed bytes. The block never grows, so its size bounds every Int32Value offset.
    explicit MemoryBlock(size_t size) : bytes_(size) {}

    size_t Size() const { return bytes_.size(); }
    int32_t Int32Value(size_t offset) const;
    void Int32Value(size_t offset, int32_t value);

  private:
    std::vector<uint8_t> bytes_;
};
