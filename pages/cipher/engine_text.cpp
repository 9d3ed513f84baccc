#include "pages/cipher/engine_text.h"

#include "keys/generators.h"

namespace keypane {

std::u16string toEngineText(const QString& fieldText)
{
    return withCrLfLineBreaks(fieldText).toStdU16String();
}

QString fromEngineText(std::u16string_view text)
{
    // The code units as they are: QString::fromUtf16 would take a leading U+FEFF or U+FFFE for a
    // byte-order mark, dropping it or swapping the bytes of every unit after it.
    QString shown = QStringView(text).toString();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QString fromEngineUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace keypane
