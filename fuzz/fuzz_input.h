// Cuts a fuzzer's bytes into the inputs of one call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace keypane::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    std::string_view bytes(std::size_t count)
    {
        count = count < m_size - m_pos ? count : m_size - m_pos;
        std::string_view out(reinterpret_cast<const char*>(m_data + m_pos), count);
        m_pos += count;
        return out;
    }

    std::string_view rest() { return bytes(m_size - m_pos); }
    std::size_t remaining() const { return m_size - m_pos; }

    // count characters, each one of `alphabet`, chosen by the next bytes.
    std::string pick(std::size_t count, std::string_view alphabet)
    {
        std::string out;
        for (std::size_t i = 0; i < count && m_pos < m_size; ++i)
            out.push_back(alphabet[byte() % alphabet.size()]);
        return out;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

} // namespace keypane::fuzz
