// Cuts a fuzzer's bytes into the inputs of one call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace keypane::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }

    std::string_view bytes(std::size_t count)
    {
        count = count < size_ - pos_ ? count : size_ - pos_;
        std::string_view out(reinterpret_cast<const char*>(data_ + pos_), count);
        pos_ += count;
        return out;
    }

    std::string_view rest() { return bytes(size_ - pos_); }
    std::size_t remaining() const { return size_ - pos_; }

    // count characters, each one of `alphabet`, chosen by the next bytes.
    std::string pick(std::size_t count, std::string_view alphabet)
    {
        std::string out;
        for (std::size_t i = 0; i < count && pos_ < size_; ++i)
            out.push_back(alphabet[byte() % alphabet.size()]);
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace keypane::fuzz
