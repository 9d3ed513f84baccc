// Text between the cipher pages' multi-line fields and the engine.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace keypane {

// A multi-line field's text as the cipher takes it: UTF-16 code units with every line break as
// CR LF (13, 10).
std::u16string toEngineText(const QString& fieldText);
// Engine text for a multi-line field: CR LF shows as one line break.
QString fromEngineText(std::u16string_view text);
// The engine's UTF-8 texts (its progress on encryption, the messages of its statuses).
QString fromEngineUtf8(std::string_view text);

} // namespace keypane
