#include "pages/info/about_page.h"

#include "resources/control_ids.h"

CDialog5::CDialog5(QWidget* parent) : DialogPage(keypane::kAboutPageTemplate, parent) {}
