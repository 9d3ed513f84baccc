/*
 * Holds the fixed help texts of keypane-cli as two constants that the command-line front end
 * prints. A request for help writes the synopsis and then the details to standard output, while a
 * usage error puts the synopsis alone on standard error. Including the header matters here: its
 * extern declarations give these const pointers external linkage, without which other source files
 * could not link to them.
 */
#include "cli/help_text.h"

namespace keypane::cli {

// A raw string, so every space and line break is printed as written, and a comment placed inside
// would be printed too. The text starts right after the parenthesis because usageError() sets its
// own blank line before it.
const char* const kSynopsis = R"(Usage:
  keypane-cli encrypt [--rune-file FILE] [--grid-file FILE] [--text TEXT]
  keypane-cli decrypt [--rune-file FILE] [--grid-file FILE] [--text CIPHERTEXT]
  keypane-cli encrypt|decrypt --rune RUNE [--grid GRIDTEXT] [--text TEXT]
  keypane-cli rune [--offset N] PHRASE
  keypane-cli grid-text [--offset N] PHRASE
  keypane-cli random-rune [LENGTH]
  keypane-cli --help | --version
)";

// The line break right after the opening parenthesis is the blank line between synopsis and
// details, since run() writes the two with nothing between them. The text contains "%d|", so it
// must go out as data, as writeOut() does, never as a printf format. Limits and exit codes are
// repeated by hand and have to follow the code: runPhraseGenerator(), for one, takes offsets of at
// most five digits, so 99999 passes and 100000 is a usage error.
const char* const kDetails = R"(
The key has two parts:
  RUNE      1 to 990 of the digits 1 to 9.
  GRIDTEXT  the key grid's 72 cells (AA, AB, ... AH, BA, ... IH) as digits
            separated by "-", read as keypane's grid paste into AA reads it:
            pieces fill the cells from AA onward, runs of "-" separate like
            one and "-" at either end is ignored, missing cells are empty; at
            most 72 pieces. Write 0 for a cell that stays empty (the cipher
            reads 0 and an empty cell alike). A cell holds what keypane's own
            key grid can hold: AA at most 8 digits, every other cell at most
            32767 (what a grid paste can give it).

Keep keys off the command line: every user of the machine can read a
program's arguments (ps, /proc), and the shell keeps them in its history.
Give them instead as
  --rune-file FILE, --grid-file FILE
            the key's text from a file ("-" for standard input when the text
            comes from --text; /dev/fd/N and process substitution work); one
            trailing line break, as echo writes it, is not part of the key;
  no rune at all, with a terminal on standard input
            keypane-cli asks for the rune and does not show what is typed.
--rune and --grid still take the key itself, for tests and throwaway keys.
A text given with --text can be read the same way: a text that must stay
private goes to standard input.

encrypt reads TEXT (or, without --text, standard input as UTF-8, verbatim)
and prints the ciphertext, one "%d|" entry per UTF-16 code unit, and a
newline. decrypt reads CIPHERTEXT (or standard input) and prints the text as
UTF-8, with nothing added.

rune turns every UTF-16 unit of PHRASE into N + its code, joins the numbers
and removes every 0 (a rune longer than 998 digits is cut to 990); grid-text
joins the same numbers with "-", ready to paste into the key grid. A line
break in PHRASE counts as CR LF (13, 10), as the tools page counts it, so
both make the same key from the same phrase. N is 0 to 99999 (default 0); a
phrase of more than 998 units is cut. random-rune prints LENGTH (1 to 990,
default 333) random digits 1-9 from the system's secure source. Their notes
go to standard error, the result and a newline to standard output.

Options take --name=value as well as --name value. Every argument must be
valid UTF-8, as must standard input and key files.

Exit codes: 0 done; 1 the key or the text was refused (the message says why),
or the output could not be written (a full disk, a closed pipe); 2 usage error.

The cipher hides texts from casual readers;
it is not a replacement for standard cryptography.
)";

} // namespace keypane::cli
