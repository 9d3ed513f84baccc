// The input filter of every digit field, on every page.
#pragma once

#include <QChar>

namespace keypane {

class EditControl;

// Keeps the text's leading run of the digits lowest..'9' (ASCII only), drops the first other
// character and everything after it, and puts the caret at the cut; screen readers are told what
// remains. A text that passes whole is left alone, caret included.
void keepLeadingDigits(EditControl& field, QChar lowest);

} // namespace keypane
