#pragma once

#include "pages/cipher/cipher_page.h"

// The encryption page (tab "加密"): rune, text to encrypt, key grid, ciphertext.
class CDialog1 : public keypane::CipherPage {
    Q_OBJECT
public:
    explicit CDialog1(QWidget* parent = nullptr);

    void OnEncrypt();

protected:
    // A ciphertext is meant for sharing.
    keypane::ClipboardSecrecy resultSecrecy() const override { return keypane::ClipboardSecrecy::Plain; }
};
