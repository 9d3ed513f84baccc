#include "pages/cipher/decrypt_page.h"

#include "resources/control_ids.h"

CDialog2::CDialog2(QWidget* parent) : DialogPage(keypane::kDecryptPageTemplate, parent) {}
