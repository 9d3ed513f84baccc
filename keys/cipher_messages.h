// What the user is told for each status of the engine: the pages show it in a message box, the CLI
// prints it. The engine itself only returns statuses.
#pragma once

#include "cipher/cipher.h"

#include <string_view>

namespace keypane {

// The message for a status, in UTF-8.
std::string_view messageText(EncryptStatus status);
std::string_view messageText(DecryptStatus status);

} // namespace keypane
