// What the encryption and decryption pages share: the rune box and the key grid with their
// filters, clearing the grid, copying the result, the Ctrl+V grid paste, and showing the engine's
// progress and messages.
#pragma once

#include "app/clipboard.h"
#include "app/dialog_page.h"
#include "cipher/key_grid.h"

#include <QElapsedTimer>

#include <array>

namespace keypane {

class LineEdit;
class PlainEdit;

class CipherPage : public DialogPage {
    Q_OBJECT
public:
    CipherPage(int templateId, QWidget* parent);

    void OnInitDialog() override;

    // The 72 cells' texts in grid order.
    KeyGrid readKeyGrid() const;

    void OnRuneChange();
    void OnCellChange(int index);
    void OnClearGrid();
    void OnCopyResult();

protected:
    // Puts the members into the controls, once, and sets the typing limits.
    void DoDataExchange();
    // Ctrl+V in a cell pastes a grid text; Enter and Escape do nothing on these pages.
    bool preTranslateKey(QWidget* target, QKeyEvent* event) override;
    // How a copy of the result box goes to the clipboard.
    virtual ClipboardSecrecy resultSecrecy() const = 0;

    // Shows a progress text in the result box. The box takes a text at most once a frame (and
    // always the first one of a command): laying out a long line again for every entry would cost
    // far more than the command, and the screen cannot show texts faster anyway. A text that
    // extends the one shown adds only its new part.
    void showProgress(const QString& text);
    // Ends a command's progress: the last text reaches the box, and the next command starts afresh.
    void endProgress();

    std::array<QString, KeyGrid::CellCount> m_cellTexts;
    QString m_runeText;
    std::array<LineEdit*, KeyGrid::CellCount> m_cellEdits{};

private:
    void pasteGridText(int focusedCell);
    int cellLimit(int index) const;

    void writeProgress();

    QString m_pendingProgress;
    QString m_shownProgress;
    bool m_progressShown = false;
    QElapsedTimer m_sinceShown;
};

} // namespace keypane
