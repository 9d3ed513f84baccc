#include "pages/cipher/cipher_page.h"

#include "accessibility/accessibility.h"
#include "cipher/key_material.h"
#include "dialogs/clipboard.h"
#include "dialogs/digit_filter.h"
#include "dialogs/line_edit.h"
#include "dialogs/message_box.h"
#include "dialogs/plain_edit.h"
#include "dialogs/sensitive_input.h"
#include "keys/grid_text.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>

namespace keypane {

namespace {

// The text and result boxes take what a dialog's multi-line edit takes by default. Text the
// program puts there (a result) is never cut.
constexpr int kTextBoxLimit = 32767;

// The hints beside the rune box and above the grid, which screen readers hear as the descriptions
// of the rune box and of cell AA (where a paste begins; on every cell they would be said 72 times).
const QString kRuneHint = QStringLiteral("数字不能包含0");
const QString kPasteHint =
    QStringLiteral("按下Ctrl + V 粘贴分好的象码 如：222-333-444  （象码最大值不能大于99999999<八位数>）");

} // namespace

CipherPage::CipherPage(const CipherPageLook& look, QWidget* parent)
    : DialogPage({451, 345}, parent), m_resultSecrecy(look.resultSecrecy)
{
    constexpr std::array<int, 8> cellX = {27, 76, 129, 182, 233, 285, 338, 389};
    constexpr std::array<int, 9> cellY = {147, 168, 189, 210, 232, 253, 274, 294, 313};
    constexpr std::array<int, 9> rowLetterY = {147, 169, 191, 212, 235, 255, 274, 294, 314};
    constexpr std::array<int, 8> columnLetterWidth = {8, 22, 20, 8, 21, 25, 21, 20};

    // Created in the order of the Tab key: rune, text, action, result, cells AB to IH, cell AA,
    // clear, copy. The labels take no focus; they come where the page's reading order wants them.
    m_runeBox = place(new PlainEdit(this), {27, 23, 403, 29});
    m_runeBox->setObjectName(QStringLiteral("runeBox"));
    m_runeBox->setAccessibleName(QStringLiteral("符文"));
    m_runeBox->setDigitsOnly(true);
    m_textBox = place(new PlainEdit(this), {73, 54, 281, 28});
    m_textBox->setObjectName(QStringLiteral("textBox"));
    m_textBox->setAccessibleName(look.textName);
    m_actionButton = addButton(QStringLiteral("actionButton"), look.action, {363, 58, 66, 19});
    m_resultBox = place(new PlainEdit(this), {74, 84, 281, 29});
    m_resultBox->setObjectName(QStringLiteral("resultBox"));
    m_resultBox->setAccessibleName(look.resultName);

    const auto makeCell = [this, &cellX, &cellY](int i) {
        const int row = i / KeyGrid::kColumns;
        const int column = i % KeyGrid::kColumns;
        const int x = i == 1 ? 77 : cellX[column]; // AB sits one unit right of its column
        const int y = i == 0 ? 146 : cellY[row];   // AA one unit higher than its row
        auto* cell = place(new CellEdit(this), {x, y, 37, 12});
        const QString name = QString::fromStdString(KeyGrid::cellName(i));
        cell->setObjectName(QStringLiteral("cell") + name);
        cell->setAccessibleName(name);
        // A narrow centred field gives its whole width to the text, so nine digits show.
        cell->setAlignment(Qt::AlignCenter);
        cell->setTextMargins(-2, 0, -2, 0);
        cell->limitText(KeyGrid::typedCellLength(i));
        cell->setMaxLength(KeyGrid::kMaxPastedCellLength);
        markSensitive(cell);
        m_cells[i] = cell;
    };
    for (int i = 1; i < KeyGrid::kCellCount; ++i)
        makeCell(i);
    for (int row = 0; row < KeyGrid::kRows; ++row)
        addLabel(QString(QChar(u'A' + row)), {13, rowLetterY[row], 8, 8});
    for (int column = 0; column < KeyGrid::kColumns; ++column) {
        const int y = column == 0 ? 135 : column == 1 ? 136 : 137;
        addLabel(QString(QChar(u'A' + column)),
                 {look.columnLetterX[column], y, columnLetterWidth[column], 8});
    }
    addLabel(QStringLiteral("符 文    ----->>> ") + kRuneHint, {30, 13, 167, 8});
    addLabel(QStringLiteral("密 文-->"), {34, 94, 29, 8});
    addLabel(look.textLabel, {29, 66, 42, 8});
    makeCell(0);
    addLabel(kPasteHint, {36, 122, 319, 11});
    m_runeBox->setAccessibleDescription(kRuneHint);
    m_cells[0]->setAccessibleDescription(kPasteHint);
    m_clearButton =
        addButton(QStringLiteral("clearGridButton"), QStringLiteral("清空象文"), {358, 118, 68, 17});
    m_copyButton = addButton(QStringLiteral("copyResultButton"), QStringLiteral("复制"),
                             {364, look.copyButtonY, 66, 19});

    for (PlainEdit* box : {m_runeBox, m_textBox, m_resultBox}) {
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setCtrlEnterBreaksLine(false); // every Enter ends at these pages; a line break comes by paste
    }
    m_runeBox->limitText(kMaxRuneLength);
    m_textBox->limitText(kTextBoxLimit);
    m_resultBox->limitText(kTextBoxLimit);
    // Key material and decrypted text leave the fields as secret copies, whichever way they are
    // copied, and stay out of the X selection and the input methods' memory; plaintext too.
    markSensitive(m_runeBox);
    if (look.resultSecrecy == ClipboardSecrecy::Secret)
        markSensitive(m_resultBox);
    else
        markSensitive(m_textBox, Sensitivity::Text);

    // The filters, the grid paste and the page's own buttons; the action button is the page's.
    connect(m_runeBox, &QPlainTextEdit::textChanged, this, [this] { keepLeadingDigits(*m_runeBox, u'1'); });
    for (int i = 0; i < KeyGrid::kCellCount; ++i) {
        CellEdit* cell = m_cells[i];
        connect(cell, &QLineEdit::textChanged, this, [cell] { keepLeadingDigits(*cell, u'0'); });
        connect(cell, &CellEdit::gridPasteRequested, this, [this, i] { pasteGridText(i); });
    }
    connect(m_clearButton, &QPushButton::clicked, this, &CipherPage::clearGrid);
    connect(m_copyButton, &QPushButton::clicked, this, &CipherPage::copyResult);
}

KeyGrid CipherPage::readKeyGrid() const
{
    std::array<std::string, KeyGrid::kCellCount> texts;
    for (int i = 0; i < KeyGrid::kCellCount; ++i)
        texts[i] = m_cells[i]->text().toStdString();
    return KeyGrid(texts);
}

void CipherPage::clearGrid()
{
    if (messageBox(this, QStringLiteral("确认清空象文？"), QStringLiteral("墨 衡 签 Tavik Code"),
                   MessageButtons::OkCancel) != MessageResult::Ok)
        return;
    for (CellEdit* cell : m_cells)
        cell->setFieldText(QString());
    announce(this, QStringLiteral("象文已全部清空"));
}

void CipherPage::copyResult()
{
    copyTextToClipboard(this, m_resultBox->fieldText(), m_resultSecrecy);
}

void CipherPage::pasteGridText(int focusedCell)
{
    const QString gridText = clipboardText();
    const GridFill fill = fillGridFrom(gridText.toStdU16String(), focusedCell);
    for (std::size_t i = 0; i < fill.cells.size(); ++i)
        m_cells[focusedCell + i]->setFieldText(QString::fromStdString(fill.cells[i]));
    m_cells[focusedCell]->setCursorPosition(int(m_cells[focusedCell]->text().size()));
    // Readers hear one field's text change; how many cells the paste filled, they are told.
    const QString first = m_cells[focusedCell]->accessibleName();
    if (fill.pieces.empty())
        announce(this, QStringLiteral("剪贴板中没有象码，%1已清空").arg(first));
    else
        announce(this, QStringLiteral("从%1起填入%2格%3")
                           .arg(first)
                           .arg(fill.pieces.size())
                           .arg(fill.surplus ? QStringLiteral("，多出的象码没有填入") : QString()));
}

void CipherPage::showProgress(const QString& text)
{
    constexpr qint64 kFrameMs = 16;
    m_pendingProgress = text;
    if (!m_progressShown || m_sinceShown.elapsed() >= kFrameMs)
        writeProgress();
}

void CipherPage::endProgress()
{
    if (m_pendingProgress != m_shownProgress || !m_progressShown)
        writeProgress();
    m_pendingProgress.clear();
    m_shownProgress.clear();
    m_progressShown = false;
}

void CipherPage::writeProgress()
{
    if (m_pendingProgress.isNull())
        return; // the command reported nothing: the box keeps its text
    PlainEdit* box = m_resultBox;
    if (m_progressShown && m_pendingProgress.startsWith(m_shownProgress)) {
        const QSignalBlocker blocker(box);
        QTextCursor end(box->document());
        end.movePosition(QTextCursor::End);
        end.insertText(m_pendingProgress.mid(m_shownProgress.size()));
    } else {
        box->setFieldText(m_pendingProgress);
    }
    box->repaint(); // the handler holds the event loop; paint what is there now
    m_shownProgress = m_pendingProgress;
    m_progressShown = true;
    m_sinceShown.start();
}

} // namespace keypane
