#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "controls/ColourRef.h"

// One node of the owner-drawn tree: its text, its colour, whether its children show, and its
// links. Children form a singly linked list from the first child through the next-sibling
// links, in display order. Nodes are made and freed only by their CStaticTree.
//
// A node either owns its text or carries a key that the tree's text source turns into the text
// when the node is measured or drawn: a day can hold tens of thousands of run-time nodes, and a
// key costs four bytes where a string costs a heap block.
class CTreeNode {
public:
    CTreeNode(const CTreeNode&) = delete;
    CTreeNode& operator=(const CTreeNode&) = delete;

    CTreeNode* Parent() const { return m_parent; }
    CTreeNode* NextSibling() const { return m_nextSibling; }
    CTreeNode* FirstChild() const { return m_firstChild; }

    // The node's own text; null for a keyed node.
    const std::u16string* OwnText() const { return m_text.get(); }
    std::uint32_t TextKey() const { return m_key; }

    // The colour the node is drawn in when it does not use the tree's default text colour.
    ColourRef Colour() const { return m_colour; }
    bool UsesDefaultColour() const { return m_useDefaultColour; }
    void SetColour(ColourRef colour) {
        m_colour = colour;
        m_useDefaultColour = false;
    }
    bool IsExpanded() const { return m_expanded; }

private:
    friend class CStaticTree;
    CTreeNode(CTreeNode* parent, std::unique_ptr<std::u16string> text, std::uint32_t key)
        : m_parent(parent), m_text(std::move(text)), m_key(key) {}

    CTreeNode* m_parent;
    CTreeNode* m_nextSibling = nullptr;
    CTreeNode* m_firstChild = nullptr;
    std::unique_ptr<std::u16string> m_text;
    std::uint32_t m_key;
    ColourRef m_colour = 0;
    // The lines the text takes at the width of the last layout; 0 until it is measured.
    std::uint32_t m_lines = 0;
    bool m_useDefaultColour = true;
    bool m_expanded = true;
};
