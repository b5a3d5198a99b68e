/*
 * Starts the service from command-line options. It parses them, builds a ServiceConfig, optionally
 * seeds demo data, binds the listening address, prints it with a few status lines, then runs the
 * service. Stop signals are blocked before the Service is created, and a detached thread waiting
 * on them calls stop on the service. Exit codes are 2 for bad options, 0 for help or a successful
 * run, and 1 when run reports failure or an exception escapes.
 */
#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <memory>
#include <thread>

#include "service/app/options.h"
#include "service/app/service.h"
#include "service/seed/seed.h"

using namespace lumora::service;

namespace {

// Ctrl-C and SIGTERM stop the server cleanly: they are blocked in every
// thread (workers inherit the mask) and one helper thread waits for them,
// instead of an asynchronous signal handler.
sigset_t blockStopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void stopOnSignals(const sigset_t& signals, Service& service)
{
    // The thread holds service by reference and signals by copy, and it is detached, so main never
    // joins it.
    std::thread([signals, &service] {
        int received = 0;
        sigwait(&signals, &received);
        service.stop();
    }).detach();
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    const std::string error = parseOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!error.empty()) {
        std::cerr << "lumora-service: " << error << "\n\n" << usageText();
        return 2;
    }
    if (options.showHelp) {
        std::cout << usageText();
        return 0;
    }

    try {
        ServiceConfig config;
        config.databasePath = options.databasePath;
        config.passwordCost = options.passwordCost;
        config.downloadsDir = options.downloadsDir;
        config.mailDir = options.mailDir;
        config.environment = options.environment;
        config.bootstrapSecret = options.bootstrapSecret;
        // Blocked before the Service is constructed so any threads it starts inherit the blocked
        // mask.
        const sigset_t signals = blockStopSignals();
        auto service = std::make_unique<Service>(config);

        // Seeding runs before bind, so the demo data is in place before the address is opened.
        if (options.seedDemo)
            runDemoSeed(service->database(), service->services().passwords,
                        service->services().clock, options.demoPassword);

        // The printed port is the one bind returns.
        const int port = service->bind(options.host, options.port);
        const std::string shownHost =
            options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
        // The first line is read by tests and scripts; keep its form.
        std::cout << "listening on http://" << shownHost << ':' << port << std::endl;
        std::cout << "Basis data: " << options.databasePath << '\n';
        if (options.passwordCost == PasswordCost::Minimal)
            std::cout << "Peringatan: --password-cost minimal hanya untuk pengujian.\n";
        if (options.mailDir)
            std::cout << "Email keluar disimpan di: " << options.mailDir->string() << '\n';
        else
            std::cout << "Email keluar tidak dikirim (atur --mail-dir untuk menyimpannya).\n";
        if (!options.bootstrapSecret.empty())
            std::cout << "Bootstrap pengelola layanan terbuka selama belum ada pengelola.\n";
        if (options.downloadsDir)
            std::cout << "Unduhan /unduh/ dari: " << options.downloadsDir->string() << '\n';
        if (options.seedDemo)
            printDemoAccounts(std::cout, options.demoPassword, options.demoPasswordIsDefault);
        std::cout << std::flush;

        // Started only after everything is printed. A stop signal arriving earlier stays pending
        // because it is blocked, and sigwait picks it up once the thread runs.
        stopOnSignals(signals, *service);
        return service->run() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "lumora-service: " << e.what() << std::endl;
        return 1;
    }
}
