#pragma once

#include "core/client_core.h"

#include <memory>

class ServiceProcess;

// A client of its own, signed in to the running service as one demo account
// (in-memory token, no retry delay), as each person's app would be. Null
// when signing in failed within waitMs.
std::unique_ptr<lumora::ClientCore> signedInClient(const ServiceProcess& service,
                                                   const QString& email, int waitMs = 20000);
