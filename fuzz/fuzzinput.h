#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorbel::fuzz {

/// Reads a fuzzer's input as a script of events, a byte at a time. Past the
/// end every byte reads 0.
class FuzzInput
{
public:
    FuzzInput(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    { }

    bool atEnd() const { return m_pos >= m_size; }
    std::uint8_t next() { return atEnd() ? 0 : m_data[m_pos++]; }

    /// The bytes up to the next ';' (or the end), without it.
    std::string text()
    {
        std::string taken;
        while (!atEnd() && m_data[m_pos] != ';')
            taken.push_back(static_cast<char>(m_data[m_pos++]));
        next();
        return taken;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

} // namespace quorbel::fuzz
