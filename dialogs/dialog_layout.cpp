#include "dialogs/dialog_layout.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace keypane {

DialogLayout::DialogLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSizeConstraint(QLayout::SetNoConstraint); // the window decides the page's size
}

DialogLayout::~DialogLayout()
{
    for (const Entry& entry : std::as_const(m_entries))
        delete entry.item;
}

void DialogLayout::addWidget(QWidget* widget, DluRect rect, WideLine wideLine)
{
    addChildWidget(widget);
    m_entries.append({new QWidgetItem(widget), rect, wideLine, {}, {}, {-1, -1}});
    // Placed whole when the page is shown (Qt activates the layout then), once, not with every
    // control added; until then each widget sits in its rectangle.
    widget->setGeometry(units().rect(rect.x, rect.y, rect.cx, rect.cy).translated(contentsRect().topLeft()));
    invalidate();
}

DialogUnits DialogLayout::units() const
{
    // Measured once per font: every placing asks, and measuring shapes a line of text.
    const QFont font = parentWidget() ? parentWidget()->font() : QFont();
    if (!m_units || m_unitsFont != font) {
        m_units = DialogUnits::forFont(font);
        m_unitsFont = font;
    }
    return *m_units;
}

QSize DialogLayout::extent() const
{
    const DialogUnits u = units();
    QSize size(0, 0);
    for (const Entry& entry : m_entries) {
        const QRect r = u.rect(entry.rect.x, entry.rect.y, entry.rect.cx, entry.rect.cy);
        size = size.expandedTo(QSize(r.x() + r.width(), r.y() + r.height()));
    }
    return size;
}

void DialogLayout::addItem(QLayoutItem* item)
{
    // Only addWidget gives a place; this keeps Qt's contract.
    m_entries.append({item, {0, 0, 0, 0}, WideLine::Grow, {}, {}, {-1, -1}});
}

int DialogLayout::count() const
{
    return int(m_entries.size());
}

QLayoutItem* DialogLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries[index].item : nullptr;
}

QLayoutItem* DialogLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.takeAt(index).item;
}

QSize DialogLayout::sizeHint() const
{
    return extent();
}

void DialogLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    place(contentsRect().topLeft());
}

void DialogLayout::place(const QPoint& origin)
{
    const DialogUnits u = units();
    QList<QRect> boxes;
    int farthest = 0;
    for (const Entry& entry : std::as_const(m_entries)) {
        boxes.append(u.rect(entry.rect.x, entry.rect.y, entry.rect.cx, entry.rect.cy));
        farthest = std::max(farthest, boxes.last().x() + boxes.last().width());
    }
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        QRect box = boxes[i];
        if (auto* label = qobject_cast<QLabel*>(entry.item->widget())) {
            // Measured once per text and font: measuring lays out the whole line.
            if (entry.line.width() < 0 || label->text() != entry.measuredText ||
                label->font() != entry.measuredFont) {
                entry.measuredText = label->text();
                entry.measuredFont = label->font();
                const QFontMetrics metrics = label->fontMetrics();
                // The height as the label measures its own line (Chinese glyphs from a fallback
                // font may make it taller than the UI font's), the width as the line's advance.
                entry.line = {metrics.horizontalAdvance(entry.measuredText),
                              metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, entry.measuredText)
                                  .height()};
            }
            label->setAlignment(Qt::AlignLeft |
                                (entry.line.height() > box.height() ? Qt::AlignVCenter : Qt::AlignTop));
            // A clipped line is cut by the label itself, which draws nothing outside its box.
            if (entry.wideLine == WideLine::Grow && entry.line.width() > box.width()) {
                // The first pixel column right of the box that another widget on the same line
                // takes; a neighbour that only touches its top or bottom rows does not count.
                int limit = farthest;
                for (qsizetype j = 0; j < boxes.size(); ++j) {
                    const QRect& r = boxes[j];
                    const int shared = std::min(r.bottom(), box.bottom()) - std::max(r.top(), box.top()) + 1;
                    if (j != i && r.right() > box.right() && 2 * shared >= box.height())
                        limit = std::min(limit, std::max(r.left(), box.right() + 1));
                }
                box.setWidth(
                    std::clamp(entry.line.width(), box.width(), std::max(box.width(), limit - box.x())));
            }
        }
        box.translate(origin);
        // Straight to the widget: a widget item would shrink fixed-height edits and buttons to
        // their size hints, and the rectangle is the whole point.
        if (QWidget* widget = entry.item->widget())
            widget->setGeometry(box);
        else
            entry.item->setGeometry(box);
    }
}

} // namespace keypane
