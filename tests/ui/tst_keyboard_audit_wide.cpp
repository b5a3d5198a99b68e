// The keyboard audit of every screen in the sidebar window (1440x900).

#include "tests/ui/screen_audit.h"
#include "tests/ui/ui_test_main.h"

class WideScreenAudit : public ScreenAudit
{
  public:
    WideScreenAudit() : ScreenAudit(QSize(1440, 900)) {}
};

LUMORA_UI_TEST_MAIN(WideScreenAudit)
