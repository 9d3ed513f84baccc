// What the encryption and decryption pages share: their layout, the rune box and the key grid with
// their filters, clearing the grid, copying the result, the Ctrl+V grid paste, and showing the
// engine's progress and messages.
#pragma once

#include "cipher/key_grid.h"
#include "dialogs/clipboard.h"
#include "dialogs/dialog_page.h"

#include <QElapsedTimer>

#include <array>

class QPushButton;

namespace keypane {

class CellEdit;
class PlainEdit;

// What differs between the two pages.
struct CipherPageLook {
    QString action;     // the action button's text
    QString textLabel;  // the label beside the text box
    QString textName;   // what a screen reader calls the text box
    QString resultName; // and the result box
    std::array<int, 8> columnLetterX;
    int copyButtonY;
    ClipboardSecrecy resultSecrecy; // how a copy of the result box goes to the clipboard
};

class CipherPage : public DialogPage {
    Q_OBJECT
public:
    explicit CipherPage(const CipherPageLook& look, QWidget* parent = nullptr);

    // The 72 cells' texts in grid order.
    KeyGrid readKeyGrid() const;

protected:
    // Shows a progress text in the result box. The box takes a text at most once a frame (and
    // always the first one of a command): laying out a long line again for every entry would cost
    // far more than the command, and the screen cannot show texts faster anyway. A text that
    // extends the one shown adds only its new part.
    void showProgress(const QString& text);
    // Ends a command's progress: the last text reaches the box, and the next command starts afresh.
    void endProgress();

    PlainEdit* m_runeBox;
    PlainEdit* m_textBox;
    QPushButton* m_actionButton;
    PlainEdit* m_resultBox;

private:
    void clearGrid();
    void copyResult();
    void pasteGridText(int focusedCell);
    void writeProgress();

    std::array<CellEdit*, KeyGrid::kCellCount> m_cells{};
    QPushButton* m_clearButton;
    QPushButton* m_copyButton;
    ClipboardSecrecy m_resultSecrecy;
    QString m_pendingProgress;
    QString m_shownProgress;
    bool m_progressShown = false;
    QElapsedTimer m_sinceShown;
};

} // namespace keypane
