#include "calendar/TreeNodePool.h"

void* TreeNodePool::Allocate() {
    if (m_free != nullptr) {
        Slot* slot = m_free;
        m_free = slot->nextFree;
        return slot->node;
    }
    if (m_usedInLastBlock == kNodesPerBlock) {
        m_blocks.push_back(std::make_unique_for_overwrite<Slot[]>(kNodesPerBlock));
        m_usedInLastBlock = 0;
    }
    return m_blocks.back()[m_usedInLastBlock++].node;
}

void TreeNodePool::Free(void* place) {
    Slot* slot = static_cast<Slot*>(place);
    slot->nextFree = m_free;
    m_free = slot;
}

void TreeNodePool::Release() {
    decltype(m_blocks)().swap(m_blocks);
    m_usedInLastBlock = kNodesPerBlock;
    m_free = nullptr;
}

std::size_t TreeNodePool::ReservedBytes() const {
    return m_blocks.size() * kNodesPerBlock * sizeof(Slot) + m_blocks.capacity() * sizeof(void*);
}
