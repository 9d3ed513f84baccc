// What the encryption and decryption pages share: the rune box and the key grid with their
// filters, clearing the grid, copying the result, the Ctrl+V grid paste, and showing the engine's
// progress and messages.
#pragma once

#include "app/clipboard.h"
#include "app/dialog_page.h"
#include "cipher/key_grid.h"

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

    // Shows a progress text in the result box. Each text usually extends the one before it; then
    // only the new part is added instead of the whole box being set again.
    void showProgress(const QString& text);
    // Ends a command's progress: the next one starts afresh.
    void endProgress() { m_shownProgress.clear(); m_progressShown = false; }

    std::array<QString, KeyGrid::CellCount> m_cellTexts;
    QString m_runeText;
    std::array<LineEdit*, KeyGrid::CellCount> m_cellEdits{};

private:
    void pasteGridText(int focusedCell);
    int cellLimit(int index) const;

    QString m_shownProgress;
    bool m_progressShown = false;
};

} // namespace keypane
