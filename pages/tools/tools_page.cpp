#include "pages/tools/tools_page.h"

#include "resources/control_ids.h"

CDialog4::CDialog4(QWidget* parent) : DialogPage(keypane::kToolsPageTemplate, parent) {}
