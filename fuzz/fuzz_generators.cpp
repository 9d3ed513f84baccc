// The generators on arbitrary phrases, offsets and lengths.
#include "fuzz/fuzz_input.h"
#include "keys/generators.h"

#include <cstdlib>

using namespace keypane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::uint8_t mode = in.byte();
    // The page's offset fields hold up to five digits; the other inputs are anything at all.
    const QString offset = mode & 1 ? QString::fromStdString(in.pick(in.byte() % 6, "0123456789"))
                                    : QString::fromLatin1(in.bytes(in.byte() % 16));
    const QString length = QString::fromLatin1(in.bytes(in.byte() % 12));
    QString phrase;
    while (in.remaining() >= 2)
        phrase.append(QChar(char16_t(in.byte() | in.byte() << 8)));

    const Generation rune = makeRune(phrase, offset);
    const Generation grid = makeGridText(phrase, offset);
    const Generation random = makeRandomRune(length);
    if (phrase.isEmpty() != (rune.status != GenerationStatus::Made) ||
        phrase.isEmpty() != (grid.status != GenerationStatus::Made) ||
        (random.status != GenerationStatus::Made))
        std::abort();
    if (rune.text.size() > 998 || random.text.size() < 1 || random.text.size() > 990)
        std::abort();
    for (QChar c : random.text)
        if (c < u'1' || c > u'9')
            std::abort();
    if (mode & 1) {
        // A page offset: the rune is digits 1-9, the grid text one code per used unit.
        for (QChar c : rune.text)
            if (c < u'1' || c > u'9')
                std::abort();
        if (grid.status == GenerationStatus::Made &&
            grid.text.count(u'-') != std::min<qsizetype>(phrase.size(), 998) - 1)
            std::abort();
    }
    return 0;
}
