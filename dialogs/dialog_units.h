// Dialog units: positions and sizes of a dialog's controls turned into pixels through its font.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace keypane {

// The horizontal base unit is the font's average character width over "A..Za..z", the vertical one
// its character height; a dialog unit is a quarter of the first and an eighth of the second.
class DialogUnits {
public:
    DialogUnits() = default;
    DialogUnits(double baseX, double baseY) : m_baseX(baseX), m_baseY(baseY) {}

    static DialogUnits forFont(const QFont& font);

    double baseX() const { return m_baseX; }
    double baseY() const { return m_baseY; }

    int x(int dlu) const;
    int y(int dlu) const;
    // Each edge is converted on its own, so neighbouring controls stay neighbours.
    QRect rect(int x, int y, int cx, int cy) const;
    QSize size(int cx, int cy) const { return {x(cx), y(cy)}; }

private:
    double m_baseX = 4;
    double m_baseY = 8;
};

// How much larger the desktop's font is than the 9 points the main window's template names: the
// application font, which Qt takes from the platform theme (the desktop's settings, or qt6ct's),
// over 9 points; never below 1.
double desktopFontScale();

// The font the dialogs name ("MS Shell Dlg"): the system's UI font family at this point size,
// grown by the desktop's font scale, so that the dialog units and every page grow with it.
QFont dialogFont(int pointSize);

} // namespace keypane
