#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QObject;

namespace lumora {
class QueryCache;
}

namespace lumora::jobs {

// Sends a receipt photo for a job (multipart, the JPEG in the field the
// service reads, named "receipt.jpg") and, once stored, refreshes the job,
// every job entry and the payroll family. done gets the failure's text
// (the service's message, else "Gagal mengunggah nota."), empty on success;
// it is not called when the session ended meanwhile or context went away.
void uploadReceipt(QueryCache* cache, const QString& jobId, const QByteArray& jpeg, QObject* context,
                   std::function<void(const QString& failure)> done);

} // namespace lumora::jobs
