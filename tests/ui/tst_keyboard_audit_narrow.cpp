// The keyboard audit of every screen in the narrow rail window (390x844).

#include "tests/ui/screen_audit.h"
#include "tests/ui/ui_test_main.h"

class NarrowScreenAudit : public ScreenAudit
{
  public:
    NarrowScreenAudit() : ScreenAudit(QSize(390, 844)) {}
};

LUMORA_UI_TEST_MAIN(NarrowScreenAudit)
