#pragma once

#include <cstdint>
#include <string>

// Gives the text of a keyed tree node: nodes that differ only in data (the run times of a day)
// carry a key instead of a string, and the owner makes the text when the node is measured or
// drawn.
class ITreeTextSource {
public:
    virtual ~ITreeTextSource() = default;
    // Replaces the contents of `text` with the text for the key.
    virtual void TextForKey(std::uint32_t key, std::u16string& text) const = 0;
};
