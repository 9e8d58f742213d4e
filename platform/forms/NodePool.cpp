#include "platform/forms/NodePool.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace forms {

namespace {
// Chunks start on a cache line, so a node's fields fall on as few lines as its size allows.
constexpr std::size_t kChunkAlign = 64;
constexpr std::size_t kLine = 64;
constexpr std::size_t kPrefetchAhead = 4;
}  // namespace

NodePool::~NodePool() {
    for (void* c : chunks_) ::operator delete(c, std::align_val_t(kChunkAlign));
}

void NodePool::Abandon() {
    abandoned_ = true;
    if (inUse_ == 0) delete this;
}

void* NodePool::Allocate(std::size_t size, std::size_t align) {
    if (blockSize_ == 0) {
        // Blocks as tightly packed as the type allows: their size is most of what a tree of a
        // hundred thousand nodes costs in memory and in the caches.
        blockAlign_ = std::max(align, alignof(void*));
        blockSize_ = (std::max(size, sizeof(void*)) + blockAlign_ - 1) / blockAlign_ * blockAlign_;
    }
    if (size > blockSize_ || align > blockAlign_ || kChunkAlign % align != 0)
        throw std::logic_error("NodePool: blocks of one pool have one size");
    void* block;
    if (free_) {
        block = free_;
        free_ = *static_cast<void**>(block);
    } else {
        if (freshLeft_ == 0) {
            chunks_.reserve(chunks_.size() + 1);
            void* chunk = ::operator new(blockSize_ * kBlocksPerChunk, std::align_val_t(kChunkAlign));
            chunks_.push_back(chunk);
            fresh_ = static_cast<std::byte*>(chunk);
            freshLeft_ = kBlocksPerChunk;
        }
        block = fresh_;
        fresh_ += blockSize_;
        --freshLeft_;
        // A large tree's fresh blocks are not in the caches: ask for one a few nodes ahead now, so
        // that filling it in does not wait for memory.
        if (freshLeft_ > kPrefetchAhead) {
            const std::byte* ahead = fresh_ + kPrefetchAhead * blockSize_;
            for (std::size_t at = 0; at < blockSize_; at += kLine) __builtin_prefetch(ahead + at, 1);
        }
    }
    ++inUse_;
    return block;
}

void NodePool::Release(void* block) {
    *static_cast<void**>(block) = free_;
    free_ = block;
    if (--inUse_ == 0 && abandoned_) delete this;
}

}  // namespace forms
