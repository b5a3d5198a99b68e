#pragma once

#include "host/services/process_service.h"

namespace lumora::testing {

// Records restarts instead of replacing the running process.
class RecordingProcessService : public ProcessService
{
public:
    int restarts = 0;
    bool succeed = true;

    bool restart() override
    {
        ++restarts;
        return succeed;
    }
};

} // namespace lumora::testing
