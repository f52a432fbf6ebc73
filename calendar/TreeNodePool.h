#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "calendar/CTreeNode.h"

// Storage for the nodes of one tree, in blocks of nodes that grow from small to large: a node
// costs its own size and no heap block of its own, a small tree takes little room, and the place
// of a freed node is used again. When the tree is emptied all at once, every block is given back.
class TreeNodePool {
public:
    static constexpr std::size_t kFirstBlockNodes = 32;
    static constexpr std::size_t kLargestBlockNodes = 4096;

    TreeNodePool() = default;
    TreeNodePool(const TreeNodePool&) = delete;
    TreeNodePool& operator=(const TreeNodePool&) = delete;

    // Room for one node, not yet constructed.
    void* Allocate();
    // Takes back the room of a node that has been destroyed.
    void Free(void* place);
    // Gives every block back; no node may be alive.
    void Release();
    // The bytes the blocks take.
    std::size_t ReservedBytes() const;

private:
    union Slot {
        Slot* nextFree;
        alignas(CTreeNode) unsigned char node[sizeof(CTreeNode)];
    };
    struct Block {
        std::unique_ptr<Slot[]> places;
        std::size_t size;
    };

    std::vector<Block> m_blocks;
    std::size_t m_usedInLastBlock = 0;
    std::size_t m_reservedNodes = 0;
    Slot* m_free = nullptr;
};
