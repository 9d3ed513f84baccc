// What keypane-cli --help prints: the synopsis (also after a usage error) and the details.
#pragma once

namespace keypane::cli {

extern const char* const kSynopsis;
extern const char* const kDetails;

} // namespace keypane::cli
