/*
 * Hands out node-sized places from the free list first, then from the last block, and allocates a
 * new block only when both are used up.
 */
#include "calendar/TreeNodePool.h"

#include <algorithm>

void* TreeNodePool::Allocate() {
    if (m_free != nullptr) {
        Slot* slot = m_free;
        m_free = slot->nextFree;
        return slot->node;
    }
    if (m_blocks.empty() || m_usedInLastBlock == m_blocks.back().size) {
        // Each block as large as all before it together, up to the largest size.
        const std::size_t size = std::clamp(m_reservedNodes, kFirstBlockNodes, kLargestBlockNodes);
        m_blocks.push_back({std::make_unique_for_overwrite<Slot[]>(size), size});
        // The next block's size is read from this total: 32, 32, 64, 128 and on to 4096.
        m_reservedNodes += size;
        m_usedInLastBlock = 0;
    }
    return m_blocks.back().places[m_usedInLastBlock++].node;
}

void TreeNodePool::Free(void* place) {
    Slot* slot = static_cast<Slot*>(place);
    slot->nextFree = m_free;
    m_free = slot;
}

void TreeNodePool::Release() {
    // Swapping with an empty vector gives up its capacity too, which clear() would keep.
    decltype(m_blocks)().swap(m_blocks);
    m_usedInLastBlock = 0;
    m_reservedNodes = 0;
    m_free = nullptr;
}

std::size_t TreeNodePool::ReservedBytes() const {
    return m_reservedNodes * sizeof(Slot) + m_blocks.capacity() * sizeof(Block);
}
