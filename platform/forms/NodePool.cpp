#include "platform/forms/NodePool.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace forms {

namespace {
constexpr std::size_t kAlign = alignof(std::max_align_t);
}  // namespace

NodePool::~NodePool() {
    for (void* c : chunks_) ::operator delete(c, std::align_val_t(kAlign));
}

void NodePool::Abandon() {
    abandoned_ = true;
    if (inUse_ == 0) delete this;
}

void* NodePool::Allocate(std::size_t size) {
    if (blockSize_ == 0) blockSize_ = (std::max(size, sizeof(void*)) + kAlign - 1) / kAlign * kAlign;
    if (size > blockSize_) throw std::logic_error("NodePool: blocks of one pool have one size");
    void* block;
    if (free_) {
        block = free_;
        free_ = *static_cast<void**>(block);
    } else {
        if (freshLeft_ == 0) {
            chunks_.reserve(chunks_.size() + 1);
            void* chunk = ::operator new(blockSize_ * kBlocksPerChunk, std::align_val_t(kAlign));
            chunks_.push_back(chunk);
            fresh_ = static_cast<std::byte*>(chunk);
            freshLeft_ = kBlocksPerChunk;
        }
        block = fresh_;
        fresh_ += blockSize_;
        --freshLeft_;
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
