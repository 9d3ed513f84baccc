#include "dialogs/digit_filter.h"

#include "dialogs/edit_control.h"

namespace keypane {

void keepLeadingDigits(EditControl& field, QChar lowest)
{
    const QString text = field.fieldText();
    qsizetype cut = 0;
    while (cut < text.size() && text[cut] >= lowest && text[cut] <= u'9')
        ++cut;
    if (cut == text.size())
        return;
    // Setting a single-line edit's text runs this filter again, nested; it then finds nothing to cut.
    field.setFieldText(text.left(cut));
    field.setCaret(static_cast<int>(cut));
    field.tellReaders(cut > 0 ? QStringLiteral("%1只保留前%2位").arg(field.readerName()).arg(cut)
                              : QStringLiteral("%1已清空").arg(field.readerName()));
}

} // namespace keypane
