#include "app/digit_filter.h"

#include "app/dialog_window.h"

namespace keypane {

void keepLeadingDigits(EditControl& field, QChar lowest)
{
    const QString text = field.windowText();
    qsizetype cut = 0;
    while (cut < text.size() && text[cut] >= lowest && text[cut] <= u'9')
        ++cut;
    if (cut == text.size())
        return;
    // Setting a single-line edit's text runs this filter again, nested; it then finds nothing to cut.
    field.setWindowText(text.left(cut));
    field.setCaret(static_cast<int>(cut));
}

void keepLeadingDigits(DialogWindow& page, int controlId, QChar lowest)
{
    if (EditControl* field = page.edit(controlId))
        keepLeadingDigits(*field, lowest);
}

} // namespace keypane
