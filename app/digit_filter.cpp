#include "app/digit_filter.h"

#include "app/dialog_window.h"

namespace keypane {

void keepLeadingDigits(DialogWindow& page, int controlId, QChar lowest)
{
    const QString text = page.itemText(controlId);
    qsizetype cut = 0;
    while (cut < text.size() && text[cut] >= lowest && text[cut] <= u'9')
        ++cut;
    if (cut == text.size())
        return;
    // Setting a single-line edit's text runs this filter again, nested; it then finds nothing to cut.
    page.setItemText(controlId, text.left(cut));
    page.setItemCaret(controlId, static_cast<int>(cut));
}

} // namespace keypane
