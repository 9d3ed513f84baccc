#include "pages/tools/tools_page.h"

#include "app/clipboard.h"
#include "app/digit_filter.h"
#include "app/edit_controls.h"
#include "app/message_box.h"
#include "app/sensitive_input.h"
#include "keys/generators.h"
#include "resources/control_ids.h"

#include <QPushButton>

namespace keypane {

namespace {

// The offset and length fields hold at most 5 digits, so their numbers stay within 0..99999.
constexpr int kNumberFieldLimit = 5;

} // namespace

ToolsPage::ToolsPage(QWidget* parent)
    : DialogPage(kToolsPageTemplate, parent), m_runePhrase(itemAs<PlainEdit>(ids::kRunePhrase)),
      m_runeOffset(itemAs<LineEdit>(ids::kRuneOffset)), m_generatedRune(itemAs<PlainEdit>(ids::kGeneratedRune)),
      m_gridPhrase(itemAs<PlainEdit>(ids::kGridPhrase)), m_gridOffset(itemAs<LineEdit>(ids::kGridOffset)),
      m_generatedGrid(itemAs<PlainEdit>(ids::kGeneratedGrid)), m_randomRune(itemAs<PlainEdit>(ids::kRandomRune)),
      m_randomLength(itemAs<LineEdit>(ids::kRandomLength))
{
    // Each control's object name and, for the fields, the name a screen reader speaks, from the
    // field's label; the two phrase fields share the label "请输入文字", so their names say which
    // generator they feed. The buttons speak their own texts.
    const struct {
        QWidget* control;
        const char* objectName;
        const char16_t* spokenName;
    } names[] = {
        {m_runePhrase, "runePhrase", u"符文生成文字"},
        {m_runeOffset, "runeOffset", u"符文偏移"},
        {m_generatedRune, "generatedRune", u"符文"},
        {m_gridPhrase, "gridPhrase", u"象文生成文字"},
        {m_gridOffset, "gridOffset", u"象文偏移"},
        {m_generatedGrid, "generatedGrid", u"象文"},
        {m_randomRune, "randomRune", u"随机符文"},
        {m_randomLength, "randomLength", u"随机符文位数"},
        {item(ids::kMakeRune), "makeRuneButton", nullptr},
        {item(ids::kCopyRune), "copyRuneButton", nullptr},
        {item(ids::kMakeGrid), "makeGridButton", nullptr},
        {item(ids::kCopyGrid), "copyGridButton", nullptr},
        {item(ids::kMakeRandom), "makeRandomButton", nullptr},
        {item(ids::kCopyRandom), "copyRandomButton", nullptr},
    };
    for (const auto& n : names) {
        n.control->setObjectName(QLatin1String(n.objectName));
        if (n.spokenName)
            n.control->setAccessibleName(QString::fromUtf16(n.spokenName));
    }

    for (LineEdit* number : {m_runeOffset, m_gridOffset, m_randomLength}) {
        number->limitText(kNumberFieldLimit);
        number->setFieldText(QStringLiteral("0"));
        connect(number, &LineEdit::changed, this, [number] { keepLeadingDigits(*number, u'0'); });
    }
    // Made key material leaves its field as a secret copy, as its copy button sends it, and the
    // phrases that make keys too.
    for (PlainEdit* made : {m_generatedRune, m_generatedGrid, m_randomRune})
        markSensitive(made);
    for (PlainEdit* phrase : {m_runePhrase, m_gridPhrase})
        markSensitive(phrase, Sensitivity::Text);

    connect(itemAs<QPushButton>(ids::kMakeRune), &QPushButton::clicked, this, &ToolsPage::makeRune);
    connect(itemAs<QPushButton>(ids::kCopyRune), &QPushButton::clicked, this, &ToolsPage::copyRune);
    connect(itemAs<QPushButton>(ids::kMakeGrid), &QPushButton::clicked, this, &ToolsPage::makeGridText);
    connect(itemAs<QPushButton>(ids::kCopyGrid), &QPushButton::clicked, this, &ToolsPage::copyGridText);
    connect(itemAs<QPushButton>(ids::kMakeRandom), &QPushButton::clicked, this, &ToolsPage::makeRandomRune);
    connect(itemAs<QPushButton>(ids::kCopyRandom), &QPushButton::clicked, this, &ToolsPage::copyRandomRune);
    // Enter and Escape end at the page (DialogPage), so neither generates, clears nor hides anything.
}

void ToolsPage::showGeneration(PlainEdit* resultField, const Generation& generation)
{
    // A made result is written just before its closing "生成成功了！", after any message about a
    // cut; a refused generation leaves the field as it was.
    for (GeneratorNote note : generation.notes) {
        if (note == GeneratorNote::Done && generation.status == GenerationStatus::Made)
            resultField->setFieldText(generation.text);
        messageBox(this, generatorMessage(note));
    }
}

// Phrases' line breaks count as CR LF, as the cipher pages hand their text to the cipher.

void ToolsPage::makeRune()
{
    showGeneration(m_generatedRune,
                   keypane::makeRune(withCrLfLineBreaks(m_runePhrase->fieldText()), m_runeOffset->fieldText()));
}

void ToolsPage::makeGridText()
{
    showGeneration(m_generatedGrid,
                   keypane::makeGridText(withCrLfLineBreaks(m_gridPhrase->fieldText()), m_gridOffset->fieldText()));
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
