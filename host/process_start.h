#pragma once

namespace lumora {

// First thing the process does: a parent that started us with stdin, stdout
// or stderr closed would otherwise have the first files we open land on those
// descriptors (and log lines written into them); a reader that goes away must
// not kill us with SIGPIPE either. Closed descriptors 0, 1 and 2 are reopened
// on the null device and SIGPIPE is ignored.
void prepareProcess();

} // namespace lumora
