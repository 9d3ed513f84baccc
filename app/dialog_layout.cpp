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
    const DialogUnits u = units();
    m_entries.append({new QWidgetItem(widget), rect, u.rect(rect.x, rect.y, rect.cx, rect.cy), {}, 0});
    if (m_entries.size() == 1 || parentWidget()->font() != m_placedFont ||
        contentsRect().topLeft() != m_origin) {
        place(contentsRect().topLeft());
    } else {
        // Only the new widget and the statics that overflow their boxes can move: a page of a
        // hundred and fifty controls is not placed and measured again with every control added.
        Entry& added = m_entries.last();
        m_farthest = std::max(m_farthest, added.box.x() + added.box.width());
        placeEntry(added);
        for (qsizetype i = 0; i + 1 < m_entries.size(); ++i) {
            if (overflows(m_entries[i]))
                placeEntry(m_entries[i]);
        }
    }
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
    m_entries.append(
        {item, {0, 0, 0, 0}, {}, {}, 0}); // only addWidget gives a place; this keeps Qt's contract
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
    const QFont font = parentWidget() ? parentWidget()->font() : QFont();
    const bool newFont = font != m_placedFont;
    m_placedFont = font;
    m_origin = origin;
    m_farthest = 0;
    for (Entry& entry : m_entries) {
        entry.box = u.rect(entry.rect.x, entry.rect.y, entry.rect.cx, entry.rect.cy);
        m_farthest = std::max(m_farthest, entry.box.x() + entry.box.width());
        if (newFont) {
            entry.measured.clear();
            entry.needed = 0;
        }
    }
    for (Entry& entry : m_entries)
        placeEntry(entry);
}

// A static does not wrap: one whose single line the UI font makes wider than its box (a separator
// of dashes, say) grows to the right, as far as the next widget beside it and the farthest edge of
// all allow, so that nothing of it is cut and nothing covered.
void DialogLayout::placeEntry(Entry& entry)
{
    QRect box = entry.box;
    if (auto* label = qobject_cast<QLabel*>(entry.item->widget())) {
        // Measured once per text: measuring shapes the whole line.
        if (entry.needed == 0 || label->text() != entry.measured) {
            entry.measured = label->text();
            entry.needed = label->fontMetrics().horizontalAdvance(entry.measured);
        }
        if (overflows(entry)) {
            // The first pixel column right of the box that another widget on the same line takes;
            // a neighbour that only touches its top or bottom rows does not count.
            int limit = m_farthest;
            for (const Entry& other : std::as_const(m_entries)) {
                const QRect& r = other.box;
                const int shared = std::min(r.bottom(), box.bottom()) - std::max(r.top(), box.top()) + 1;
                if (&other != &entry && r.right() > box.right() && 2 * shared >= box.height())
                    limit = std::min(limit, std::max(r.left(), box.right() + 1));
            }
            box.setWidth(std::clamp(entry.needed, box.width(), std::max(box.width(), limit - box.x())));
        }
    }
    box.translate(m_origin);
    // Straight to the widget: a widget item would shrink fixed-height edits and buttons to their
    // size hints, and the rectangle is the whole point.
    if (QWidget* widget = entry.item->widget())
        widget->setGeometry(box);
    else
        entry.item->setGeometry(box);
}

} // namespace keypane
