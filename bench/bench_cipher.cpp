// Encryption and decryption of 999 characters, beside a baseline that only writes 999 numbers as
// "%d|" into one string: the floor that encryption cannot beat.
#include "cipher/cipher.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <random>

namespace {

using namespace keypane;

constexpr int Characters = 999;

std::u16string sampleText()
{
    std::u16string text;
    // The fixed seed gives each call the same text, so the baseline, encryption and decryption all
    // work on the same characters.
    std::mt19937 random(7);
    // This range holds no surrogates and no 0, so each unit decrypts to exactly one character.
    std::uniform_int_distribution<int> unit(0x4E00, 0x9FA5);
    for (int i = 0; i < Characters; ++i)
        text.push_back(static_cast<char16_t>(unit(random)));
    return text;
}

std::string sampleRune(int length)
{
    std::string rune;
    for (int i = 0; i < length; ++i)
        rune.push_back(static_cast<char>('1' + (i * 7 + 3) % 9));
    return rune;
}

KeyGrid sampleGrid()
{
    std::array<std::string, KeyGrid::kCellCount> cells;
    // Fills every third cell and leaves the others as empty strings.
    for (int i = 0; i < KeyGrid::kCellCount; i += 3)
        cells[i] = std::to_string(12345678 + i * 1111);
    return KeyGrid(cells);
}

void BM_Baseline(benchmark::State& state)
{
    // Made once outside the timed loop, so the loop measures formatting alone.
    const EncryptResult sample = encryptText("123", sampleText(), sampleGrid());
    const CiphertextReading numbers = readCiphertext(sample.text);
    for (auto _ : state) {
        std::string out;
        out.reserve(Characters * 12);
        // The longest number, -2147483648, takes 11 characters, so to_chars cannot run out of room
        // and ec needs no check.
        char buffer[12];
        for (std::int32_t number : numbers.numbers) {
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
            out.append(buffer, end);
            out.push_back('|');
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * Characters);
}
BENCHMARK(BM_Baseline);

void BM_Encrypt(benchmark::State& state)
{
    const std::string rune = sampleRune(static_cast<int>(state.range(0)));
    const std::u16string text = sampleText();
    const KeyGrid grid = sampleGrid();
    for (auto _ : state)
        benchmark::DoNotOptimize(encryptText(rune, text, grid));
    state.SetItemsProcessed(state.iterations() * Characters);
}
// The arguments are rune lengths in digits.
BENCHMARK(BM_Encrypt)->Arg(1)->Arg(37)->Arg(990);

void BM_Decrypt(benchmark::State& state)
{
    const std::string rune = sampleRune(static_cast<int>(state.range(0)));
    const KeyGrid grid = sampleGrid();
    // Uses the same rune and grid as the loop below, so decryption gets the keys that made the
    // ciphertext.
    const std::string ciphertext = encryptText(rune, sampleText(), grid).text;
    for (auto _ : state)
        benchmark::DoNotOptimize(decryptText(rune, ciphertext, grid));
    state.SetItemsProcessed(state.iterations() * Characters);
}
BENCHMARK(BM_Decrypt)->Arg(1)->Arg(37)->Arg(990);

} // namespace

BENCHMARK_MAIN();
