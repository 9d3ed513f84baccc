#include "pages/tools/tools_page.h"

#include "app/clipboard.h"
#include "app/digit_filter.h"
#include "app/message_box.h"
#include "keys/generators.h"
#include "resources/control_ids.h"

using namespace keypane;

namespace {

// The offset and length fields hold at most 5 digits, so their numbers stay within 0..99999.
constexpr int kNumberFieldLimit = 5;
constexpr int kNumberFields[] = {ids::kRuneOffset, ids::kGridOffset, ids::kRandomLength};

// Names a screen reader speaks, from the fields' labels; the two phrase fields share the label
// "请输入文字", so their names say which generator they feed. The buttons speak their own texts.
struct AccessibleName {
    int id;
    const char16_t* name;
};
constexpr AccessibleName kAccessibleNames[] = {
    {ids::kRunePhrase, u"符文生成文字"}, {ids::kRuneOffset, u"符文偏移"},
    {ids::kGeneratedRune, u"符文"},      {ids::kGridPhrase, u"象文生成文字"},
    {ids::kGridOffset, u"象文偏移"},     {ids::kGeneratedGrid, u"象文"},
    {ids::kRandomRune, u"随机符文"},     {ids::kRandomLength, u"随机符文位数"},
};

} // namespace

CDialog4::CDialog4(QWidget* parent) : DialogPage(kToolsPageTemplate, parent)
{
    for (const AccessibleName& field : kAccessibleNames)
        item(field.id)->setAccessibleName(QString::fromUtf16(field.name));
    for (int id : kNumberFields)
        onChanged(id, [this, id] { keepLeadingDigits(*this, id, u'0'); });
    // Made key material leaves its field as a secret copy, as its copy button sends it.
    for (int id : {ids::kGeneratedRune, ids::kGeneratedGrid, ids::kRandomRune})
        edit(id)->setSecretCopies(true);
    onClicked(ids::kMakeRune, [this] { OnMakeRune(); });
    onClicked(ids::kCopyRune, [this] { OnCopyRune(); });
    onClicked(ids::kMakeGrid, [this] { OnMakeGridText(); });
    onClicked(ids::kCopyGrid, [this] { OnCopyResult(); });
    onClicked(ids::kMakeRandom, [this] { OnMakeRandomRune(); });
    onClicked(ids::kCopyRandom, [this] { OnCopyRandomRune(); });
    // Enter and Escape end at the page (DialogPage), so neither generates, clears nor hides anything.
}

void CDialog4::OnInitDialog()
{
    DoDataExchange();
    for (int id : kNumberFields)
        setItemText(id, QStringLiteral("0"));
}

void CDialog4::DoDataExchange()
{
    for (int id : kNumberFields)
        limitItemText(id, kNumberFieldLimit);
}

void CDialog4::showGeneration(int resultId, const Generation& generation)
{
    // A made result is written just before its closing "生成成功了！", after any message about a
    // cut; a refused generation leaves the field as it was.
    for (GeneratorNote note : generation.notes) {
        if (note == GeneratorNote::Done && generation.made)
            setItemText(resultId, generation.result);
        messageBox(this, generatorMessage(note));
    }
}

void CDialog4::OnMakeRune()
{
    showGeneration(ids::kGeneratedRune,
                   makeRune(withCrLfLineBreaks(itemText(ids::kRunePhrase)), itemText(ids::kRuneOffset)));
}

void CDialog4::OnMakeGridText()
{
    showGeneration(ids::kGeneratedGrid,
                   makeGridText(withCrLfLineBreaks(itemText(ids::kGridPhrase)), itemText(ids::kGridOffset)));
}

void CDialog4::OnMakeRandomRune()
{
    showGeneration(ids::kRandomRune, makeRandomRune(itemText(ids::kRandomLength)));
}

// The three results are key material: the clipboard marks them secret.

void CDialog4::OnCopyRune()
{
    copyTextToClipboard(this, itemText(ids::kGeneratedRune), ClipboardSecrecy::Secret);
}

void CDialog4::OnCopyResult()
{
    copyTextToClipboard(this, itemText(ids::kGeneratedGrid), ClipboardSecrecy::Secret);
}

void CDialog4::OnCopyRandomRune()
{
    copyTextToClipboard(this, itemText(ids::kRandomRune), ClipboardSecrecy::Secret);
}
