/*
 * Posts one job's receipt JPEG as a multipart form and, once the service accepts it, invalidates
 * the cache keys that keysAfterChange gives for that job. The callback gets the failure text, or
 * an empty string on success. A discarded reply, or one that arrives after the session epoch has
 * moved on, calls nothing.
 */
#include "features/jobs/receipt_upload.h"

#include "core/api_client.h"
#include "core/query_cache.h"
#include "features/jobs/jobs_queries.h"
#include "features/jobs/new_job_rules.h"

#include <QPointer>

namespace lumora::jobs {

void uploadReceipt(QueryCache* cache, const QString& jobId, const QByteArray& jpeg, QObject* context,
                   std::function<void(const QString& failure)> done)
{
    // With no cache or no client, done runs at once, inside this call, with the generic failure
    // text, and no request is made.
    ApiClient* api = cache ? cache->api() : nullptr;
    if (!api) {
        done(uploadFailedText());
        return;
    }
    MultipartForm form;
    form.addFile(QStringLiteral("selfie"), QStringLiteral("receipt.jpg"), QByteArrayLiteral("image/jpeg"), jpeg);
    RequestOptions options;
    options.method = "POST";
    options.body = RequestBody::multipart(form);
    // The epoch is captured here so that a reply belonging to an earlier session is dropped and
    // never reaches done.
    const int epoch = api->sessionEpoch();
    // The guard lets the reply see whether the cache still exists. If it is gone, invalidation is
    // skipped but done still reports success.
    QPointer<QueryCache> guard(cache);
    api->apiJson(jobPath(jobId, QStringLiteral("receipt")), options, context,
                 [api, epoch, guard, jobId, done = std::move(done)](const ApiResult& result) {
                     if (result.isDiscarded() || api->sessionEpoch() != epoch)
                         return;
                     if (!result.ok())
                         return done(result.messageOr(uploadFailedText()));
                     if (guard)
                         guard->invalidateAll(keysAfterChange(jobId));
                     done({});
                 });
}

} // namespace lumora::jobs
