#include "pages/tools/tools_page.h"

#include "dialogs/clipboard.h"
#include "dialogs/digit_filter.h"
#include "dialogs/line_edit.h"
#include "dialogs/message_box.h"
#include "dialogs/plain_edit.h"
#include "dialogs/sensitive_input.h"
#include "keys/generators.h"

#include <QPushButton>

namespace keypane {

namespace {

// The offset and length fields hold at most 5 digits, so their numbers stay within 0..99999.
constexpr int kNumberFieldLimit = 5;

// Hints beside two number fields, which screen readers hear as the fields' descriptions.
const QString kRuneOffsetHint = QStringLiteral("偏移位位数在6位以内不必超过");
const QString kRandomLengthHint = QStringLiteral("随机符文位数在990以内即可超过自动修剪");

} // namespace

ToolsPage::ToolsPage(QWidget* parent) : DialogPage({451, 337}, parent)
{
    // The Tab key takes the fields first, then the buttons; so they are created in that order.
    // Each field's spoken name comes from its label; the two phrase fields share the label
    // "请输入文字", so their names say which generator they feed. Buttons speak their texts.
    const auto phrase = [this](const char* name, const QString& spoken, DluRect rect) {
        // Phrase and result fields wrap their lines.
        auto* field = place(new PlainEdit(this), rect);
        field->setObjectName(QLatin1String(name));
        field->setAccessibleName(spoken);
        field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return field;
    };
    const auto number = [this](const char* name, const QString& spoken, DluRect rect) {
        auto* field = place(new LineEdit(this), rect);
        field->setObjectName(QLatin1String(name));
        field->setAccessibleName(spoken);
        field->limitText(kNumberFieldLimit);
        field->setFieldText(QStringLiteral("0"));
        return field;
    };
    m_runePhrase = phrase("runePhrase", QStringLiteral("符文生成文字"), {73, 40, 310, 23});
    m_runeOffset = number("runeOffset", QStringLiteral("符文偏移"), {73, 71, 67, 13});
    m_generatedRune = phrase("generatedRune", QStringLiteral("符文"), {73, 96, 226, 32});
    m_gridPhrase = phrase("gridPhrase", QStringLiteral("象文生成文字"), {73, 170, 312, 24});
    m_gridOffset = number("gridOffset", QStringLiteral("象文偏移"), {73, 202, 52, 12});
    m_generatedGrid = phrase("generatedGrid", QStringLiteral("象文"), {73, 222, 226, 31});
    m_randomRune = phrase("randomRune", QStringLiteral("随机符文"), {71, 261, 228, 27});
    m_randomLength = number("randomLength", QStringLiteral("随机符文位数"), {71, 299, 56, 14});
    auto* makeRune =
        addButton(QStringLiteral("makeRuneButton"), QStringLiteral("生成符文"), {302, 68, 83, 24});
    auto* copyRune =
        addButton(QStringLiteral("copyRuneButton"), QStringLiteral("复制符文"), {302, 100, 83, 26});
    auto* makeGrid =
        addButton(QStringLiteral("makeGridButton"), QStringLiteral("生成象文"), {304, 196, 82, 24});
    auto* copyGrid =
        addButton(QStringLiteral("copyGridButton"), QStringLiteral("复制象文"), {304, 225, 83, 26});
    auto* makeRandom =
        addButton(QStringLiteral("makeRandomButton"), QStringLiteral("生成随机字符"), {303, 261, 58, 24});
    auto* copyRandom =
        addButton(QStringLiteral("copyRandomButton"), QStringLiteral("复制随机"), {367, 261, 61, 24});

    addLabel(QStringLiteral("符文生成："), {20, 21, 46, 14});
    addLabel(QStringLiteral("小工具简单做了ASCII码转换，小小礼物不成敬意！！！"), {77, 20, 209, 10});
    addSeparator(52, {77, 29, 204, 8});
    addLabel(QStringLiteral("请输入文字 :"), {20, 46, 49, 12});
    addLabel(QStringLiteral("符文偏移 ："), {20, 73, 47, 11});
    addLabel(kRuneOffsetHint, {149, 73, 137, 10});
    m_runeOffset->setAccessibleDescription(kRuneOffsetHint);
    addLabel(QStringLiteral("符   文 ："), {20, 105, 37, 16});
    addLabel(QStringLiteral("象文生成："), {20, 152, 50, 13});
    addLabel(QStringLiteral("小工具简单做了ASCII码转换，小小礼物不成敬意！！！"), {75, 150, 209, 10});
    addSeparator(52, {75, 159, 209, 8});
    addLabel(QStringLiteral("请输入文字 :"), {20, 178, 48, 12});
    addLabel(QStringLiteral("象文偏移："), {20, 204, 42, 13});
    addLabel(QStringLiteral("象文："), {20, 231, 37, 8});
    addLabel(QStringLiteral("随机符文 :"), {20, 268, 42, 17});
    addLabel(QStringLiteral("随机符文位数 :"), {14, 300, 56, 13});
    addLabel(kRandomLengthHint, {135, 300, 156, 12});
    m_randomLength->setAccessibleDescription(kRandomLengthHint);

    // Made key material leaves its field as a secret copy, as its copy button sends it, and the
    // phrases that make keys too.
    for (PlainEdit* made : {m_generatedRune, m_generatedGrid, m_randomRune})
        markSensitive(made);
    for (PlainEdit* phrase : {m_runePhrase, m_gridPhrase})
        markSensitive(phrase, Sensitivity::Text);

    for (LineEdit* number : {m_runeOffset, m_gridOffset, m_randomLength})
        connect(number, &QLineEdit::textChanged, this, [number] { keepLeadingDigits(*number, u'0'); });
    connect(makeRune, &QPushButton::clicked, this, &ToolsPage::makeRune);
    connect(copyRune, &QPushButton::clicked, this, &ToolsPage::copyRune);
    connect(makeGrid, &QPushButton::clicked, this, &ToolsPage::makeGridText);
    connect(copyGrid, &QPushButton::clicked, this, &ToolsPage::copyGridText);
    connect(makeRandom, &QPushButton::clicked, this, &ToolsPage::makeRandomRune);
    connect(copyRandom, &QPushButton::clicked, this, &ToolsPage::copyRandomRune);
}

void ToolsPage::showGeneration(PlainEdit* resultField, const Generation& generation)
{
    // A made result is written just before its closing "生成成功了！", after any message about a
    // cut, and screen readers hear it with that box; a refused generation leaves the field as it was.
    for (GeneratorNote note : generation.notes) {
        QString made;
        if (note == GeneratorNote::Done && generation.status == GenerationStatus::Made) {
            resultField->setFieldText(generation.text);
            made = QStringLiteral("%1：%2").arg(resultField->accessibleName(), resultField->fieldText());
        }
        messageBox(this, generatorMessage(note), {}, MessageButtons::Ok, made);
    }
}

// Phrases' line breaks count as CR LF, as the cipher pages hand their text to the cipher.

void ToolsPage::makeRune()
{
    showGeneration(m_generatedRune, keypane::makeRune(withCrLfLineBreaks(m_runePhrase->fieldText()),
                                                      m_runeOffset->fieldText()));
}

void ToolsPage::makeGridText()
{
    showGeneration(m_generatedGrid, keypane::makeGridText(withCrLfLineBreaks(m_gridPhrase->fieldText()),
                                                          m_gridOffset->fieldText()));
}

void ToolsPage::makeRandomRune()
{
    showGeneration(m_randomRune, keypane::makeRandomRune(m_randomLength->fieldText()));
}

void ToolsPage::copyRune()
{
    copyTextToClipboard(this, m_generatedRune->fieldText(), ClipboardSecrecy::Secret);
}

void ToolsPage::copyGridText()
{
    copyTextToClipboard(this, m_generatedGrid->fieldText(), ClipboardSecrecy::Secret);
}

void ToolsPage::copyRandomRune()
{
    copyTextToClipboard(this, m_randomRune->fieldText(), ClipboardSecrecy::Secret);
}

} // namespace keypane
