#pragma once

#include "pages/cipher/cipher_page.h"

// The decryption page (tab "解密"): rune, ciphertext, key grid, decrypted text.
class CDialog2 : public keypane::CipherPage {
    Q_OBJECT
public:
    explicit CDialog2(QWidget* parent = nullptr);

    void OnDecrypt();

protected:
    // Decrypted text is kept out of clipboard managers' history.
    keypane::ClipboardSecrecy resultSecrecy() const override { return keypane::ClipboardSecrecy::Secret; }
};
