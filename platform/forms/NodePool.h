#pragma once
// Storage for the nodes of a tree.  A project's tree has a node per member (a hundred thousand in a
// large project), made and dropped in bulk on every scan and refresh; taking each from the general
// heap made the heap's bookkeeping the largest cost of filling a tree.  The pool hands out blocks
// of one size from chunks and keeps returned blocks for the next node.  Nodes are shared
// (std::allocate_shared with PoolAllocator), so a node may outlive its tree: the pool counts its
// blocks in use and, once its tree has let go of it, frees itself with the last one.  The count is
// a plain one, and the allocator a plain pointer (no shared count of its own in every node): one
// thread, as everything on the desktop.
#include <cstddef>
#include <memory>
#include <vector>

namespace forms {

class NodePool {
public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // The owner's last use: the pool goes now, or with its last block in use.
    void Abandon();

    // A block of `size` bytes aligned to `align`; every call of one pool must ask for the same.
    void* Allocate(std::size_t size, std::size_t align);
    void Release(void* block);

private:
    ~NodePool();
    static constexpr std::size_t kBlocksPerChunk = 256;

    std::size_t blockSize_ = 0;
    std::size_t blockAlign_ = 0;
    std::vector<void*> chunks_;
    void* free_ = nullptr;  // returned blocks, each holding the next one's address
    std::byte* fresh_ = nullptr;
    std::size_t freshLeft_ = 0;
    std::size_t inUse_ = 0;
    bool abandoned_ = false;
};

template <class T>
class PoolAllocator {
public:
    using value_type = T;

    explicit PoolAllocator(NodePool& pool) : pool_(&pool) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) : pool_(other.pool_) {}  // NOLINT

    T* allocate(std::size_t n) {
        if (n != 1) return std::allocator<T>().allocate(n);
        return static_cast<T*>(pool_->Allocate(sizeof(T), alignof(T)));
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
    NodePool* pool_;
};

}  // namespace forms
