// Lists what another program finds on the Windows clipboard, one format a line: its name (the
// registered name, or CF_... for the standard ones) and, for a registered format of at most 16
// bytes, its bytes in hex. The clipboard tests start it as a second process.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string formatName(UINT format)
{
    switch (format) {
    case CF_TEXT:
        return "CF_TEXT";
    case CF_OEMTEXT:
        return "CF_OEMTEXT";
    case CF_UNICODETEXT:
        return "CF_UNICODETEXT";
    case CF_LOCALE:
        return "CF_LOCALE";
    default:
        break;
    }
    char name[256];
    const int length = GetClipboardFormatNameA(format, name, sizeof name);
    return length > 0 ? std::string(name, length) : "format " + std::to_string(format);
}

} // namespace

int main()
{
    // The owner renders its data on request; it may be busy for a moment.
    bool opened = false;
    for (int attempt = 0; attempt < 100 && !opened; ++attempt) {
        opened = OpenClipboard(nullptr);
        if (!opened)
            Sleep(50);
    }
    if (!opened) {
        std::fprintf(stderr, "clipboard_formats: the clipboard could not be opened (error %lu)\n",
                     GetLastError());
        return 1;
    }
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format)) {
        std::string line = formatName(format);
        if (format >= 0xC000) {
            if (HANDLE data = GetClipboardData(format)) {
                const SIZE_T size = GlobalSize(data);
                const auto* bytes = static_cast<const unsigned char*>(GlobalLock(data));
                if (bytes && size <= 16) {
                    line += " =";
                    for (SIZE_T i = 0; i < size; ++i) {
                        char hex[4];
                        std::snprintf(hex, sizeof hex, " %02x", bytes[i]);
                        line += hex;
                    }
                }
                if (bytes)
                    GlobalUnlock(data);
            }
        }
        std::printf("%s\n", line.c_str());
    }
    CloseClipboard();
    return 0;
}
