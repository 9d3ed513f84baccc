// What the encryption and decryption pages share: the rune box and the key grid with their
// filters, clearing the grid, copying the result, the Ctrl+V grid paste, and showing the engine's
// progress and messages.
#pragma once

#include "app/clipboard.h"
#include "app/dialog_page.h"
#include "cipher/key_grid.h"

#include <QElapsedTimer>

#include <array>

class QPushButton;

namespace keypane {

class LineEdit;
class PlainEdit;

class CipherPage : public DialogPage {
    Q_OBJECT
public:
    // resultSecrecy: how a copy of the result box goes to the clipboard.
    CipherPage(int templateId, ClipboardSecrecy resultSecrecy, QWidget* parent);

    // The 72 cells' texts in grid order.
    KeyGrid readKeyGrid() const;

protected:
    // Ctrl+V in a cell pastes a grid text; Enter and Escape do nothing on these pages.
    bool filterKey(QWidget* target, QKeyEvent* event) override;

    // Shows a progress text in the result box. The box takes a text at most once a frame (and
    // always the first one of a command): laying out a long line again for every entry would cost
    // far more than the command, and the screen cannot show texts faster anyway. A text that
    // extends the one shown adds only its new part.
    void showProgress(const QString& text);
    // Ends a command's progress: the last text reaches the box, and the next command starts afresh.
    void endProgress();

    PlainEdit* m_runeBox;
    PlainEdit* m_textBox;
    PlainEdit* m_resultBox;
    QPushButton* m_actionButton; // "加密" or "解密"

private:
    void clearGrid();
    void copyResult();
    void pasteGridText(int focusedCell);
    int cellLimit(int index) const;

    void writeProgress();

    std::array<LineEdit*, KeyGrid::kCellCount> m_cells;
    ClipboardSecrecy m_resultSecrecy;
    QString m_pendingProgress;
    QString m_shownProgress;
    bool m_progressShown = false;
    QElapsedTimer m_sinceShown;
};

} // namespace keypane
