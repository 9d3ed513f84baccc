#include "app/dialog_layout.h"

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

void DialogLayout::addWidget(QWidget* widget, DluRect rect)
{
    addChildWidget(widget);
    m_entries.append({new QWidgetItem(widget), rect});
    place(contentsRect().topLeft());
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
    m_entries.append({item, {0, 0, 0, 0}}); // only addWidget gives a place; this keeps Qt's contract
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

// Each widget at its rectangle. A static does not wrap: one whose single line the UI font makes
// wider than its box (a separator of dashes, say) grows to the right, as far as the next widget
// beside it and the farthest edge of all allow, so that nothing of it is cut and nothing covered.
void DialogLayout::place(const QPoint& origin)
{
    const DialogUnits u = units();
    QList<QRect> boxes;
    for (const Entry& entry : std::as_const(m_entries))
        boxes.append(u.rect(entry.rect.x, entry.rect.y, entry.rect.cx, entry.rect.cy).translated(origin));
    const int farthest = origin.x() + extent().width();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        QRect box = boxes[i];
        if (auto* label = qobject_cast<QLabel*>(m_entries[i].item->widget())) {
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            if (needed > box.width()) {
                // The first pixel column right of the box that another widget on the same line
                // takes; a neighbour that only touches its top or bottom rows does not count.
                int limit = farthest;
                for (qsizetype j = 0; j < boxes.size(); ++j) {
                    const QRect& r = boxes[j];
                    const int shared = std::min(r.bottom(), box.bottom()) - std::max(r.top(), box.top()) + 1;
                    if (j != i && r.right() > box.right() && 2 * shared >= box.height())
                        limit = std::min(limit, std::max(r.left(), box.right() + 1));
                }
                box.setWidth(std::clamp(needed, box.width(), std::max(box.width(), limit - box.x())));
            }
        }
        // Straight to the widget: a widget item would shrink fixed-height edits and buttons to
        // their size hints, and the rectangle is the whole point.
        if (QWidget* widget = m_entries[i].item->widget())
            widget->setGeometry(box);
        else
            m_entries[i].item->setGeometry(box);
    }
}

} // namespace keypane
