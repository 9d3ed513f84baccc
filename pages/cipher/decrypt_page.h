#pragma once

#include "app/dialog_page.h"

// The decryption page (tab "解密"): rune, ciphertext, key grid, result.
class CDialog2 : public keypane::DialogPage {
    Q_OBJECT
public:
    explicit CDialog2(QWidget* parent = nullptr);
};
