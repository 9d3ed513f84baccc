// Places each widget of a page at its rectangle in dialog units, the units taken from the page's
// font, as a dialog template places its controls.
#pragma once

#include "dialogs/dialog_units.h"

#include <QFont>
#include <QLayout>
#include <QList>

#include <optional>

namespace keypane {

// A rectangle in dialog units: left, top, width, height.
struct DluRect {
    int x, y, cx, cy;
};

// What a static does with a line wider than its box.
enum class WideLine {
    Grow, // the static grows to the right, so that its text shows whole
    Clip, // the line ends at the box (a line of dashes that underlines something)
};

// Statics (labels) do not wrap: each one's line is measured when the page is placed, which
// happens when it is first shown (and again when its place changes), not while it is built. A
// line wider than its box grows the static to the right as far as its neighbours allow, unless
// it is to be clipped; a line taller than its box is centred in it, otherwise it sits at the top,
// as in a dialog.
class DialogLayout : public QLayout {
    Q_OBJECT
public:
    explicit DialogLayout(QWidget* parent);
    ~DialogLayout() override;

    // Makes the widget a child of the layout's widget and puts it in its rectangle; a static's
    // line is measured when the page is placed.
    void addWidget(QWidget* widget, DluRect rect, WideLine wideLine = WideLine::Grow);

    // The units of the layout's widget's font.
    DialogUnits units() const;
    // Bottom-right corner, in pixels, of every rectangle placed.
    QSize extent() const;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    // Places never shrink: the page shows what fits in its rectangle, without scrolling.
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        DluRect rect;
        WideLine wideLine;
        QString measuredText; // a static's text and font when its line was last measured
        QFont measuredFont;
        QSize line{-1, -1}; // that line's width and height in pixels
    };
    void place(const QPoint& origin);

    QList<Entry> m_entries;
    mutable std::optional<DialogUnits> m_units; // of m_unitsFont
    mutable QFont m_unitsFont;
};

} // namespace keypane
