#include "pages/cipher/encrypt_page.h"

#include "app/message_box.h"
#include "cipher/cipher.h"
#include "pages/cipher/engine_text.h"
#include "resources/control_ids.h"

using namespace keypane;

CDialog1::CDialog1(QWidget* parent) : CipherPage(kEncryptPageTemplate, parent)
{
    onClicked(ids::kAction, [this] { OnEncrypt(); });
}

void CDialog1::OnEncrypt()
{
    const KeyGrid grid = readKeyGrid();
    const std::string rune = itemText(ids::kRuneBox).toStdString();
    const std::u16string text = toEngineText(itemText(ids::kTextBox));
    const EncryptResult result = encryptText(rune, text, grid, [this](std::string_view progress) {
        showProgress(QString::fromUtf8(progress.data(), static_cast<qsizetype>(progress.size())));
    });
    endProgress();
    const std::string_view message = messageText(result.status);
    messageBox(this, QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}
