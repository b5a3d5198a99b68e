#include "service/http/transport.h"

namespace lumora::service {

namespace {
// Keep-alive connections each hold a worker while open; the client opens up to
// six per host, tests and tools a few more.
constexpr std::size_t kWorkers = 16;
// Photos and receipts are the largest bodies the client sends.
constexpr std::size_t kMaxBodyBytes = 32 * 1024 * 1024;
} // namespace

void configureTransport(httplib::Server& server)
{
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server.set_keep_alive_max_count(1000);
    server.set_keep_alive_timeout(10);
    server.set_payload_max_length(kMaxBodyBytes);
    server.set_tcp_nodelay(true);
}

} // namespace lumora::service
