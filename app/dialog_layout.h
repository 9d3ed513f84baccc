// Places each widget of a page at its rectangle in dialog units, the units taken from the page's
// font, as a dialog template places its controls.
#pragma once

#include "app/dialog_units.h"

#include <QFont>
#include <QLayout>
#include <QList>

#include <optional>

namespace keypane {

// A rectangle in dialog units: left, top, width, height.
struct DluRect {
    int x, y, cx, cy;
};

class DialogLayout : public QLayout {
    Q_OBJECT
public:
    explicit DialogLayout(QWidget* parent);
    ~DialogLayout() override;

    // Makes the widget a child of the layout's widget and places it at once.
    void addWidget(QWidget* widget, DluRect rect);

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
        QRect box;        // rect in pixels, from the origin
        QString measured; // a static's text when its width was last measured
        int needed = 0;   // that text's width in pixels
    };
    // Every widget, after a change of font or origin.
    void place(const QPoint& origin);
    // One widget, in its box or grown to the right as far as its neighbours allow.
    void placeEntry(Entry& entry);
    // A static's line is wider than its box: where it goes depends on every widget.
    static bool overflows(const Entry& entry) { return entry.needed > entry.box.width(); }

    QList<Entry> m_entries;
    QFont m_placedFont; // the font of the last placing: statics are measured in it
    QPoint m_origin;
    int m_farthest = 0; // the right edge, in pixels from the origin, of every rectangle placed
    mutable std::optional<DialogUnits> m_units; // of m_unitsFont
    mutable QFont m_unitsFont;
};

} // namespace keypane
