#pragma once
// Storage for the nodes of a tree.  A project's tree has a node per member (a hundred thousand in a
// large project), made and dropped in bulk on every scan and refresh; taking each from the general
// heap made the heap's bookkeeping the largest cost of filling a tree.  The pool hands out blocks
// of one size from chunks and keeps returned blocks for the next node.  Nodes are shared
// (std::allocate_shared with PoolAllocator), so a node held after its tree is gone keeps the pool
// alive through its allocator.  One thread, as everything on the desktop.
#include <cstddef>
#include <memory>
#include <vector>

namespace forms {

class NodePool {
public:
    NodePool() = default;
    ~NodePool();
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // A block of `size` bytes; every call of one pool must ask for the same size.
    void* Allocate(std::size_t size);
    void Release(void* block);

private:
    static constexpr std::size_t kBlocksPerChunk = 256;

    std::size_t blockSize_ = 0;
    std::vector<void*> chunks_;
    void* free_ = nullptr;  // returned blocks, each holding the next one's address
    std::byte* fresh_ = nullptr;
    std::size_t freshLeft_ = 0;
};

template <class T>
class PoolAllocator {
public:
    using value_type = T;

    explicit PoolAllocator(std::shared_ptr<NodePool> pool) : pool_(std::move(pool)) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) : pool_(other.pool_) {}  // NOLINT

    T* allocate(std::size_t n) {
        if (n != 1) return std::allocator<T>().allocate(n);
        return static_cast<T*>(pool_->Allocate(sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        if (n != 1) return std::allocator<T>().deallocate(p, n);
        pool_->Release(p);
    }

    template <class U>
    bool operator==(const PoolAllocator<U>& other) const {
        return pool_ == other.pool_;
    }

private:
    template <class U>
    friend class PoolAllocator;
    std::shared_ptr<NodePool> pool_;
};

}  // namespace forms
